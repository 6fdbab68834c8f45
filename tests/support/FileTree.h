// Folder trees for the tests and benchmarks: walking, copying and removing them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvsupport {

// Calls visit with the path below root ('\' separators) and the size of every file below root.
void WalkFiles(const std::string& root, const std::function<void(const std::string&, std::uint64_t)>& visit);
// The relative paths of every file below a folder, sorted.
std::vector<std::string> FilesBelow(const std::string& folder);
// Copies every file below from to the same place below to, making the folders; throws when a file
// cannot be copied.
void CopyTree(const std::string& from, const std::string& to);
// Removes a file, or a folder with everything in it, read-only files too; nothing when it is missing.
void RemoveTree(const std::string& path);

}  // namespace qvsupport
