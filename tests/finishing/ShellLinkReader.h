// Reads a shortcut file back through the shell-link object.
#pragma once

#include <string>

namespace finishingtest {

struct TShortcutFile {
    bool Loaded = false;
    std::string Path;  // the raw target path
    std::string WorkingDirectory;
    std::string Arguments;
};

TShortcutFile ReadShortcut(const std::string& file);

// The all-users Programs folder, asked of the shell by another call than the one under test.
std::string CommonProgramsFolder();

}  // namespace finishingtest
