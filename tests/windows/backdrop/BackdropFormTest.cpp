// The backdrop as the program creates it: its size on this screen, the tiled background, the
// pictures of the chosen colour version, the progress slides, and the closing rules with the exit
// confirmation answered from a helper thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PictureDepth.h"
#include "ProgramForms.h"
#include "SetupOKtoExit.h"
#include "Setupdialog.h"
#include "Setupmain.h"
#include "UiTest.h"

using namespace formlib;

namespace {

// One screen size with the expected placements in pixels. Between the two cases, the panel's left
// moves by half the width difference (112 of 224). The panel's top and the notice's top move by
// the whole height difference (168), so the panel is centred across and both keep their distance
// from the bottom.
struct ScreenCase {
    const char* name;
    int width, height;
    int panelLeft, panelTop, copyrightTop;
};

// The expected placements; the CTest entry names the screen it runs on in QV_EXPECT_SCREEN.
const ScreenCase kScreens[] = {
    {"800x600", 800, 600, 219, 440, 534},
    {"1024x768", 1024, 768, 331, 608, 702},
};

// Every test works on the program's one backdrop form, taken from SetupMainFrm after
// ProgramForms() runs. A change a test makes to that form stays for later tests unless it is put
// back.
class Backdrop : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramForms();
        form = SetupMainFrm;
    }
    TSetupMainFrm* form = nullptr;
};

// Restores a module value when the test ends.
template <class T>
class Restore {
public:
    // Copies the value now and writes it back in the destructor, so the value returns even when an
    // ASSERT leaves the test early.
    explicit Restore(T& value) : value_(value), saved_(value) {}
    ~Restore() { value_ = saved_; }

private:
    T& value_;
    T saved_;
};

// Reads one pixel by selecting the bitmap's handle into a memory DC for the duration of the call.
COLORREF PixelOf(TBitmap& bitmap, int x, int y) {
    const qv::TBitmapDC dc(bitmap.Handle());
    return GetPixel(dc.Get(), x, y);
}

TEST_F(Backdrop, PictureDepthComesFromTheDesktop) {
    // The expected depth is derived from the desktop's own device caps, the same inputs
    // ChoosePictureDepth takes, so the test holds on any colour depth.
    const qv::TWindowDC dc(GetDesktopWindow());
    const int planes = GetDeviceCaps(dc.Get(), PLANES);
    const int bits = GetDeviceCaps(dc.Get(), BITSPIXEL);
    EXPECT_EQ(ScreenBitsPerPixel, bits);
    const TPictureDepth expected = ChoosePictureDepth(planes, bits);
    EXPECT_EQ(PictureSuffix, expected.Suffix);
    EXPECT_EQ(PictureStride, expected.Stride);
}

TEST_F(Backdrop, CoversTheScreenWithPanelAndNoticePlacedFromTheOuterSize) {
    const char* expectedScreen = std::getenv("QV_EXPECT_SCREEN");
    // Without the variable the test cannot know which expectations apply, so it stops here rather
    // than guessing from the screen.
    ASSERT_NE(expectedScreen, nullptr) << "QV_EXPECT_SCREEN names the screen this test runs on";
    const ScreenCase* screen = nullptr;
    // The loop keeps the last case whose name matches; a name matching no case fails the next
    // assertion and prints the name.
    for (const ScreenCase& c : kScreens) {
        if (std::string(c.name) == expectedScreen) screen = &c;
    }
    ASSERT_NE(screen, nullptr) << expectedScreen;
    ASSERT_EQ(TScreen::Width(), screen->width);
    ASSERT_EQ(TScreen::Height(), screen->height);

    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->Width(), screen->width);
    EXPECT_EQ(form->Height(), screen->height);
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, screen->width);
    EXPECT_EQ(outer.bottom, screen->height);
    // The form covers the screen through its size and position, not by being maximized, and it
    // keeps its caption style.
    EXPECT_FALSE(IsZoomed(form->Handle()));
    EXPECT_NE(GetWindowLongPtrA(form->Handle(), GWL_STYLE) & WS_CAPTION, 0);

    EXPECT_EQ(form->PregressPanel->Left(), screen->panelLeft);
    EXPECT_EQ(form->PregressPanel->Top(), screen->panelTop);
    EXPECT_EQ(form->CopyrightImg->Left(), 26);
    EXPECT_EQ(form->CopyrightImg->Top(), screen->copyrightTop);
    EXPECT_EQ(std::make_pair(form->TitleImg->Left(), form->TitleImg->Top()), std::make_pair(24, 16));
    EXPECT_EQ(std::make_pair(form->SubTitleImg->Left(), form->SubTitleImg->Top()), std::make_pair(24, 144));
    EXPECT_EQ(std::make_pair(form->SetupImg->Left(), form->SetupImg->Top()), std::make_pair(26, 224));

    // What a person sees during an install run, without the wizard in front.
    const bool wizardWasVisible = SetupDialogFrm->Visible();
    form->Show();
    SetupDialogFrm->Hide();
    form->PregressGauge->SetProgress(40);
    form->UpdateProgressPicture(40);
    ProgramForms().ProcessMessages();
    // The result of SaveScreenshot is ignored: the picture is for a person, and a failed write
    // does not fail the test.
    uitest::SaveScreenshot(uitest::ScreenshotFolder() + "\\backdrop_" + screen->name + ".bmp");
    if (wizardWasVisible) SetupDialogFrm->Show();
}

