// setup.exe against the recording test engine: every kind of result code that precheck and execute
// can give, end to end, and where the run goes after its dialog.
#include "E2eFixture.h"

namespace e2e {
namespace {

const char kDependencyText[] =
    "Setup has detected that you have chosen to install a component\n\rwhich depends on an unselected "
    "component.\n\r\n\r     - The example databases depend on the Quorvanta Server.\n\r\n\r     - The "
    "command-line tools, grahical tools, software development\n\r       support depend on the Quorvanta "
    "Client.\n\r\n\r     - The example programs depend on the Software development\n\r       support.\n\r\n\r"
    "Click Cancel to return to the components selection screen,\n\ror Ignore to continue installing with the "
    "selected options.";
const char kNoComponentText[] =
    "Setup has detected that you have not chosen any components.\n\r\n\rIf you do not wish to install any "
    "components at this time,\n\rclick the Cancel button on the \"Quorvanta component selection\"\n\rdialog."
    "\n\r\n\rClick OK to return to the components selection screen.";

enum class TStage { Precheck, Execute };
enum class TOutcome { ComponentPage, FinishPage, Ends };

struct TCodeCase {
    const char* name;
    TStage stage;
    int code;
    const char* answer;  // the button pressed in the code's dialog; null: no dialog is expected
    int dialogType;      // 1 warning, 2 error
    const char* text;    // null: the engine's own text for the code
    TOutcome outcome;
};

const TCodeCase kCases[] = {
    {"precheck -5 Ignore", TStage::Precheck, -5, "Ignore", 1, kDependencyText, TOutcome::FinishPage},
    {"precheck -5 Cancel", TStage::Precheck, -5, "Cancel", 1, kDependencyText, TOutcome::ComponentPage},
    {"precheck -7 Ignore", TStage::Precheck, -7, "Ignore", 1, nullptr, TOutcome::FinishPage},
    {"precheck 19", TStage::Precheck, 19, "OK", 2, nullptr, TOutcome::ComponentPage},
    {"precheck 31", TStage::Precheck, 31, "OK", 2, kNoComponentText, TOutcome::ComponentPage},
    {"precheck 47", TStage::Precheck, 47, "OK", 2, nullptr, TOutcome::ComponentPage},
    {"precheck 23", TStage::Precheck, 23, "OK", 2, nullptr, TOutcome::ComponentPage},
    {"execute 0", TStage::Execute, 0, nullptr, 0, nullptr, TOutcome::FinishPage},
    {"execute -5 Ignore", TStage::Execute, -5, "Ignore", 1, kDependencyText, TOutcome::FinishPage},
    {"execute -5 Cancel", TStage::Execute, -5, "Cancel", 1, kDependencyText, TOutcome::Ends},
    {"execute -7 Cancel", TStage::Execute, -7, "Cancel", 1, nullptr, TOutcome::Ends},
    {"execute 19", TStage::Execute, 19, "OK", 2, nullptr, TOutcome::ComponentPage},
    {"execute 31", TStage::Execute, 31, "OK", 2, kNoComponentText, TOutcome::Ends},
    {"execute 47", TStage::Execute, 47, nullptr, 0, nullptr, TOutcome::Ends},
    {"execute 23", TStage::Execute, 23, "OK", 2, nullptr, TOutcome::Ends},
};

std::string EngineText(int code) { return "Engine text for " + std::to_string(code); }

// The scratch kit: the test build of setup.exe beside the recording engine, the texts and the
// uninstaller.
std::string TestEngineKit() {
    std::string kit = FreshFolder("engine-codes");
    for (const char* file : {"setup.exe", "qvinstall.dll"}) {
        CopyFileA((TestBinFolder() + "\\" + file).c_str(), (kit + "\\" + file).c_str(), FALSE);
    }
    for (const char* file : {"install.txt", "license.txt", "qvuninst.exe"}) {
        CopyFileA((KitFolder() + "\\" + file).c_str(), (kit + "\\" + file).c_str(), FALSE);
    }
    return kit;
}

std::string Script(const TCodeCase& testCase, const std::string& destination) {
    std::string script = "info_text 1 0 \"" + destination + "\"\n";
    for (int code : {-5, -7, 19, 23, 31, 47}) {
        script += "message " + std::to_string(code) + " \"" + EngineText(code) + "\"\n";
    }
    int precheck = testCase.stage == TStage::Precheck ? testCase.code : 0;
    int execute = testCase.stage == TStage::Execute ? testCase.code : 0;
    script += "result precheck " + std::to_string(precheck) + "\n";
    script += "result execute " + std::to_string(execute) + "\n";
    script += "status 0 \"Preparing\"\nstatus 50 \"Copying\"\nstatus 100 \"Done\"\n";
    script += "uninstall \"install.log\"\n";
    return script;
}

class EngineCodesTest : public E2eTest {};

TEST_F(EngineCodesTest, EachResultOfPrecheckAndExecuteLeadsWhereItShould) {
    std::string kit = TestEngineKit();
    for (const TCodeCase& testCase : kCases) {
        SCOPED_TRACE(testCase.name);
        RemoveProductEntries();
        std::string work = FreshFolder("engine-codes-run");
        // The test engine installs nothing, so the destination folder must be there for the uninstaller.
        std::string destination = work + "\\dest";
        CreateDirectoryA(destination.c_str(), nullptr);
        std::string destinationText = destination;
        for (std::size_t at = 0; (at = destinationText.find('\\', at)) != std::string::npos; at += 2) {
            destinationText.insert(at, "\\");
        }
        WriteFile(work + "\\script.txt", Script(testCase, destinationText));
        std::string records = work + "\\records.txt";
        TSetupSession setup(kit, {{"QVTEST_SCRIPT", work + "\\script.txt"}, {"QVTEST_RECORD", records}});
        ASSERT_TRUE(setup.GoToComponents()) << "stopped at \"" << setup.PageCaption() << "\"";
        EXPECT_EQ(WindowText(setup.Control("ComponentDestPath")), destination);
        // Without the server no Vellard start follows the finishing work.
        ClickTick(setup.Control("ComponentList"), 0);
        setup.Press("next");

        if (testCase.answer != nullptr) {
            TDialogSeen dialog = setup.AnswerDialog(testCase.answer);
            EXPECT_EQ(dialog.type, testCase.dialogType);
            EXPECT_EQ(dialog.text, testCase.text != nullptr ? testCase.text : EngineText(testCase.code));
        }
        std::string recorded;
        switch (testCase.outcome) {
        case TOutcome::ComponentPage:
            ASSERT_TRUE(setup.WaitForPage(kComponentsCaption));
            EXPECT_FALSE(UninstallValue("DisplayName").has_value());
            setup.Press("Cancel");
            ASSERT_TRUE(setup.AnswerExitQuestion("exit"));
            EXPECT_EQ(setup.WaitForExit(), 0);
            break;
        case TOutcome::FinishPage:
            ASSERT_TRUE(setup.WaitForPage(kFinishCaption)) << "stopped at \"" << setup.PageCaption() << "\"";
            EXPECT_EQ(UninstallValue("UninstallString"),
                      "\"" + destination + "\\qvuninst.exe\" \"install.log\"");
            EXPECT_TRUE(Exists(ProductMenuFolder() + "\\Documentation\\Quorvanta Help.lnk"));
            EXPECT_FALSE(Exists(ProductMenuFolder() + "\\Quorvanta Server Manager.lnk"));
            setup.Press("next");
            EXPECT_EQ(setup.WaitForExit(), 0);
            break;
        case TOutcome::Ends:
            EXPECT_EQ(setup.WaitForExit(), 0);
            EXPECT_FALSE(UninstallValue("DisplayName").has_value());
            EXPECT_FALSE(Exists(ProductMenuFolder()));
            break;
        }
        recorded = ReadFile(records);
        bool executed = recorded.find("\nexecute(") != std::string::npos;
        bool precheckRefused = testCase.stage == TStage::Precheck && std::string(testCase.answer) != "Ignore";
        EXPECT_EQ(executed, !precheckRefused);
        // The option set of Install: everything after its clear, the server left out.
        std::string options = recorded.substr(recorded.rfind("clear_options("));
        EXPECT_EQ(options.substr(0, options.find("precheck(")),
                  "clear_options(&0)\nset_option(&0,1002)\nset_option(&0,1003)\nset_option(&0,1007)\n"
                  "set_option(&0,1015)\nset_option(&0,1013)\nset_option(&0,1014)\nset_option(&0,1011)\n");
    }
}

}  // namespace
}  // namespace e2e
