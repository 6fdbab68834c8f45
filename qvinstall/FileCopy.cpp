#include "FileCopy.h"

#include <algorithm>

#include "FilePlacement.h"
#include "SystemHandles.h"
#include "WideText.h"

namespace qvinstall {
namespace {

// Writes a whole block. A short write, which Wine passes on from a nearly full drive, goes on with the
// rest, so that the failure comes with the system's error.
bool WriteBlock(HANDLE target, const char* data, DWORD size, DWORD& error) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(target, data, size, &written, nullptr)) {
            error = GetLastError();
            return false;
        }
        if (written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

TCopyResult CopyOpenFiles(HANDLE source, HANDLE target, std::vector<char>& buffer,
                          const std::function<bool(std::uint64_t)>& progress, DWORD& error) {
    std::uint64_t copied = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return TCopyResult::SourceFailed;
        if (read == 0) return TCopyResult::Copied;
        if (!WriteBlock(target, buffer.data(), read, error)) return TCopyResult::TargetFailed;
        copied += read;
        if (progress && !progress(copied)) return TCopyResult::Stopped;
        // A short read means the end of the file; this spares one call per small file.
        if (read < buffer.size()) return TCopyResult::Copied;
    }
}

// The rename call takes a wide native path ("\\??\\" and the full path); there is no 8-bit form.
bool RenameOpenFile(HANDLE file, const std::string& finalName) {
    std::wstring native = qv::Widened("\\??\\" + finalName);
    if (native.empty()) return false;
    std::vector<char> storage(sizeof(FILE_RENAME_INFO) + native.size() * sizeof(WCHAR));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(storage.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(native.size() * sizeof(WCHAR));
    std::copy(native.begin(), native.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(storage.size())) !=
           FALSE;
}

}  // namespace

TCopyOutcome CopyFileContents(const std::string& source, const std::string& target, const FILETIME& lastWrite,
                              std::vector<char>& buffer, const std::function<bool(std::uint64_t)>& progress) {
    qv::TFileHandle input(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input) return {TCopyResult::SourceFailed, {}};
    // One byte more than the file, so that a small file ends with a short read.
    LARGE_INTEGER size{};
    std::size_t needed = CopyBlockSize;
    if (GetFileSizeEx(input.Get(), &size) && static_cast<std::uint64_t>(size.QuadPart) < CopyBlockSize)
        needed = static_cast<std::size_t>(size.QuadPart) + 1;
    if (buffer.size() < needed) buffer.resize(needed);
    std::string work;
    qv::TFileHandle output = CreateWorkFile(target, GENERIC_WRITE | DELETE, work);
    if (!output) return {TCopyResult::TargetFailed, {}, GetLastError()};
    DWORD error = 0;
    TCopyResult result = CopyOpenFiles(input.Get(), output.Get(), buffer, progress, error);
    if (result == TCopyResult::Copied && !SetFileTime(output.Get(), nullptr, nullptr, &lastWrite))
        result = TCopyResult::TargetFailed;
    if (result == TCopyResult::Copied && RenameOpenFile(output.Get(), target))
        return {TCopyResult::Placed, {}};
    output.Reset();
    if (result == TCopyResult::Copied) return {result, work};
    DeleteFileA(work.c_str());
    return {result, {}, error};
}

}  // namespace qvinstall
