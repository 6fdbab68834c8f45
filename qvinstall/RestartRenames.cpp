/*
 * Removes one file's pending restart rename from the Session Manager's PendingFileRenameOperations
 * value. The multi-string is read as wide source and target pairs, and every pair whose source
 * names the same full path is dropped. The rest is written back in its order, or the value is
 * deleted when nothing remains. Nothing is written when no pair matched or the key cannot be
 * opened for both reading and writing.
 */
#include "RestartRenames.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "SystemHandles.h"
#include "WideText.h"

namespace qvinstall {
namespace {

constexpr wchar_t SessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t PendingRenames[] = L"PendingFileRenameOperations";

// The list is read and written in wide text, so that other programs' entries keep every character.
std::vector<std::pair<std::wstring, std::wstring>> ReadPairs(HKEY key) {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, PendingRenames, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return pairs;
    // One character more than the reported byte size allows for data stored without a terminator;
    // the string is cut back to the size actually returned below.
    std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, PendingRenames, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS)
        return pairs;
    data.resize(size / sizeof(wchar_t));
    // Pairs of source and target; a deletion has an empty target, and an empty source ends the list.
    std::size_t start = 0;
    auto next = [&] {
        std::size_t end = data.find(L'\0', start);
        if (end == std::wstring::npos) end = data.size();
        std::wstring text = data.substr(start, end - start);
        start = end + 1;
        return text;
    };
    while (start < data.size()) {
        std::wstring source = next();
        if (source.empty()) break;
        // A final source with nothing after it gets an empty target, the same as a deletion.
        std::wstring target = start < data.size() ? next() : std::wstring();
        pairs.emplace_back(std::move(source), std::move(target));
    }
    return pairs;
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH] = {};
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    // Falls back to the path as given when it cannot be made full or would not fit in MAX_PATH.
    return length == 0 || length >= MAX_PATH ? path : std::wstring(full, length);
}

bool NamesSameFile(const std::wstring& entry, const std::wstring& fullPath) {
    std::wstring path = entry.rfind(L"\\??\\", 0) == 0 ? entry.substr(4) : entry;
    return CompareStringOrdinal(path.c_str(), -1, fullPath.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

void CancelRestartRename(const std::string& source) {
    qv::TRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      key.Receive()) != ERROR_SUCCESS)
        return;
    std::wstring fullPath = FullPath(qv::Widened(source));
    std::vector<std::pair<std::wstring, std::wstring>> pairs = ReadPairs(key.Get());
    std::wstring kept;
    bool found = false;
    for (const auto& [from, to] : pairs) {
        if (NamesSameFile(from, fullPath)) {
            found = true;
            continue;
        }
        kept += from + L'\0' + to + L'\0';
    }
    if (!found) return;
    if (kept.empty()) {
        RegDeleteValueW(key.Get(), PendingRenames);
        return;
    }
    // A second terminator after the last string ends the REG_MULTI_SZ list, and the byte size
    // written includes it.
    kept += L'\0';
    RegSetValueExW(key.Get(), PendingRenames, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.data()),
                   static_cast<DWORD>(kept.size() * sizeof(wchar_t)));
}

}  // namespace qvinstall
