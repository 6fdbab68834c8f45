/*
 * Tests SplitShortcutList against a table of texts with their expected entries, then checks the
 * ComponentShortcuts table against the rules that splitting relies on. The cases fix these rules:
 * empty text gives no entries, and one final separator adds no entry. "\r\n" counts as a single
 * separator, while "\n\r" and "\r\r" leave an empty entry between. Blanks and order are kept. The
 * second test requires every table text to use line feeds only and to end without a separator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShortcutList.h"

namespace {

using Entries = std::vector<std::string>;

// label is also the test's name, so it must consist only of characters that gtest accepts in a
// test name.
struct SplitCase {
    const char* label;
    std::string text;
    Entries entries;
};

class SplitShortcutListTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitShortcutListTest, SplitsIntoEntries) {
    EXPECT_EQ(SplitShortcutList(GetParam().text), GetParam().entries);
}

// In OnlySeparator, "\n" yields {""}: only the entry after the final separator is dropped, so the
// empty one before it remains.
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

// The texts exactly as the table holds them: line feeds only, no separator after the last entry,
// and each "%s" stands at most once in a target with no other directive.
TEST(ComponentShortcutsTest, TextsAreWellFormed) {
    // All five texts of every row are checked, and the failure message names the row number.
    for (std::size_t row = 0; row < ComponentShortcuts.size(); ++row) {
        const TShortcutDef& def = ComponentShortcuts[row];
        for (const std::string* text :
             {&def.Folders, &def.Names, &def.Targets, &def.WorkDir, &def.Arguments}) {
            EXPECT_EQ(text->find('\r'), std::string::npos) << "row " << row;
            // A trailing line feed is rejected because SplitShortcutList would drop it silently,
            // unlike a leading one.
            EXPECT_TRUE(text->empty() || text->back() != '\n') << "row " << row;
        }
        // Folders may contain empty entries, but names may not.
        for (const std::string& name : SplitShortcutList(def.Names))
            EXPECT_FALSE(name.empty()) << "row " << row;
        for (const std::string& target : SplitShortcutList(def.Targets)) {
            // A target that contains a percent sign must have exactly one, and it must begin "%s";
            // "%d" or "100%" fails.
            const auto first = target.find('%');
            if (first == std::string::npos) continue;
            EXPECT_EQ(target.compare(first, 2, "%s"), 0) << target;
            EXPECT_EQ(target.find('%', first + 1), std::string::npos) << target;
        }
    }
    // Row 1's folder text is pinned exactly; its two leading empty entries split as the
    // DocumentationFolders case shows.
    EXPECT_EQ(ComponentShortcuts[1].Folders,
              "\n\nDocumentation\nDocumentation\nDocumentation\nDocumentation");
}

}  // namespace
