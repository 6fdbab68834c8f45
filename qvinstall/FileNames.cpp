/*
 * Thin wrappers over the file system's attribute, delete and move calls: names compared without
 * case, tests of what a path names, and deletion of files that are read-only or in use.
 */
#include "FileNames.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace qvinstall {

std::string Lowered(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return name;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) {
    if (DeleteFileA(path.c_str())) return true;
    DWORD attributes = GetFileAttributesA(path.c_str());
    // Only a read-only file gets a second try; any other failure, or a path that is gone, stays a
    // failure.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteFileA(path.c_str());
}

void RemoveNowOrAtRestart(const std::string& path) {
    if (!RemoveFile(path)) MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace qvinstall
