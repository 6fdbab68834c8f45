// The wizard's test bed: one application with the program's forms, created the way start-up creates
// them, against the recording test engine; the program's own folder stands in for the source folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Setupdialog.h"
#include "TestEngine.h"
#include "WindowProbe.h"

namespace wizardtest {

// The catalogue that the scripted engine hands out, in catalogue order.
struct TComponentData {
    std::int32_t Code;
    std::int32_t Size;
    const char* Name;
    const char* Description;
};
extern const TComponentData Catalogue[7];
std::int32_t CatalogueSizeSum();

constexpr const char* DefaultDestination = "C:\\Program Files\\Quorvanta";

// The wizard's source folder: the program's own, ending in a backslash.
std::string SourceFolder();
void WriteSourceFile(const std::string& name, const std::string& content);
void RemoveSourceFile(const std::string& name);

// What the next wizard's creation meets.
struct TWizardSetup {
    std::optional<std::string> Destination = std::string(DefaultDestination);  // none: writes nothing
    std::int32_t DestinationResult = 0;
    std::string InstallTxt = "Notes line one\r\nNotes line two\r\n";
    std::string LicenseTxt = "Licence line one\r\nLicence line two\r\n";
    bool WithInstallTxt = true;
    bool WithLicenseTxt = true;
    bool WriteSourceTexts = true;      // false: the program's folder keeps the texts it has
    std::function<void()> ScriptMore;  // more engine script before the creation
};

// Ends the previous program and starts a fresh one as setup.exe does, up to its message loop: the
// catalogue from the scripted engine, then the four forms. The engine's records start empty just
// before the forms' creation.
TSetupDialogFrm& CreateWizard(const TWizardSetup& setup = {});
// Ends the program that CreateWizard started, with the messages it left behind.
void EndWizard();

// Dispatches every pending message of this thread.
void Pump();

// Shows the wizard as the backdrop's first activation does, and waits until it is the active window.
void ShowWizard(TSetupDialogFrm& wizard);

// The sheet of the page of the given index.
formlib::TTabSheet* SheetOf(TSetupDialogFrm& wizard, int page);
// Puts the wizard straight on the page of the given index, without walking the pages before it.
void PutOnPage(TSetupDialogFrm& wizard, int page);
// Ticks exactly the given lines of the component list.
void TickOnly(TSetupDialogFrm& wizard, const std::vector<int>& lines);

// The record lines of the engine since the wizard's creation began.
std::vector<std::string> EngineLines();

using uitest::WindowText;

// Saves the wizard's window as the screen shows it, as a BMP file in the screenshot folder.
std::string SaveScreenshot(TSetupDialogFrm& wizard, const std::string& name);

}  // namespace wizardtest
