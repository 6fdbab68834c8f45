/*
 * Holds each catalogue component's Start-menu shortcuts as line-separated list texts and splits
 * such a text into its entries. A caller splits a row's lists and pairs entry j of each. Rows
 * whose texts are all empty give no entries at all.
 */
#include "ShortcutList.h"

// Row 1's folder list begins with two empty entries, so its first two shortcuts get an empty
// folder and the other four get "Documentation".
std::array<TShortcutDef, ComponentCount> ComponentShortcuts = {{
    {"", "Quorvanta Server Manager\nRelease Notes\nLicense Agreement",
     "qvmgr.cpl\n%s\\ReleaseNotes.pdf\n%s\\LICENSE.TXT", "bin", ""},
    {"\n\nDocumentation\nDocumentation\nDocumentation\nDocumentation",
     "Release Notes\nLicense Agreement\nQuorvanta Glossary\nQuorvanta Help\nSQL Reference Help\nPerformance "
     "Help",
     "%s\\ReleaseNotes.pdf\n%s\\LICENSE.TXT\n%s\\bin\\qvgloss.hlp\n%s\\bin\\qv32.hlp\n%s\\bin\\SqlRef.hlp\n"
     "%s\\bin\\perform.hlp",
     "bin", ""},
    {"", "", "", "", ""},
    {"", "QVConsole", "%s\\Bin\\QVConsole.exe", "bin", ""},
    {"", "", "", "", ""},
    {"", "", "", "", ""},
    {"", "", "", "", ""},
}};

std::vector<std::string> SplitShortcutList(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        // Example "a\r\nb\n": "a" ends at index 1, the line feed after the carriage return is
        // skipped, and start becomes 3; "b" ends at index 4 and start becomes 5.
        entries.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = ++i;
    }
    // When start has reached the end, as with "a\r\nb\n", no trailing empty entry is added. A lone
    // "\n" still gives one empty entry, and "" gives none.
    if (start < text.size()) entries.push_back(text.substr(start));
    return entries;
}