TEST_F(Backdrop, BackgroundTileRepeatsFromTheTopLeftOverExactlyTheClientArea) {
    TBitmap& background = form->BgImg->Picture();
    const int width = form->ClientWidth();
    const int height = form->ClientHeight();
    ASSERT_EQ(background.Width(), width);
    ASSERT_EQ(background.Height(), height);

    TBitmap tile;
    tile.LoadFromResourceName("backgrnd" + PictureSuffix);
    ASSERT_EQ(tile.Width(), 200);
    // Each point is compared with the tile at x % 200, y % 200. Example: (437, 391) must match the
    // tile's (37, 191), and (205, 7) checks the second tile column at (5, 7). The 599 % height
    // keeps that point inside the bitmap when the client area is shorter than 600.
    const std::pair<int, int> points[] = {{5, 5},
                                          {205, 7},
                                          {9, 233},
                                          {437, 391},
                                          {399, 599 % height},
                                          {width - 3, height - 3},
                                          {width / 2, height / 2}};
    for (const auto& [x, y] : points) {
        EXPECT_EQ(PixelOf(background, x, y), PixelOf(tile, x % 200, y % 200)) << x << "," << y;
    }
    // The rectangle's outline, drawn by the canvas's black pen, lies on the client area's edges.
    for (const auto& [x, y] : {std::pair{0, height / 2}, std::pair{width - 1, height / 2},
                               std::pair{width / 2, 0}, std::pair{width / 2, height - 1}}) {
        EXPECT_EQ(PixelOf(background, x, y), RGB(0, 0, 0)) << x << "," << y;
    }
}

TEST_F(Backdrop, TitlePicturesComeInTheChosenColourVersion) {
    EXPECT_EQ(form->TitleImg->Picture().Source(), "main_title" + PictureSuffix);
    EXPECT_EQ(form->SubTitleImg->Picture().Source(), "server_subtitle" + PictureSuffix);
    EXPECT_EQ(form->CopyrightImg->Picture().Source(), "copyright" + PictureSuffix);
    EXPECT_EQ(form->TitleImg->Width(), 640);
    EXPECT_EQ(form->TitleImg->Height(), 127);
    EXPECT_EQ(form->SubTitleImg->Height(), 63);
    EXPECT_EQ(form->CopyrightImg->Height(), 20);
    // The "_4" suffix is the sixteen-colour version; there the title and subtitle must be opaque,
    // and in the other version transparent.
    const bool sixteenColours = PictureSuffix == "_4";
    EXPECT_EQ(form->TitleImg->Transparent(), !sixteenColours);
    EXPECT_EQ(form->SubTitleImg->Transparent(), !sixteenColours);
    EXPECT_FALSE(form->CopyrightImg->Transparent());
}

