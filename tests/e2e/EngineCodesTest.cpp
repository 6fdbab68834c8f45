// setup.exe against the recording test engine, for a result of precheck or execute on each way the
// run can go: what only the whole program shows, its exit code, the uninstall entry and the shortcut
// files. The dialog of every result is the in-process install tests' part.
#include "E2eFixture.h"
#include "InstallCodeCases.h"

namespace e2e {
namespace {

using namespace qvsupport;

std::string EngineText(int code) { return "Engine text for " + std::to_string(code); }

std::string Script(const TInstallCodeCase& testCase, const std::string& destination) {
    std::string script = "info_text 1 0 \"" + ScriptText(destination) + "\"\n";
    script += "message " + std::to_string(testCase.code) + " \"" + EngineText(testCase.code) + "\"\n";
    int precheck = testCase.stage == TInstallStage::Precheck ? testCase.code : 0;
    int execute = testCase.stage == TInstallStage::Execute ? testCase.code : 0;
    script += "result precheck " + std::to_string(precheck) + "\n";
    script += "result execute " + std::to_string(execute) + "\n";
    script += "status 0 \"Preparing\"\nstatus 50 \"Copying\"\nstatus 100 \"Done\"\n";
    script += "uninstall \"install.log\"\n";
    return script;
}

class EngineCodesTest : public E2eTest {};

TEST_F(EngineCodesTest, EachWayTheRunGoesEndsTheProgramAndLeavesTheSystemAsItShould) {
    std::string kit = CopyTestEngineKit("engine-codes");
    for (const TInstallCodeCase& testCase : InstallCodeCases) {
        if (!testCase.endToEnd) continue;
        SCOPED_TRACE(testCase.name);
        RemoveProductEntries();
        std::string work = FreshFolder("engine-codes-run");
        // The test engine installs nothing, so the destination folder must be there for the uninstaller.
        std::string destination = work + "\\dest";
        CreateDirectoryA(destination.c_str(), nullptr);
        WriteFile(work + "\\script.txt", Script(testCase, destination));
        TSetupSession setup(kit, {{"QVTEST_SCRIPT", work + "\\script.txt"}});
        ASSERT_TRUE(setup.GoToComponents()) << "stopped at \"" << setup.PageCaption() << "\"";
        EXPECT_EQ(WindowText(setup.Control("ComponentDestPath")), destination);
        // Without the server no Vellard start follows the finishing work.
        ClickTick(setup.Control("ComponentList"), 0);
        setup.Press("next");

        if (testCase.dialog != TCodeDialog::None) {
            ASSERT_EQ(testCase.answer, TCodeAnswer::Press);
            TDialogSeen dialog = setup.AnswerDialog(testCase.button);
            EXPECT_EQ(dialog.text, testCase.text != nullptr ? testCase.text : EngineText(testCase.code));
        }
        switch (testCase.outcome) {
        case TRunOutcome::ComponentPage:
            ASSERT_TRUE(setup.WaitForPage(kComponentsCaption));
            EXPECT_FALSE(UninstallValue("DisplayName").has_value());
            EXPECT_EQ(setup.CancelAndExit(), 0);
            break;
        case TRunOutcome::FinishPage:
            ASSERT_TRUE(setup.WaitForPage(kFinishCaption)) << "stopped at \"" << setup.PageCaption() << "\"";
            EXPECT_EQ(UninstallValue("UninstallString"),
                      "\"" + destination + "\\qvuninst.exe\" \"install.log\"");
            EXPECT_TRUE(Exists(ProductMenuFolder() + "\\Documentation\\Quorvanta Help.lnk"));
            EXPECT_FALSE(Exists(ProductMenuFolder() + "\\Quorvanta Server Manager.lnk"));
            setup.Press("next");
            EXPECT_EQ(setup.WaitForExit(), 0);
            break;
        case TRunOutcome::End:
            EXPECT_EQ(setup.WaitForExit(), 0);
            EXPECT_FALSE(UninstallValue("DisplayName").has_value());
            EXPECT_FALSE(Exists(ProductMenuFolder()));
            break;
        }
    }
}

}  // namespace
}  // namespace e2e
