// Shortcut files read back through the shell-link object, and the folder they are made in.
#pragma once

#include <optional>
#include <string>

namespace qvsupport {

struct TShortcut {
    std::string target;  // the raw target path
    std::string workingDirectory;
    std::string arguments;
};

// Nothing when the file cannot be loaded. The calling thread needs no COM set-up of its own.
std::optional<TShortcut> ReadShortcut(const std::string& path);

// The all-users Programs folder, asked of the shell by another call than the program's.
std::string CommonProgramsFolder();

}  // namespace qvsupport