// A second backdrop built as the program builds one, on the other colour version.
std::unique_ptr<TSetupMainFrm> BuildBackdropWith(const std::string& suffix) {
    // The suffix is swapped only while this backdrop is built; the Restore puts the program's
    // value back when the function returns.
    const Restore<std::string> keepSuffix(PictureSuffix);
    PictureSuffix = suffix;
    auto backdrop = std::make_unique<TSetupMainFrm>();
    TBinder binder;
    // Binding comes before building from the resource, and FormCreate runs last, in the same order
    // used for the program's own backdrop.
    TSetupMainFrm::Bind(binder, *backdrop);
    backdrop->BuildFromResource(TSetupMainFrm::DefinitionName(), binder);
    backdrop->FormCreate(backdrop.get());
    return backdrop;
}

TEST_F(Backdrop, TitleAndSubtitleAreOpaqueWithSixteenColoursAndTransparentWithTwoHundredFiftySix) {
    // Each case builds its own form, which is destroyed at the end of its loop pass, so the shared
    // backdrop is left untouched.
    const std::pair<const char*, bool> cases[] = {{"_4", false}, {"_256", true}};
    for (const auto& [suffix, transparent] : cases) {
        auto backdrop = BuildBackdropWith(suffix);
        EXPECT_EQ(backdrop->TitleImg->Picture().Source(), std::string("main_title") + suffix);
        EXPECT_EQ(backdrop->TitleImg->Picture().BitsPerPixel(), std::string(suffix) == "_4" ? 4 : 8);
        EXPECT_EQ(backdrop->BgImg->Canvas().Brush.Bitmap->Source(), std::string("backgrnd") + suffix);
        EXPECT_EQ(backdrop->TitleImg->Transparent(), transparent) << suffix;
        EXPECT_EQ(backdrop->SubTitleImg->Transparent(), transparent) << suffix;
        EXPECT_FALSE(backdrop->CopyrightImg->Transparent()) << suffix;
        // A freshly built form starts unfinished, first-activation pending and with no progress
        // frame, whichever colour version it uses.
        EXPECT_FALSE(backdrop->FFinished);
        EXPECT_TRUE(backdrop->FFirstActivate);
        EXPECT_EQ(backdrop->FProgressFrame, 0);
    }
}

// The slides that a run of reports from 0 to 99 loads, each load seen by clearing the picture.
std::vector<std::pair<int, std::string>> SlidesLoadedFrom0To99(TSetupMainFrm& backdrop) {
    std::vector<std::pair<int, std::string>> loads;
    // Frame 0 matches no real frame, so the report for 0 loads a slide.
    backdrop.FProgressFrame = 0;
    for (int percent = 0; percent <= 99; ++percent) {
        backdrop.UpdateProgressPicture(percent);
        TBitmap& slide = backdrop.SetupImg->Picture();
        if (!slide.Empty()) loads.emplace_back(percent, slide.Source());
        // Clearing after each report means a non-empty picture on the next pass can only come from
        // a new load.
        slide.Clear();
    }
    return loads;
}

TEST_F(Backdrop, ReportsFrom0To99LoadFourSlidesOfTheChosenVersion) {
    // PictureStride is changed below and returned to its program value when the test ends.
    const Restore<std::int32_t> keepStride(PictureStride);
    using Loads = std::vector<std::pair<int, std::string>>;
    PictureStride = 1;
    // The frame changes at 0, 33, 66 and 99, and 99 brings back the first slide. Stride 1 gives
    // the odd names and stride 2 the even ones: 33 loads "#3" with stride 1 and "#4" with stride
    // 2.
    EXPECT_EQ(SlidesLoadedFrom0To99(*form), (Loads{{0, "#1"}, {33, "#3"}, {66, "#5"}, {99, "#1"}}));
    PictureStride = 2;
    EXPECT_EQ(SlidesLoadedFrom0To99(*form), (Loads{{0, "#2"}, {33, "#4"}, {66, "#6"}, {99, "#2"}}));
    EXPECT_TRUE(form->PregressPanel->Visible());
    EXPECT_FALSE(form->SetupImg->Transparent());
    // After 99 the form is left on frame 1, the first slide's frame.
    EXPECT_EQ(form->FProgressFrame, 1);
}

