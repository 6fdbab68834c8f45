// Path texts as the ANSI file functions take them: at most 259 characters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qvinstall {

constexpr std::size_t MaxPathLength = MAX_PATH - 1;

// The text, when it is given, not empty and no longer than a path may be.
std::optional<std::string> PathArgument(const char* text);
// A path that names one place whatever the current folder and drive: "C:\..." or "\\server\share...".
bool IsFullPath(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string WithoutTrailingSeparator(std::string path);
std::string ParentFolder(const std::string& path);
// The folder of the engine's own file, where its installation files lie.
std::string EngineFolder();
std::string DefaultDestination();
// Writes text and a NUL into buffer; false (and a cut text) when it does not fit.
bool CopyToBuffer(const std::string& text, char* buffer, std::int32_t length);

}  // namespace qvinstall
