/*
 * Locates the build's folders from the test program's own folder and makes per-test scratch copies
 * of a kit below build\e2e-scratch. Each copy is created fresh after any earlier folder of the
 * same name is removed. CopyKit throws when a kit file is missing, while CopyTestEngineKit ignores
 * failed copies. Whole-file reading and writing support the payload comparison, which checks each
 * kit payload file against the destination byte for byte.
 */
#include "KitFolder.h"

#include <windows.h>

#include <stdexcept>

#include "FileTree.h"
#include "ProgramFolder.h"
#include "SystemHandles.h"

namespace e2e {
namespace {

// Cuts at the last backslash, so "C:\b\tests\bin" gives "C:\b\tests"; a path without a backslash
// is returned whole.
std::string Parent(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

}  // namespace

// Goes two levels up from the program folder: "C:\b\tests\bin" gives "C:\b".
std::string BuildFolder() { return Parent(Parent(qvsupport::ProgramFolder())); }
std::string KitFolder() { return BuildFolder() + "\\kit"; }
std::string LargeKitFolder() { return BuildFolder() + "\\tests\\e2e\\largekit"; }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string FreshFolder(const std::string& name) {
    std::string scratch = BuildFolder() + "\\e2e-scratch";
    CreateDirectoryA(scratch.c_str(), nullptr);
    std::string folder = scratch + "\\" + name;
    // Removing first drops files that a failed earlier run left behind; only a failed creation of
    // the folder throws, while creating the scratch root may fail harmlessly when it already
    // exists.
    RemoveTree(folder);
    if (!CreateDirectoryA(folder.c_str(), nullptr)) throw std::runtime_error("cannot create " + folder);
    return folder;
}

std::string CopyKit(const std::string& name) {
    std::string kit = FreshFolder(name);
    for (const char* file : {"install.txt", "license.txt", "qvinstall.dll", "qvuninst.exe", "setup.exe"}) {
        if (!CopyFileA((KitFolder() + "\\" + file).c_str(), (kit + "\\" + file).c_str(), FALSE)) {
            throw std::runtime_error(std::string("the kit has no ") + file);
        }
    }
    CreateDirectoryA((kit + "\\payload").c_str(), nullptr);
    qvsupport::CopyTree(KitFolder() + "\\payload", kit + "\\payload");
    return kit;
}

std::string CopyTestEngineKit(const std::string& name) {
    std::string kit = FreshFolder(name);
    for (const char* file : {"setup.exe", "qvinstall.dll"}) {
        CopyFileA((qvsupport::ProgramFolder() + "\\" + file).c_str(), (kit + "\\" + file).c_str(), FALSE);
    }
    for (const char* file : {"install.txt", "license.txt", "qvuninst.exe"}) {
        CopyFileA((KitFolder() + "\\" + file).c_str(), (kit + "\\" + file).c_str(), FALSE);
    }
    return kit;
}

std::string ScriptText(const std::string& text) {
    std::string quoted;
    // Only backslashes are doubled, so "C:\x" becomes "C:\\x"; quotes pass unchanged.
    for (char c : text) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return quoted;
}

std::string ReadFile(const std::string& path) {
    qv::TFileHandle file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // A file that cannot be opened reads as empty, just like an empty file.
    if (!file) return {};
    std::string content;
    char block[65536];
    DWORD read = 0;
    // Ends on a read error or on a zero-byte read at end of file.
    while (::ReadFile(file.Get(), block, sizeof block, &read, nullptr) && read > 0)
        content.append(block, read);
    return content;
}

void WriteFile(const std::string& path, const std::string& content) {
    qv::TFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (!file ||
        !::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::string> PayloadDifferences(const std::string& kit, const std::vector<int>& codes,
                                            const std::string& destination) {
    std::vector<std::string> differences;
    for (int code : codes) {
        std::string folder = kit + "\\payload\\" + std::to_string(code);
        std::vector<std::string> files = FilesBelow(folder);
        // A missing or empty payload folder is reported once, as the folder itself.
        if (files.empty()) differences.push_back(folder + " (no payload)");
        for (const std::string& file : files) {
            // Each name from FilesBelow is joined to both folders; a destination file that is
            // missing or differs is listed by that name.
            if (!Exists(destination + "\\" + file) ||
                ReadFile(folder + "\\" + file) != ReadFile(destination + "\\" + file)) {
                differences.push_back(file);
            }
        }
    }
    return differences;
}

}  // namespace e2e
