#include "Setupmain.h"

#include <memory>

#include "Setupdialog.h"

TSetupMainFrm* SetupMainFrm = nullptr;

using namespace formlib;

void TSetupMainFrm::Bind(TBinder& b, TSetupMainFrm& f) {
    b.Field("BgImg", f.BgImg);
    b.Field("SetupImg", f.SetupImg);
    b.Field("TitleImg", f.TitleImg);
    b.Field("CopyrightImg", f.CopyrightImg);
    b.Field("SubTitleImg", f.SubTitleImg);
    b.Field("PregressPanel", f.PregressPanel);
    b.Field("PregressLbl", f.PregressLbl);
    b.Field("PregressGauge", f.PregressGauge);
    b.Field("PregressCancelBtn", f.PregressCancelBtn);
    b.Event("FormCreate", f, &TSetupMainFrm::FormCreate);
    b.Event("FormActivate", f, &TSetupMainFrm::FormActivate);
    b.CloseQuery("FormCloseQuery", f, &TSetupMainFrm::FormCloseQuery);
    b.Event("PregressCancelBtnClick", f, &TSetupMainFrm::PregressCancelBtnClick);
}

// Height and Width below are the form's outer size, the screen's size, although the tops count
// from the client area: the panel and the notice sit that much higher than the bottom edge.
void TSetupMainFrm::FormCreate(TObject*) {
    SetBounds(0, 0, TScreen::Width(), TScreen::Height());
    FFinished = false;
    FFirstActivate = true;
    PaintBackground();

    TitleImg->LoadFromResourceName("main_title" + PictureSuffix);
    SubTitleImg->LoadFromResourceName("server_subtitle" + PictureSuffix);
    if (PictureSuffix == "_4") {
        TitleImg->SetTransparent(false);
        SubTitleImg->SetTransparent(false);
    }

    PregressPanel->SetTop(Height() - PregressPanel->Height() - 50);
    PregressPanel->SetLeft(static_cast<int>((Width() - PregressPanel->Width()) / 2.0));

    CopyrightImg->LoadFromResourceName("copyright" + PictureSuffix);
    CopyrightImg->SetTop(Height() - CopyrightImg->Height() - CopyrightImg->Left() - 20);

    FProgressFrame = 0;
}

// The tile stays alive after the brush is gone: the canvas's brush keeps referring to it.
void TSetupMainFrm::PaintBackground() {
    TBrush brush;
    brush.Bitmap = std::make_shared<TBitmap>();
    brush.Bitmap->LoadFromResourceName("backgrnd" + PictureSuffix);
    TCanvas& canvas = BgImg->Canvas();
    canvas.Brush = brush;
    canvas.Rectangle(0, 0, ClientWidth(), ClientHeight());
    Refresh();
}

// While the end of the application is pending (a failed catalogue request) the program ends as
// soon as its loop starts, so the wizard is not shown for that moment.
void TSetupMainFrm::FormActivate(TObject*) {
    if (!FFirstActivate || TApplication::Current().EndPending()) return;
    // The wizard's path buffer is missing only when its creation failed early; show an empty path.
    const char* destination = SetupDialogFrm->FDestDir ? SetupDialogFrm->FDestDir.get() : "";
    SetupDialogFrm->ComponentDestPath->SetText(destination);
    SetupDialogFrm->Show();
    SetupDialogFrm->SetFocus();
    FFirstActivate = false;
}
