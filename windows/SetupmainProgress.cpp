#include "PictureDepth.h"
#include "Setupmain.h"

// Runs only for a percentage that differs from the gauge's, so a run from 0 to 99 reads four
// slides from the resources (frames 1, 2, 3 and 1 again).
void TSetupMainFrm::UpdateProgressPicture(std::int32_t Percent) {
    PregressPanel->Show();
    SetupImg->SetTransparent(false);
    const std::int32_t frame = ProgressFrame(Percent);
    if (frame != FProgressFrame) {
        SetupImg->LoadFromResourceID(ProgressSlideResource(frame, PictureStride));
    }
    FProgressFrame = frame;
}
