/*
 * Walks, copies and removes folder trees with the Win32 find functions, recursing depth-first.
 * Walk builds each path relative to the root with backslashes and hands every file with its 64-bit
 * size to a callback. FilesBelow collects those paths sorted, and CopyTree copies that list after
 * creating each folder it needs. RemoveTree deletes bottom-up, setting attributes to normal first
 * so read-only files are deleted too.
 */
#include "FileTree.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "SystemHandles.h"

namespace qvsupport {
namespace {

void Walk(const std::string& root, const std::string& relative,
          const std::function<void(const std::string&, std::uint64_t)>& visit) {
    WIN32_FIND_DATAA data;
    // relative is empty at the top, so the root's own entries get bare names and deeper ones
    // "sub\\name".
    std::string folder = relative.empty() ? root : root + "\\" + relative;
    qv::TFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    // A missing or unreadable folder is skipped and yields no files rather than an error.
    if (!find) return;
    do {
        std::string name = data.cFileName;
        // The find functions list "." and ".." in subfolders; following them would recurse without
        // end.
        if (name == "." || name == "..") continue;
        std::string child = relative.empty() ? name : relative + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Walk(root, child, visit);
        else
            visit(child, (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    } while (FindNextFileA(find.Get(), &data));
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes parents before the child; cut > 2 stops at a drive root. For "C:\\a\\b": cut 4 recurses to
// "C:\\a", whose cut 2 stops, then "C:\\a" and "C:\\a\\b" are made in turn. CreateDirectoryA
// failures are ignored, and a later copy fails instead.
void CreateFolderChain(const std::string& folder) {
    if (folder.empty() || IsFolder(folder)) return;
    std::size_t cut = folder.find_last_of('\\');
    if (cut != std::string::npos && cut > 2) CreateFolderChain(folder.substr(0, cut));
    CreateDirectoryA(folder.c_str(), nullptr);
}

}  // namespace

void WalkFiles(const std::string& root, const std::function<void(const std::string&, std::uint64_t)>& visit) {
    Walk(root, "", visit);
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    WalkFiles(folder, [&](const std::string& relative, std::uint64_t) { files.push_back(relative); });
    // Sorting makes the list independent of the order in which the file system returns entries, so
    // lists can be compared.
    std::sort(files.begin(), files.end());
    return files;
}

void CopyTree(const std::string& from, const std::string& to) {
    CreateFolderChain(to);
    for (const std::string& file : FilesBelow(from)) {
        std::string target = to + "\\" + file;
        // CopyFileA does not make folders, so each file's own folder is made first; FALSE lets it
        // overwrite an existing target.
        CreateFolderChain(target.substr(0, target.find_last_of('\\')));
        if (!CopyFileA((from + "\\" + file).c_str(), target.c_str(), FALSE))
            throw std::runtime_error("cannot copy " + file + " into " + to);
    }
}

// Failures at every step are ignored; the call never reports an error.
void RemoveTree(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA data;
    {
        // The inner scope closes the find handle before the folder itself is removed.
        qv::TFindHandle find(FindFirstFileA((path + "\\*").c_str(), &data));
        if (find) {
            do {
                std::string name = data.cFileName;
                if (name != "." && name != "..") RemoveTree(path + "\\" + name);
            } while (FindNextFileA(find.Get(), &data));
        }
    }
    RemoveDirectoryA(path.c_str());
}

}  // namespace qvsupport
