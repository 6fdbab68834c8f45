/*
 * Fills the component tables declared in SetupMsgs.h by asking the engine for each option code's
 * size, name and description, in ComponentOptions order, and empties them again at shutdown. A
 * failed request shows a message box and asks the application to end, but the loop carries on with
 * the next request.
 */
#include "SetupMsgs.h"

#include <windows.h>

#include <cstring>

#include "Application.h"
#include "QVInstall.h"

std::array<std::int32_t, ComponentCount> ComponentSizes{};
std::array<std::string, ComponentCount> ComponentNames;
std::array<std::string, ComponentCount> ComponentDescriptions;

namespace {

void ReportLoadFailure(const char* text) {
    auto& application = formlib::TApplication::Current();
    application.MessageBox(text, "SetupMsgs module init failed", MB_OK);
    application.Terminate();
}

// The string's own storage is the engine's buffer. The NUL that the string keeps after its last
// character lies outside the bytes passed, so the cut text never exceeds the buffer's length.
void LoadText(std::int32_t infoType, std::int32_t code, std::string& text, const char* failure) {
    // Gives the engine 300 writable characters; the string keeps its own terminator beyond them.
    text.resize(MessageBufferSize);
    if (qvs_install_get_info(infoType, code, text.data(), MessageBufferSize) != ResultOk)
        ReportLoadFailure(failure);
    // Cuts the text at the first NUL the engine wrote.
    text.resize(std::strlen(text.c_str()));
}

// Swapping with an empty temporary frees the storage as well, which clear() would keep.
void Release(std::string& text) { std::string().swap(text); }

}  // namespace

void LoadComponentCatalogue() {
    for (std::size_t i = 0; i < ComponentCount; ++i) {
        const std::int32_t code = ComponentOptions[i];
        // The engine writes the kilobyte count directly into the array element, whose size is
        // passed as the buffer length.
        if (qvs_install_get_info(InfoOpSize, code, &ComponentSizes[i], sizeof(ComponentSizes[i])) != ResultOk)
            ReportLoadFailure("qvs_install_get_info (opsize) failed");
        LoadText(InfoOpName, code, ComponentNames[i], "qvs_install_get_info (opname) failed");
        LoadText(InfoOpDescription, code, ComponentDescriptions[i],
                 "qvs_install_get_info (opdescription) failed");
    }
}

void FreeComponentCatalogue() {
    for (auto& name : ComponentNames) Release(name);
    for (auto& description : ComponentDescriptions) Release(description);
    for (auto& shortcut : ComponentShortcuts) {
        Release(shortcut.Folders);
        Release(shortcut.Names);
        Release(shortcut.Targets);
        Release(shortcut.WorkDir);
        Release(shortcut.Arguments);
    }
}
