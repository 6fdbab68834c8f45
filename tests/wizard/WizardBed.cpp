/*
 * Builds and tears down the wizard for each test. CreateWizard writes or removes the two source
 * texts in the program's folder, scripts the engine with the catalogue and creates the setup
 * program. It then resets the engine again and scripts the destination before the forms are
 * created, so the recorded lines cover only the forms' creation. A file-scope pointer keeps the
 * one program alive until EndWizard, or the next CreateWizard, drops it and discards leftover
 * messages. The other helpers show the wizard, jump to a page by index, tick list lines and save
 * screenshots, pumping messages so the windows have caught up before a test looks at them.
 */
#include "WizardBed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "ProgramFolder.h"
#include "SetupMsgs.h"
#include "SetupProgram.h"
#include "UiTest.h"

namespace wizardtest {

// Entries are in the order the engine hands them out, which is not code order (1015 comes before
// 1013). Size feeds both the scripted info size and CatalogueSizeSum.
const TComponentData Catalogue[7] = {
    {1001, 4200, "Quorvanta Server",
     "The Quorvanta database server with the Quorvanta Vellard service, which starts the server and "
     "watches over it, and the server's system database and configuration."},
    {1002, 2100, "Quorvanta Client",
     "The client libraries that programs use to reach a Quorvanta server, with the documentation: "
     "the glossary, the online help, the SQL reference and the performance guide."},
    {1003, 100, "Command-line tools",
     "Tools for the command prompt: the interactive SQL processor, database backup and restore, and "
     "bulk loading and unloading of tables. Needs the Quorvanta Client."},
    {1007, 250, "Graphical tools",
     "QVConsole, the graphical console for managing servers, databases, users and queries, with its "
     "help file. Needs the Quorvanta Client."},
    {1015, 0, "Software development support",
     "Header files, import libraries and interface definitions for writing programs that work with "
     "Quorvanta databases. Needs the Quorvanta Client."},
    {1013, 640, "Example programs",
     "Source code of example programs that show how to connect, query and update a Quorvanta "
     "database. Needs the software development support."},
    {1014, 1800, "Example databases",
     "Example databases with the tables and data that the documentation and the example programs "
     "use. Needs the Quorvanta Server."},
};

// The sizes are added in 32-bit arithmetic; with the entries shown the total is 4200 + 2100 + 100
// + 250 + 0 + 640 + 1800 = 9090.
std::int32_t CatalogueSizeSum() {
    std::int32_t sum = 0;
    for (const TComponentData& c : Catalogue) sum += c.Size;
    return sum;
}

// The trailing backslash lets callers append a bare file name such as install.txt.
std::string SourceFolder() { return qvsupport::ProgramFolder() + "\\"; }

void WriteSourceFile(const std::string& name, const std::string& content) {
    std::ofstream file(SourceFolder() + name, std::ios::binary | std::ios::trunc);
    file << content;
    // flush() reports whether the stream wrote the text, so an unwritable folder throws here
    // instead of the test going on with whatever file the folder held before.
    if (!file.flush()) throw std::runtime_error("cannot write " + name);
}

// DeleteFileA's result is ignored, because a file that was already absent leaves the same state as
// one that was removed.
void RemoveSourceFile(const std::string& name) { DeleteFileA((SourceFolder() + name).c_str()); }

namespace {

// Scripts size, name and description for each code and applies them in one go. CreateWizard calls
// this after the first reset and before the program is constructed, so the construction meets the
// catalogue.
void ScriptCatalogue() {
    qvtest::Script script;
    for (const TComponentData& c : Catalogue) {
        script.infoSize(c.Code, static_cast<std::uint32_t>(c.Size));
        script.infoText(InfoOpName, c.Code, c.Name);
        script.infoText(InfoOpDescription, c.Code, c.Description);
    }
    script.apply();
}

// Holds the current setup program. It outlives each CreateWizard call, so the form reference that
// CreateWizard returns stays usable until the next CreateWizard or EndWizard.
std::unique_ptr<TSetupProgram> program;

}  // namespace

TSetupDialogFrm& CreateWizard(const TWizardSetup& setup) {
    // The previous test's program ends first: the process holds one application object at a time.
    EndWizard();
    // With WriteSourceTexts false, both texts are left as the folder has them; otherwise each text
    // is written or removed according to its With flag, so a test can make either file missing.
    if (setup.WriteSourceTexts) {
        if (setup.WithInstallTxt)
            WriteSourceFile("install.txt", setup.InstallTxt);
        else
            RemoveSourceFile("install.txt");
        if (setup.WithLicenseTxt)
            WriteSourceFile("license.txt", setup.LicenseTxt);
        else
            RemoveSourceFile("license.txt");
    }

    // This first reset clears earlier scripts and records before the catalogue is scripted for the
    // program's construction.
    qvtest::reset();
    ScriptCatalogue();
    program = std::make_unique<TSetupProgram>();

    // The second reset makes the engine's records start empty just before the forms are created,
    // and it keeps the catalogue script apart from the destination script.
    qvtest::reset();
    qvtest::Script script;
    // A Destination of nullopt scripts no destination text. A nonzero DestinationResult scripts
    // the result that the destination query gets back.
    if (setup.Destination) script.infoText(InfoDestination, 0, *setup.Destination);
    if (setup.DestinationResult != 0) script.getInfoResult(InfoDestination, 0, {setup.DestinationResult});
    script.apply();
    // ScriptMore runs last, after the destination script has been applied.
    if (setup.ScriptMore) setup.ScriptMore();

    program->CreateForms();
    // Pumping here lets messages posted during the forms' creation be handled before the test sees
    // the form.
    Pump();
    return *SetupDialogFrm;
}

void EndWizard() {
    program.reset();
    // An end request of the program must not end the next one.
    MSG message{};
    // Messages are removed without being dispatched, so none of them reach the next program's
    // windows.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void Pump() { uitest::PumpMessages(); }

void ShowWizard(TSetupDialogFrm& wizard) {
    wizard.Show();
    SetForegroundWindow(wizard.Handle());
    // Waits up to 10000 ms for the wizard to become the foreground window. The Pump that follows
    // handles the messages the activation queued.
    uitest::PumpUntil([&] { return GetForegroundWindow() == wizard.Handle(); }, 10000);
    Pump();
}

formlib::TTabSheet* SheetOf(TSetupDialogFrm& wizard, int page) {
    formlib::TTabSheet* const sheets[] = {wizard.WelcomePage, wizard.InstallTxtPage, wizard.LicensePage,
                                          wizard.ComponentsPage, wizard.FinishPage};
    // page must lie in 0 to 4, in the order welcome, install text, licence, components, finish.
    return sheets[page];
}

// Sets FCurrentPage, the active sheet and ShowPage directly, so no Next check of the pages in
// between runs.
void PutOnPage(TSetupDialogFrm& wizard, int page) {
    wizard.FCurrentPage = page;
    wizard.SetupPageControl->SetActivePage(SheetOf(wizard, page));
    wizard.ShowPage(page);
}

void TickOnly(TSetupDialogFrm& wizard, const std::vector<int>& lines) {
    formlib::TCheckListBox& list = *wizard.ComponentList;
    // Every line is cleared first, so each line not named ends unticked; a line named twice is
    // simply ticked twice.
    for (int i = 0; i < list.Count(); ++i) list.SetChecked(i, false);
    for (int line : lines) list.SetChecked(line, true);
}

std::vector<std::string> EngineLines() { return qvtest::recordLines(); }

std::string SaveScreenshot(TSetupDialogFrm& wizard, const std::string& name) {
    // Pumps first so pending paints reach the screen before the capture. A failed save records a
    // test failure naming the path, but the path is still returned.
    Pump();
    const std::string path = uitest::ScreenshotFolder() + "\\wizard-" + name + ".bmp";
    EXPECT_TRUE(uitest::SaveWindowScreenshot(wizard.Handle(), path)) << path;
    return path;
}

}  // namespace wizardtest
