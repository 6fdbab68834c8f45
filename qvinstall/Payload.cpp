#include "Payload.h"

#include <climits>
#include <cstring>

#include "Handles.h"
#include "Paths.h"

namespace qvinstall {

std::string PayloadFolder(const std::string& source, std::int32_t code) {
    return JoinPath(source, "payload\\" + std::to_string(code));
}

static bool ListFolder(const std::string& root, const std::string& relative, std::vector<TPayloadFile>& files) {
    std::string pattern = JoinPath(relative.empty() ? root : JoinPath(root, relative), "*");
    if (pattern.size() > qvinstall::MaxPathLength) return false;
    WIN32_FIND_DATAA data;
    formlib::TFindHandle find(
        FindFirstFileExA(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
    if (!find) return false;
    do {
        if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
        std::string name = relative.empty() ? std::string(data.cFileName) : relative + "\\" + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!ListFolder(root, name, files)) return false;
        } else {
            std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            files.push_back({name, size, data.ftLastWriteTime});
        }
    } while (FindNextFileA(find.Get(), &data));
    return GetLastError() == ERROR_NO_MORE_FILES;
}

std::optional<std::vector<TPayloadFile>> ListPayload(const std::string& folder) {
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    std::vector<TPayloadFile> files;
    if (!ListFolder(folder, "", files)) return std::nullopt;
    return files;
}

std::uint64_t TotalBytes(const std::vector<TPayloadFile>& files) {
    std::uint64_t total = 0;
    for (const TPayloadFile& file : files) total += file.Size;
    return total;
}

std::int32_t KilobytesOf(std::uint64_t bytes) {
    std::uint64_t kilobytes = (bytes + 1023) / 1024;
    return kilobytes > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(kilobytes);
}

}  // namespace qvinstall
