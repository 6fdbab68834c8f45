#include "InstallLog.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace qvinstall {
namespace {

constexpr char Header[] = "Quorvanta install log 1";

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// A set of the names, so that a log of many thousand files merges in linear time.
void AddMissing(std::vector<std::string>& into, const std::vector<std::string>& from) {
    std::unordered_set<std::string> have;
    for (const std::string& name : into) have.insert(Lowered(name));
    for (const std::string& name : from)
        if (have.insert(Lowered(name)).second) into.push_back(name);
}

}  // namespace

std::string FormatInstallLog(const TInstallLog& log) {
    std::string text = std::string(Header) + "\r\n";
    for (const std::string& folder : log.Folders) text += "Folder=" + folder + "\r\n";
    for (const std::string& file : log.Files) text += "File=" + file + "\r\n";
    for (const std::string& service : log.Services) text += "Service=" + service + "\r\n";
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
        }
    }
    if (first) return std::nullopt;
    return log;
}

void MergeInstallLog(TInstallLog& log, const TInstallLog& more) {
    AddMissing(log.Folders, more.Folders);
    AddMissing(log.Files, more.Files);
    AddMissing(log.Services, more.Services);
}

bool IsContainedRelativePath(const std::string& path) {
    if (path == ".") return true;
    if (path.empty() || path.find(':') != std::string::npos) return false;
    std::size_t start = 0;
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
