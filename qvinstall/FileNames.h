// File names as the file system compares them, what a name stands for on the disk, and removing a file.
#pragma once

#include <string>

namespace qvinstall {

// The name in lower case: names that differ only in case name the same file.
std::string Lowered(std::string name);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
// Deletes a file, read-only or not.
bool RemoveFile(const std::string& path);
// Deletes a file, or, when it is in use, schedules its deletion for the next restart.
void RemoveNowOrAtRestart(const std::string& path);

}  // namespace qvinstall