TEST_F(Backdrop, SlidesAreFullSizePicturesOfTheirColourDepth) {
    const Restore<std::int32_t> keepStride(PictureStride);
    for (int stride : {1, 2}) {
        PictureStride = stride;
        // Frame 0 forces a load for 50, so each stride's own slide is the one measured.
        form->FProgressFrame = 0;
        form->UpdateProgressPicture(50);
        EXPECT_EQ(form->SetupImg->Width(), 500);
        EXPECT_EQ(form->SetupImg->Height(), 300);
        // Stride 1 slides are 4 bits per pixel and stride 2 slides are 8, matching the two colour
        // versions.
        EXPECT_EQ(form->SetupImg->Picture().BitsPerPixel(), stride == 1 ? 4 : 8);
    }
}

TEST_F(Backdrop, ASecondReportInTheSameFrameShowsThePanelAgainWithoutLoading) {
    // The report for 10 loads the slide and sets frame 1; 20 then falls in the same frame.
    form->FProgressFrame = 0;
    form->UpdateProgressPicture(10);
    form->PregressPanel->Hide();
    form->SetupImg->SetTransparent(true);
    // Hiding the panel, making the image transparent and clearing it show which steps the second
    // report redoes: the panel and opacity come back, and the empty picture shows there was no
    // load.
    form->SetupImg->Picture().Clear();
    form->UpdateProgressPicture(20);
    EXPECT_TRUE(form->PregressPanel->Visible());
    EXPECT_FALSE(form->SetupImg->Transparent());
    EXPECT_TRUE(form->SetupImg->Picture().Empty());
    EXPECT_EQ(form->FProgressFrame, 1);
}

TEST_F(Backdrop, NegativePercentagesShowTheFirstSlide) {
    // The first slide's name is "#" followed by the stride, as in the loads above: "#1" for stride
    // 1.
    std::string firstSlide = "#";
    firstSlide += std::to_string(PictureStride);
    for (int percent : {-1, -32, -33, -65, -66, -98, -99, -1000, INT32_MIN}) {
        // Starting from frame 3 makes a load of the first slide observable. INT32_MIN is included
        // so a negative value at the bottom of the range must not throw either.
        form->FProgressFrame = 3;
        ASSERT_NO_THROW(form->UpdateProgressPicture(percent)) << percent;
        EXPECT_EQ(form->FProgressFrame, 1) << percent;
        EXPECT_EQ(form->SetupImg->Picture().Source(), firstSlide) << percent;
    }
}

// ---- Closing rules ----

class Closing : public Backdrop {
protected:
    // The flags live on shared forms, so they are cleared before each test and again after, and a
    // pending program end stops the test at once.
    void SetUp() override {
        Backdrop::SetUp();
        form->FFinished = false;
        form->FExitConfirmed = false;
        SetupDialogFrm->FCancelRequested = false;
        SetupDialogFrm->FCancelling = false;
        ASSERT_FALSE(ProgramForms().EndPending());
    }
    void TearDown() override {
        form->FFinished = false;
        form->FExitConfirmed = false;
        SetupDialogFrm->FCancelRequested = false;
        SetupDialogFrm->FCancelling = false;
    }
};

using uitest::TAnswer;

// One closing situation: the flags set beforehand, the answer given, whether the confirmation must
// appear, and the expected canClose.
struct CloseCase {
    const char* name;
    bool finished;
    bool cancelling;
    TAnswer answer;
    bool asked;
    bool canClose;
};

