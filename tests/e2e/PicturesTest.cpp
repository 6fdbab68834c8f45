// Pictures of the backdrop, every wizard page and every dialog on a screen of 800 x 600 and one of
// 1024 x 768, saved as pictures\<screen>\*.bmp in the build folder. Each screen is a Wine desktop of
// its own, of exactly that size, on which this program runs itself again to drive setup.exe there.
#include <cstdlib>

#include "E2eFixture.h"
#include "ProgramFolder.h"
#include "SystemHandles.h"

namespace e2e {
namespace {

const char kChildVariable[] = "QV_PICTURES_SCREEN";

struct TScreen {
    const char* size;
    const char* displayVariable;  // the X display that shows it
};

const TScreen kScreens[] = {{"800x600", "QV_DISPLAY_800X600"}, {"1024x768", "DISPLAY"}};

// Wine gives a desktop named in this key a virtual screen of the size it holds.
void DeclareDesktop(const std::string& name, const std::string& size) {
    qv::TRegKey key;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_WRITE,
                    nullptr, key.Receive(), nullptr);
    RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                   static_cast<DWORD>(size.size() + 1));
}

TEST(Pictures, EveryWindowOnBothScreens) {
    if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "runs in the parent only";
    const std::string self = qvsupport::ProgramPath();
    for (const TScreen& screen : kScreens) {
        SCOPED_TRACE(screen.size);
        const char* display = std::getenv(screen.displayVariable);
        ASSERT_NE(display, nullptr) << screen.displayVariable << " is not set";
        std::string desktop = std::string("qv_") + screen.size;
        DeclareDesktop(desktop, screen.size);
        TSetupProcess child(self, {{kChildVariable, screen.size}, {"DISPLAY", display}},
                            "--gtest_filter=PicturesOnScreen.*", desktop);
        EXPECT_EQ(child.WaitForExit(300000), 0);
    }
}

class PicturesOnScreen : public E2eTest {
protected:
    void SetUp() override {
        const char* size = std::getenv(kChildVariable);
        if (size == nullptr)
            GTEST_SKIP() << "runs on its own screen, started by Pictures.EveryWindowOnBothScreens";
        std::string actual = std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                             std::to_string(GetSystemMetrics(SM_CYSCREEN));
        ASSERT_EQ(actual, size);
        E2eTest::SetUp();
    }
};

TEST_F(PicturesOnScreen, TheWizardPagesAndTheirDialogs) {
    std::string kit = CopyKit("pictures");
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.WaitForPage(kWelcomeCaption, 90000));
    setup.Snapshot("1-welcome");
    setup.Press("next");
    ASSERT_TRUE(setup.WaitForPage(kNotesCaption));
    setup.Snapshot("2-notes");
    setup.Press("next");
    ASSERT_TRUE(setup.WaitForPage(kLicenceCaption));
    setup.Snapshot("3-licence");
    setup.Press("next");
    ASSERT_TRUE(setup.WaitForPage(kComponentsCaption));
    setup.Snapshot("4-components");

    setup.Press("BrowseBtn");
    HWND chooser = WaitForForm(setup.Id(), "TSetupDirFrm");
    ASSERT_NE(chooser, nullptr);
    setup.Snapshot("5-directory-chooser");
    PostClick(FindControl(chooser, "DirCancelBtn"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(chooser); }));

    setup.Press("Cancel");
    ASSERT_NE(WaitForForm(setup.Id(), "TSetupExit"), nullptr);
    setup.Snapshot("6-exit-question");
    ASSERT_TRUE(setup.AnswerExitQuestion("Resume"));

    SetDestination(setup, "D:\\Quorvanta");
    setup.Press("next");
    ASSERT_NE(WaitForForm(setup.Id(), "MessageDialog"), nullptr);
    setup.Snapshot("7-drive-refused");
    EXPECT_EQ(setup.AnswerDialog("OK").text, "Installing to a CDROM device is not supported.");

    ASSERT_TRUE(setup.WaitForPage(kComponentsCaption));
    EXPECT_EQ(setup.CancelAndExit(), 0);
}

// The test engine holds the installation at a problem while the progress panel shows.
TEST_F(PicturesOnScreen, TheProgressPanelAnInstallMessageAndTheFinishPage) {
    std::string kit = CopyTestEngineKit("pictures-engine");
    std::string destination = FreshFolder("pictures-dest");
    std::string escaped = ScriptText(destination);
    WriteFile(kit + "\\script.txt", "info_text 1 0 \"" + escaped +
                                        "\"\n"
                                        "message 23 \"A file in the destination folder cannot be written.\"\n"
                                        "status 0 \"Preparing the installation\"\n"
                                        "status 41 \"Copying bin\\\\qvserver.exe\"\n"
                                        "error 23 \"" +
                                        escaped +
                                        "\\\\bin\\\\qvserver.exe\"\n"
                                        "status 100 \"The installation is complete\"\n"
                                        "uninstall \"install.log\"\n");
    TSetupSession setup(kit, {{"QVTEST_SCRIPT", kit + "\\script.txt"}});
    ASSERT_TRUE(setup.GoToComponents());
    // Without the server there is no Vellard to start after the test engine's run.
    ClickTick(setup.Control("ComponentList"), 0);
    setup.Press("next");

    HWND problem = WaitForForm(setup.Id(), "MessageDialog");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(Visible(FindControl(setup.Backdrop(), "PregressPanel")));
    setup.Snapshot("8-progress-and-install-message");
    TDialogSeen seen = setup.AnswerDialog("Ignore");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"Cancel", "Retry", "Ignore"}));

    ASSERT_TRUE(setup.WaitForPage(kFinishCaption)) << "stopped at \"" << setup.PageCaption() << "\"";
    setup.Snapshot("9-finish");
    setup.Press("next");
    EXPECT_EQ(setup.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
