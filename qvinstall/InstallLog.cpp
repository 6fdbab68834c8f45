/*
 * Turns an install log into text and back, reads it from disk, merges two logs and checks the
 * paths they hold. FormatInstallLog writes the header line, then folders, files, services and
 * written files, one entry per CRLF-ended line. ParseInstallLog reads those lines back and
 * requires the header first. ReadInstallLog puts a size-limited file read in front of the parser,
 * and MergeInstallLog joins one log into another without repeating names that differ only in case.
 */
#include "InstallLog.h"

#include <windows.h>

#include <charconv>
#include <unordered_set>

#include "FileNames.h"
#include "SystemHandles.h"

namespace qvinstall {
namespace {

constexpr char Header[] = "Quorvanta install log 1";
// Far beyond any log of a real installation; a larger file is not one.
constexpr LONGLONG MaxLogSize = 64 << 20;

// The whole file in one read, or none when it cannot be opened, is larger than MaxLogSize or reads
// short; an empty file gives an empty string without a read.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    qv::TFileHandle file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > MaxLogSize) return std::nullopt;
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() &&
        (!ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) ||
         read != text.size()))
        return std::nullopt;
    return text;
}

const std::string& NameOf(const std::string& name) { return name; }
const std::string& NameOf(const TWrittenFile& file) { return file.Path; }

// A set of the names, so that a log of many thousand files merges in linear time.
template <class TEntry>
void AddMissing(std::vector<TEntry>& into, const std::vector<TEntry>& from) {
    std::unordered_set<std::string> have;
    for (const TEntry& entry : into) have.insert(Lowered(NameOf(entry)));
    for (const TEntry& entry : from)
        if (have.insert(Lowered(NameOf(entry))).second) into.push_back(entry);
}

bool ParseNumber(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Accepts only decimal digits filling the whole text: empty text, a sign, a blank, a trailing
    // character or a value beyond 64 bits fails.
    return !text.empty() && error == std::errc() && stop == end;
}

std::optional<TWrittenFile> ParseWritten(const std::string& text) {
    // Splits at the last two bars, so "a|b|12|34" gives path "a|b", size 12 and time 34; an empty
    // path or a missing bar gives none.
    std::size_t second = text.rfind('|');
    if (second == std::string::npos || second == 0) return std::nullopt;
    std::size_t first = text.rfind('|', second - 1);
    if (first == std::string::npos || first == 0) return std::nullopt;
    TWrittenFile file{text.substr(0, first), 0, 0};
    if (!ParseNumber(text.substr(first + 1, second - first - 1), file.Size) ||
        !ParseNumber(text.substr(second + 1), file.LastWrite))
        return std::nullopt;
    return file;
}

}  // namespace

std::string FormatInstallLog(const TInstallLog& log) {
    // Sized once: a log of many thousand files would otherwise pass through blocks of twice its size.
    std::size_t size = sizeof(Header) + 1;
    // sizeof(Header) already counts the null, so the extra 1 covers the header's CRLF. Each entry
    // counts its prefix and CRLF: 7+2 for "Folder=", 5+2 for "File=", 8+2 for "Service=". A
    // written entry holds "Written=", two bars, CRLF and two numbers of at most 20 digits,
    // 8+2+2+40 = 52.
    for (const std::string& folder : log.Folders) size += folder.size() + 9;
    for (const std::string& file : log.Files) size += file.size() + 7;
    for (const std::string& service : log.Services) size += service.size() + 10;
    for (const TWrittenFile& file : log.Written) size += file.Path.size() + 52;
    std::string text;
    text.reserve(size);
    text += Header;
    text += "\r\n";
    for (const std::string& folder : log.Folders) text.append("Folder=").append(folder).append("\r\n");
    for (const std::string& file : log.Files) text.append("File=").append(file).append("\r\n");
    for (const std::string& service : log.Services) text.append("Service=").append(service).append("\r\n");
    for (const TWrittenFile& file : log.Written)
        text.append("Written=")
            .append(file.Path)
            .append("|")
            .append(std::to_string(file.Size))
            .append("|")
            .append(std::to_string(file.LastWrite))
            .append("\r\n");
    return text;
}

std::optional<TInstallLog> ParseInstallLog(const std::string& text) {
    TInstallLog log;
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Lines end at LF with an optional CR dropped, so a log with plain LF line ends still
        // parses.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (first) {
            if (line != Header) return std::nullopt;
            first = false;
        } else if (line.rfind("Folder=", 0) == 0) {
            log.Folders.push_back(line.substr(7));
        } else if (line.rfind("File=", 0) == 0) {
            log.Files.push_back(line.substr(5));
        } else if (line.rfind("Service=", 0) == 0) {
            log.Services.push_back(line.substr(8));
        } else if (line.rfind("Written=", 0) == 0) {
            // A malformed Written line is dropped, and lines of no known kind are skipped, without
            // failing the whole log.
            if (std::optional<TWrittenFile> file = ParseWritten(line.substr(8))) log.Written.push_back(*file);
        }
    }
    // Text with no line at all, such as an empty file, is not a log.
    if (first) return std::nullopt;
    return log;
}

std::optional<TInstallLog> ReadInstallLog(const std::string& path) {
    std::optional<std::string> text = ReadSmallFile(path);
    if (!text) return std::nullopt;
    return ParseInstallLog(*text);
}

void MergeInstallLog(TInstallLog& log, const TInstallLog& more) {
    AddMissing(log.Folders, more.Folders);
    AddMissing(log.Files, more.Files);
    AddMissing(log.Services, more.Services);
    AddMissing(log.Written, more.Written);
}

bool IsContainedRelativePath(const std::string& path) {
    if (path == ".") return true;
    if (path.empty() || path.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    // Steps split at either slash; an empty step, as from a leading, doubled or trailing
    // separator, fails just as "." and ".." do.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos) end = path.size();
        std::string step = path.substr(start, end - start);
        // Windows drops trailing dots and blanks, so ". ." would name the parent too.
        if (step.find_first_not_of(". ") == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace qvinstall
