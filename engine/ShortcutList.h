// The Start-menu shortcut definitions of the catalogue's components and the rule that splits their
// list texts into entries.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The catalogue's components, indexed 0 to 6 in every table and on the lines of the component list.
inline constexpr std::size_t ComponentCount = 7;

// One component's shortcuts. Folders, Names, Targets and Arguments are lists, one entry per line;
// entry j of each belongs to shortcut j. A target holds "%s" where the destination directory goes.
// WorkDir is one sub-directory of the destination, shared by all of the component's shortcuts.
struct TShortcutDef {
    std::string Folders;
    std::string Names;
    std::string Targets;
    std::string WorkDir;
    std::string Arguments;
};

// Row i belongs to the catalogue's component i. Only FreeComponentCatalogue changes it (it releases
// the texts at shutdown).
extern std::array<TShortcutDef, ComponentCount> ComponentShortcuts;

// Splits a list text into its entries. An entry ends at a line feed, a carriage return, a carriage
// return with a line feed, or the end of the text; a separator at the very end adds no entry.
std::vector<std::string> SplitShortcutList(const std::string& text);