TEST_F(Closing, BackdropCloseQueryFollowsTheFlagsAndTheAnswer) {
    // A finished or cancelling run closes without asking; otherwise only "exit" allows the close.
    // Escape, Enter and the close box all act as Resume.
    const CloseCase cases[] = {
        {"finished", true, false, TAnswer::Press("exit"), false, true},
        {"cancelling", false, true, TAnswer::Press("exit"), false, true},
        {"resume", false, false, TAnswer::Press("Resume"), true, false},
        {"escape", false, false, TAnswer::Escape(), true, false},
        {"enter", false, false, TAnswer::Enter(), true, false},
        {"close box", false, false, TAnswer::CloseBox(), true, false},
        {"exit", false, false, TAnswer::Press("exit"), true, true},
    };
    for (const CloseCase& c : cases) {
        form->FFinished = c.finished;
        SetupDialogFrm->FCancelling = c.cancelling;
        form->FExitConfirmed = false;
        SetupDialogFrm->FCancelRequested = false;

        // The answerer starts before the call because the confirmation's modal loop runs on this
        // thread inside FormCloseQuery; Finish comes only after the call returns.
        uitest::TDialogAnswerer answerer({c.answer});
        bool canClose = true;
        form->FormCloseQuery(form, canClose);
        const std::vector<uitest::TDialogRecord>& seen = answerer.Finish();

        ASSERT_EQ(seen.size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(seen[0].caption, "Exit Setup") << c.name;
        }
        EXPECT_EQ(canClose, c.canClose) << c.name;
        // A confirmed exit both marks the exit confirmed and requests the wizard's stop; neither
        // happens when nothing was asked.
        const bool exitConfirmed = c.asked && c.canClose;
        EXPECT_EQ(form->FExitConfirmed, exitConfirmed) << c.name;
        EXPECT_EQ(SetupDialogFrm->FCancelRequested, exitConfirmed) << c.name;
        EXPECT_FALSE(SetupExit->Visible()) << c.name;
        EXPECT_FALSE(ProgramForms().EndPending()) << c.name;
    }
}

TEST_F(Closing, PanelCancelWithExitOnlyRequestsTheStop) {
    {
        // Resume from the panel's Cancel leaves the stop unrequested.
        uitest::TDialogAnswerer answerer({TAnswer::Press("Resume")});
        form->PregressCancelBtnClick(form->PregressCancelBtn);
        EXPECT_EQ(answerer.Finish().size(), 1u);
        EXPECT_EQ(answerer.Error(), "");
        EXPECT_FALSE(SetupDialogFrm->FCancelRequested);
    }
    {
        uitest::TDialogAnswerer answerer({TAnswer::Press("exit")});
        form->PregressCancelBtnClick(form->PregressCancelBtn);
        EXPECT_EQ(answerer.Finish().size(), 1u);
        EXPECT_EQ(answerer.Error(), "");
        EXPECT_TRUE(SetupDialogFrm->FCancelRequested);
        // Exit from the panel requests the stop but, unlike closing the backdrop, does not confirm
        // the exit or end the program.
        EXPECT_FALSE(form->FExitConfirmed);
        EXPECT_FALSE(ProgramForms().EndPending());
    }
    // The panel's Cancel asks even when the stop was already requested or passed on.
    SetupDialogFrm->FCancelling = true;
    uitest::TDialogAnswerer answerer({TAnswer::Press("Resume")});
    form->PregressCancelBtnClick(form->PregressCancelBtn);
    EXPECT_EQ(answerer.Finish().size(), 1u);
    EXPECT_EQ(answerer.Error(), "");
}

// The focus that a showing ended on is not where the next one starts: Enter there resumes.
TEST_F(Closing, EveryShowingOfTheConfirmationStartsOnResume) {
    bool tabbedToExit = false;
    // Runs on the helper thread while the confirmation is open: it posts Tab to the focused
    // control and waits until the focus reaches the exit button. The Escape answer follows.
    auto tabToExit = [&](HWND dialog) {
        const HWND exit = uitest::FindControl(dialog, "exit");
        uitest::PostKey(uitest::ThreadFocus(dialog), VK_TAB);
        tabbedToExit = uitest::WaitUntil([&] { return uitest::ThreadFocus(dialog) == exit; }, 5000, 10);
    };
    {
        uitest::TDialogAnswerer answerer({TAnswer::Escape().Inspecting(tabToExit)});
        bool canClose = true;
        form->FormCloseQuery(form, canClose);
        const std::vector<uitest::TDialogRecord>& seen = answerer.Finish();
        ASSERT_EQ(seen.size(), 1u);
        // focusedName is recorded before the inspect step, so it shows where the showing began.
        EXPECT_EQ(seen[0].focusedName, "Resume");
        EXPECT_TRUE(tabbedToExit);
        EXPECT_FALSE(canClose);
    }
    // If the focus had stayed on the exit button from the earlier showing, this Enter would exit.
    // Resume instead shows that the focus restarts there.
    uitest::TDialogAnswerer answerer({TAnswer::Enter()});
    bool canClose = true;
    form->FormCloseQuery(form, canClose);
    const std::vector<uitest::TDialogRecord>& seen = answerer.Finish();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].focusedName, "Resume");
    EXPECT_FALSE(canClose);
    EXPECT_FALSE(form->FExitConfirmed);
    EXPECT_FALSE(SetupDialogFrm->FCancelRequested);
    EXPECT_FALSE(ProgramForms().EndPending());
}

