#include "Paths.h"

#include <shlobj.h>

#include <cstring>

namespace qvinstall {

std::optional<std::string> PathArgument(const char* text) {
    if (!text) return std::nullopt;
    std::size_t length = strnlen(text, MaxPathLength + 1);
    if (length == 0 || length > MaxPathLength) return std::nullopt;
    return std::string(text, length);
}

static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || IsSeparator(folder.back())) return folder + name;
    return folder + "\\" + name;
}

std::string WithoutTrailingSeparator(std::string path) {
    // A drive root ("C:\") keeps its separator.
    while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

std::string ParentFolder(const std::string& path) {
    std::string trimmed = WithoutTrailingSeparator(path);
    std::size_t cut = trimmed.find_last_of("\\/");
    if (cut == std::string::npos) return {};
    if (cut == 2 && trimmed[1] == ':') return trimmed.substr(0, 3);
    return trimmed.substr(0, cut);
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return ParentFolder(std::string(path, length));
}

std::string DefaultDestination() {
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        DWORD length = GetEnvironmentVariableA("ProgramFiles", folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) std::strcpy(folder, "C:\\Program Files");
    }
    return JoinPath(folder, "Quorvanta");
}

bool CopyToBuffer(const std::string& text, char* buffer, std::int32_t length) {
    if (!buffer || length <= 0) return false;
    std::size_t room = static_cast<std::size_t>(length) - 1;
    std::size_t count = text.size() < room ? text.size() : room;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return count == text.size();
}

}  // namespace qvinstall
