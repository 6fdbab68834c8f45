// The backdrop: a screen-sized window with the tiled background, the title pictures and the
// progress panel that the engine's status reports drive. It is the application's main form.
#pragma once

#include <cstdint>

#include "Formlib.h"
#include "PictureDepth.h"

class TSetupMainFrm : public formlib::TForm {
public:
    static const char* DefinitionName() { return "TSETUPMAINFRM"; }
    static void Bind(formlib::TBinder& b, TSetupMainFrm& f);

    formlib::TImage* BgImg = nullptr;
    formlib::TImage* SetupImg = nullptr;
    formlib::TImage* TitleImg = nullptr;
    formlib::TImage* CopyrightImg = nullptr;
    formlib::TImage* SubTitleImg = nullptr;
    formlib::TPanel* PregressPanel = nullptr;
    formlib::TLabel* PregressLbl = nullptr;
    formlib::TGauge* PregressGauge = nullptr;
    formlib::TButton* PregressCancelBtn = nullptr;

    void FormCreate(formlib::TObject* Sender);
    void FormActivate(formlib::TObject* Sender);
    void FormCloseQuery(formlib::TObject* Sender, bool& CanClose);
    void PregressCancelBtnClick(formlib::TObject* Sender);

    // Shows the panel and the slide of the frame that Percent falls in; loads a picture only when
    // the frame changes.
    void UpdateProgressPicture(std::int32_t Percent);

    // Read and written by the wizard, the callbacks and the closing rules.
    bool FFirstActivate = false;
    std::int32_t FProgressFrame = 0;
    bool FFinished = false;
    bool FExitConfirmed = false;

private:
    void PaintBackground();
};

extern TSetupMainFrm* SetupMainFrm;
