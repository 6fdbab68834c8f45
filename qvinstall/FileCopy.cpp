#include "FileCopy.h"

#include "Handles.h"

namespace qvinstall {
namespace {

TCopyResult CopyOpenFiles(HANDLE source, HANDLE target, std::vector<char>& buffer,
                          const std::function<bool(std::uint64_t)>& progress) {
    std::uint64_t copied = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return TCopyResult::SourceFailed;
        if (read == 0) return TCopyResult::Copied;
        DWORD written = 0;
        if (!WriteFile(target, buffer.data(), read, &written, nullptr) || written != read)
            return TCopyResult::TargetFailed;
        copied += read;
        if (progress && !progress(copied)) return TCopyResult::Stopped;
        // A short read means the end of the file; this spares one call per small file.
        if (read < buffer.size()) return TCopyResult::Copied;
    }
}

// The rename call takes a wide native path ("\\??\\" and the full path); there is no 8-bit form.
bool RenameOpenFile(HANDLE file, const std::string& finalName) {
    std::string native = "\\??\\" + finalName;
    int characters = MultiByteToWideChar(CP_ACP, 0, native.c_str(), static_cast<int>(native.size()), nullptr, 0);
    if (characters <= 0) return false;
    std::vector<char> storage(sizeof(FILE_RENAME_INFO) + characters * sizeof(WCHAR));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(storage.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(characters * sizeof(WCHAR));
    MultiByteToWideChar(CP_ACP, 0, native.c_str(), static_cast<int>(native.size()), rename->FileName, characters);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(storage.size())) != FALSE;
}

}  // namespace

TCopyResult CopyFileContents(const std::string& source, const std::string& target, const std::string& finalName,
                             const FILETIME& lastWrite, std::vector<char>& buffer,
                             const std::function<bool(std::uint64_t)>& progress) {
    formlib::TFileHandle input(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input) return TCopyResult::SourceFailed;
    // One byte more than the file, so that a small file ends with a short read.
    LARGE_INTEGER size{};
    std::size_t needed = CopyBlockSize;
    if (GetFileSizeEx(input.Get(), &size) && static_cast<std::uint64_t>(size.QuadPart) < CopyBlockSize)
        needed = static_cast<std::size_t>(size.QuadPart) + 1;
    if (buffer.size() < needed) buffer.resize(needed);
    formlib::TFileHandle output(CreateFileA(target.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!output) return TCopyResult::TargetFailed;
    TCopyResult result = CopyOpenFiles(input.Get(), output.Get(), buffer, progress);
    if (result == TCopyResult::Copied && !SetFileTime(output.Get(), nullptr, nullptr, &lastWrite))
        result = TCopyResult::TargetFailed;
    if (result == TCopyResult::Copied && RenameOpenFile(output.Get(), finalName))
        return TCopyResult::Placed;
    output.Reset();
    if (result != TCopyResult::Copied) DeleteFileA(target.c_str());
    return result;
}

}  // namespace qvinstall
