/*
 * Checks the shortcut-list split rule and the component shortcut table against it.
 * SplitShortcutList is pinned by a table of text-to-entries cases. A lone LF, a lone CR and a CR
 * LF pair each end one entry, a separator at the very end adds no empty entry, and blanks and
 * order are kept. AllShortcuts then splits each ComponentShortcuts row's Names, Folders, Targets
 * and Arguments and pairs them up by position, with WorkDir shared by the whole row. The tests
 * compare those flattened shortcuts with the expected ten and check that the table's texts are
 * well formed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShortcutList.h"

namespace {

using Entries = std::vector<std::string>;

// One row of the split table: label names the generated test, text goes in, and entries is what
// SplitShortcutList must return.
struct SplitCase {
    const char* label;
    std::string text;
    Entries entries;
};

class SplitShortcutListTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitShortcutListTest, SplitsIntoEntries) {
    EXPECT_EQ(SplitShortcutList(GetParam().text), GetParam().entries);
}

// Edge cases to note: "\n" gives one empty entry, not none, because only the final separator is
// dropped; "\n\r" is two separators (LF, then CR), while "\r\n" is one. DocumentationFolders is
// row 1's exact Folders text, where two empty leading entries leave its first two shortcuts in no
// folder.
INSTANTIATE_TEST_SUITE_P(
    ListRule, SplitShortcutListTest,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneEntry", "QVConsole", {"QVConsole"}},
                    SplitCase{"LineFeeds", "a\nb\nc", {"a", "b", "c"}},
                    SplitCase{"TrailingSeparator", "a\nb\n", {"a", "b"}},
                    SplitCase{"OnlySeparator", "\n", {""}},
                    SplitCase{"LeadingSeparators", "\n\nx", {"", "", "x"}},
                    SplitCase{"DoubleSeparator", "a\n\nb", {"a", "", "b"}},
                    SplitCase{"CarriageReturn", "a\rb", {"a", "b"}},
                    SplitCase{"CarriageReturnLineFeed", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"LineFeedThenCarriageReturn", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"TwoCarriageReturns", "a\r\rb", {"a", "", "b"}},
                    SplitCase{"BlanksKept", " a \n b", {" a ", " b"}},
                    SplitCase{"OrderKept", "z\na\nm", {"z", "a", "m"}},
                    SplitCase{"DocumentationFolders",
                              "\n\nDocumentation\nDocumentation\nDocumentation\nDocumentation",
                              {"", "", "Documentation", "Documentation", "Documentation", "Documentation"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.label); });

// One shortcut as the Start-menu step reads it: a missing folder or argument entry counts as empty.
struct Shortcut {
    // Index of the ComponentShortcuts row the shortcut came from, so the same name in two rows
    // stays distinct.
    std::size_t row;
    std::string folder;
    std::string name;
    std::string target;
    std::string workDir;
    std::string arguments;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of shortcuts field by field.
    bool operator==(const Shortcut&) const = default;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to print a mismatching
// Shortcut readably.
void PrintTo(const Shortcut& s, std::ostream* out) {
    *out << "row " << s.row << " [" << s.folder << "] " << s.name << " -> " << s.target << " in " << s.workDir
         << " args [" << s.arguments << "]";
}

// Shorter lists count as padded with empty text, e.g. a Folders text of "" splits to no entries,
// so every shortcut of that row gets an empty folder.
std::string EntryOrEmpty(const Entries& entries, std::size_t j) {
    return j < entries.size() ? entries[j] : "";
}

// Names drive the count: each name yields one shortcut, and a row with an empty Names text yields
// none.
std::vector<Shortcut> AllShortcuts() {
    std::vector<Shortcut> shortcuts;
    for (std::size_t row = 0; row < ComponentShortcuts.size(); ++row) {
        const TShortcutDef& def = ComponentShortcuts[row];
        const Entries names = SplitShortcutList(def.Names);
        const Entries folders = SplitShortcutList(def.Folders);
        const Entries targets = SplitShortcutList(def.Targets);
        const Entries arguments = SplitShortcutList(def.Arguments);
        // Targets must pair one-to-one with names, since EntryOrEmpty would otherwise quietly give
        // empty targets; EXPECT rather than ASSERT keeps checking the other rows.
        EXPECT_EQ(targets.size(), names.size()) << "row " << row;
        for (std::size_t j = 0; j < names.size(); ++j)
            shortcuts.push_back({row, EntryOrEmpty(folders, j), names[j], EntryOrEmpty(targets, j),
                                 def.WorkDir, EntryOrEmpty(arguments, j)});
    }
    return shortcuts;
}

// The expected list runs in table order, row by row and then entry by entry; rows 2, 4, 5 and 6
// add nothing, which the next test checks directly.
TEST(ComponentShortcutsTest, DefinesTheTenShortcuts) {
    const std::vector<Shortcut> expected = {
        {0, "", "Quorvanta Server Manager", "qvmgr.cpl", "bin", ""},
        {0, "", "Release Notes", "%s\\ReleaseNotes.pdf", "bin", ""},
        {0, "", "License Agreement", "%s\\LICENSE.TXT", "bin", ""},
        {1, "", "Release Notes", "%s\\ReleaseNotes.pdf", "bin", ""},
        {1, "", "License Agreement", "%s\\LICENSE.TXT", "bin", ""},
        {1, "Documentation", "Quorvanta Glossary", "%s\\bin\\qvgloss.hlp", "bin", ""},
        {1, "Documentation", "Quorvanta Help", "%s\\bin\\qv32.hlp", "bin", ""},
        {1, "Documentation", "SQL Reference Help", "%s\\bin\\SqlRef.hlp", "bin", ""},
        {1, "Documentation", "Performance Help", "%s\\bin\\perform.hlp", "bin", ""},
        {3, "", "QVConsole", "%s\\Bin\\QVConsole.exe", "bin", ""},
    };
    EXPECT_EQ(AllShortcuts(), expected);
}

TEST(ComponentShortcutsTest, RowsWithoutShortcutsAreEmpty) {
    // The five texts joined are empty only if each one is.
    for (std::size_t row : {2u, 4u, 5u, 6u}) {
        const TShortcutDef& def = ComponentShortcuts[row];
        EXPECT_EQ(def.Folders + def.Names + def.Targets + def.WorkDir + def.Arguments, "") << "row " << row;
    }
}

// The texts exactly as the table holds them: line feeds only, no separator after the last entry,
// and each "%s" stands at most once in a target with no other directive.
TEST(ComponentShortcutsTest, TextsAreWellFormed) {
    for (std::size_t row = 0; row < ComponentShortcuts.size(); ++row) {
        const TShortcutDef& def = ComponentShortcuts[row];
        for (const std::string* text :
             {&def.Folders, &def.Names, &def.Targets, &def.WorkDir, &def.Arguments}) {
            // A carriage return would act as a separator too, so the table keeps to line feeds
            // alone.
            EXPECT_EQ(text->find('\r'), std::string::npos) << "row " << row;
            // The split drops a trailing line feed without a trace, so the table must not carry
            // one.
            EXPECT_TRUE(text->empty() || text->back() != '\n') << "row " << row;
        }
        // The split rule allows empty entries, but an empty name would make a shortcut without a
        // name.
        for (const std::string& name : SplitShortcutList(def.Names))
            EXPECT_FALSE(name.empty()) << "row " << row;
        for (const std::string& target : SplitShortcutList(def.Targets)) {
            // Targets are filled in with one path through "%s": "%s\\bin\\qv32.hlp" passes, while
            // "%d" fails the compare and "%s\\%s" fails the second find.
            const auto first = target.find('%');
            if (first == std::string::npos)
                continue;
            EXPECT_EQ(target.compare(first, 2, "%s"), 0) << target;
            EXPECT_EQ(target.find('%', first + 1), std::string::npos) << target;
        }
    }
    // Pins row 1's folder text exactly, the same text the DocumentationFolders split case uses.
    EXPECT_EQ(ComponentShortcuts[1].Folders,
              "\n\nDocumentation\nDocumentation\nDocumentation\nDocumentation");
}

}  // namespace
