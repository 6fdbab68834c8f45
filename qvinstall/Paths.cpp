/*
 * Checks, joins and trims path texts for the ANSI file functions, which take at most MaxPathLength
 * characters. Either slash is accepted as a separator in input, while joins always add a
 * backslash. A drive root keeps its trailing separator so that it still names the root folder. The
 * engine's own folder is found from the module that holds this code, and the default destination
 * from the system's program files folder.
 */
#include "Paths.h"

#include <shlobj.h>

#include <cctype>
#include <cstring>

namespace qvinstall {

static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::optional<std::string> PathArgument(const char* text) {
    if (!text) return std::nullopt;
    // strnlen stops at MaxPathLength + 1, so a 300-character text is measured only up to 260 and
    // refused without scanning all of it.
    std::size_t length = strnlen(text, MaxPathLength + 1);
    if (length == 0 || length > MaxPathLength) return std::nullopt;
    return std::string(text, length);
}

bool IsFullPath(const std::string& path) {
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        IsSeparator(path[2]))
        return true;
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || IsSeparator(folder.back())) return folder + name;
    return folder + "\\" + name;
}

std::string WithoutTrailingSeparator(std::string path) {
    // A drive root ("C:\") keeps its separator.
    while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

std::string ParentFolder(const std::string& path) {
    std::string trimmed = WithoutTrailingSeparator(path);
    std::size_t cut = trimmed.find_last_of("\\/");
    if (cut == std::string::npos) return {};
    // "C:\Temp" is cut at index 2, so the result keeps the separator and gives "C:\": a bare "C:"
    // would mean the drive's current folder.
    if (cut == 2 && trimmed[1] == ':') return trimmed.substr(0, 3);
    return trimmed.substr(0, cut);
}

std::string EngineFolder() {
    HMODULE engine = nullptr;
    // Looking up this function's own address finds the DLL that holds the code, not the program
    // that loaded it; the unchanged-refcount flag means no FreeLibrary call is needed afterwards.
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&EngineFolder), &engine))
        return {};
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(engine, path, MAX_PATH);
    // A length equal to MAX_PATH means the name was cut off, so an empty folder is returned
    // instead.
    if (length == 0 || length >= MAX_PATH) return {};
    return ParentFolder(std::string(path, length));
}

std::string DefaultDestination() {
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        DWORD length = GetEnvironmentVariableA("ProgramFiles", folder, MAX_PATH);
        // When neither the shell call nor the environment variable gives a usable path, a fixed
        // path is used instead.
        if (length == 0 || length >= MAX_PATH) std::strcpy(folder, "C:\\Program Files");
    }
    return JoinPath(folder, "Quorvanta");
}

bool CopyToBuffer(const std::string& text, char* buffer, std::int32_t length) {
    if (!buffer || length <= 0) return false;
    // One character is kept for the NUL: "abc" with length 3 writes "ab" and returns false, and
    // length 1 writes only the NUL.
    std::size_t room = static_cast<std::size_t>(length) - 1;
    std::size_t count = text.size() < room ? text.size() : room;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return count == text.size();
}

}  // namespace qvinstall