TEST_F(Closing, WizardClosesOnlyAfterAConfirmedExit) {
    // With no confirmed exit, the wizard refuses to close even when canClose comes in true.
    bool canClose = true;
    SetupDialogFrm->FormCloseQuery(SetupDialogFrm, canClose);
    EXPECT_FALSE(canClose);
    form->FExitConfirmed = true;
    canClose = false;
    SetupDialogFrm->FormCloseQuery(SetupDialogFrm, canClose);
    EXPECT_TRUE(canClose);
}

TEST_F(Closing, ConfirmationOpensAboveTheVisibleWizardWithTheFullText) {
    form->Show();
    SetupDialogFrm->Show();
    // Both forms are shown and their messages handled first, so the wizard is on screen before the
    // confirmation opens.
    ProgramForms().ProcessMessages();
    const HWND wizard = SetupDialogFrm->Handle();
    bool aboveWizard = false;
    uitest::TDialogAnswerer answerer({TAnswer::Press("Resume").Inspecting(
        [&](HWND dialog) { aboveWizard = uitest::IsAbove(dialog, wizard); })});
    SetupDialogFrm->CancelClick(SetupDialogFrm->Cancel);
    const std::vector<uitest::TDialogRecord>& seen = answerer.Finish();

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].topmost);
    EXPECT_TRUE(aboveWizard);
    // A missing label gives "" so that the comparison fails with both texts instead of throwing.
    EXPECT_EQ(seen[0].labels.count("Confirmlbl") ? seen[0].labels.at("Confirmlbl") : "",
              "Setup is not complete.  To continue installing Quorvanta, click Resume.  To quit the setup "
              "program, click Exit Setup.\n\r\n\rIf you quit the setup program now, Quorvanta will not be "
              "installed.  You can run the setup program at a later time to install Quorvanta.");
    // Resume leaves everything as it was, and the confirmation is no longer topmost.
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(SetupDialogFrm->Visible());
    EXPECT_FALSE(form->FExitConfirmed);
    EXPECT_FALSE(ProgramForms().EndPending());
    // The confirmation is topmost only while it shows; after Resume it no longer is.
    EXPECT_FALSE(uitest::IsTopmost(SetupExit->Handle()));
}

TEST_F(Closing, ConfirmationButtonsAndLabelAsDefined) {
    EXPECT_EQ(SetupExit->Caption(), "Exit Setup");
    EXPECT_EQ(SetupExit->ClientWidth(), 317);
    EXPECT_EQ(SetupExit->ClientHeight(), 149);
    EXPECT_EQ(SetupExit->Resume->Caption(), "&Resume");
    // Resume is both the default and the cancel button with mrCancel, so Enter and Escape both
    // resume, as the closing cases expect.
    EXPECT_EQ(SetupExit->Resume->ModalResult, mrCancel);
    EXPECT_TRUE(SetupExit->Resume->Default);
    EXPECT_TRUE(SetupExit->Resume->Cancel);
    EXPECT_EQ(SetupExit->exit->Caption(), "E&xit Setup");
    EXPECT_EQ(SetupExit->exit->ModalResult, mrOk);
    EXPECT_FALSE(SetupExit->exit->Default);
    EXPECT_FALSE(SetupExit->exit->Cancel);
    // SS_NOPREFIX makes the label show any ampersand as written instead of as an accelerator mark.
    EXPECT_NE(GetWindowLongPtrA(SetupExit->Confirmlbl->Handle(), GWL_STYLE) & SS_NOPREFIX, 0);
    EXPECT_EQ(SetupExit->Confirmlbl->Width(), 291);
    EXPECT_EQ(SetupExit->Confirmlbl->Height(), 88);
}

}  // namespace
