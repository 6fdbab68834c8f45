// The form definition parser: structure, values, escapes and errors with their line numbers.
#include <gtest/gtest.h>

#include "FormDefinition.h"

namespace formlibtest {

using formlib::EFormDefinitionError;
using formlib::ParseFormDefinition;
using formlib::TDefNode;
using formlib::TDefValue;

TEST(Parser, ReadsTreeOfNodesWithPropertiesAndLines) {
    const std::string text =
        "# a comment\n"
        "form TSetupExit\n"
        "  Caption = \"Exit Setup\"\n"
        "\n"
        "  BorderIcons = biSystemMenu biMinimize\n"
        "  Empty = []\n"
        "  Bracketed = [biSystemMenu]\n"
        "  ClientWidth = 317\n"
        "  Left = -12\n"
        "  Color = $00FF80\n"
        "  panel Outer\n"
        "    label Inner\n"
        "      Caption = \"x\"\n"
        "    end\n"
        "  end\n"
        "  button exit\n"
        "  end\n"
        "end\n";
    // Per the error table, messages use this name until the form's own name has been read ("Form
    // TRESOURCE" versus "Form T").
    TDefNode root = ParseFormDefinition(text, "TSETUPEXIT");
    EXPECT_EQ(root.kind, "form");
    EXPECT_EQ(root.name, "TSetupExit");
    EXPECT_EQ(root.line, 2);
    // Seven properties; the nested blocks go into children, not properties.
    ASSERT_EQ(root.properties.size(), 7u);
    EXPECT_EQ(root.properties[0].name, "Caption");
    EXPECT_EQ(root.properties[0].line, 3);
    EXPECT_EQ(root.properties[0].values[0].kind, TDefValue::Kind::String);
    EXPECT_EQ(root.properties[0].values[0].text, "Exit Setup");
    ASSERT_EQ(root.properties[1].values.size(), 2u);
    EXPECT_EQ(root.properties[1].values[1].kind, TDefValue::Kind::Identifier);
    EXPECT_EQ(root.properties[1].values[1].text, "biMinimize");
    EXPECT_TRUE(root.properties[2].values.empty());
    ASSERT_EQ(root.properties[3].values.size(), 1u);
    EXPECT_EQ(root.properties[4].values[0].integer, 317);
    EXPECT_EQ(root.properties[5].values[0].integer, -12);
    EXPECT_EQ(root.properties[6].values[0].kind, TDefValue::Kind::Integer);
    // $00FF80 is read as a hexadecimal integer: 0x00FF80 = 65408.
    EXPECT_EQ(root.properties[6].values[0].integer, 0x00FF80);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].kind, "panel");
    EXPECT_EQ(root.children[0].line, 11);
    ASSERT_EQ(root.children[0].children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].name, "Inner");
    EXPECT_EQ(root.children[1].name, "exit");
}

TEST(Parser, DecodesEscapesAndKeepsOtherBytes) {
    TDefNode root = ParseFormDefinition(
        "form T\r\n  Caption = \"a\\nb\\rc\\td\\\\e\\\"f # g\"\r\n  Line = \"\"\r\nend", "T");
    ASSERT_EQ(root.properties.size(), 2u);
    EXPECT_EQ(root.properties[0].values[0].text, "a\nb\rc\td\\e\"f # g");
    EXPECT_EQ(root.properties[1].values[0].text, "");
}

struct TSyntaxCase {
    const char* text;
    const char* message;
};

class ParserErrors : public ::testing::TestWithParam<TSyntaxCase> {};

// Every case must throw EFormDefinitionError with exactly the given message; returning normally
// fails the test.
TEST_P(ParserErrors, NameFormAndLine) {
    const TSyntaxCase& c = GetParam();
    try {
        ParseFormDefinition(c.text, "TRESOURCE");
        FAIL() << "no error for: " << c.text;
    } catch (const EFormDefinitionError& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParserErrors,
    ::testing::Values(
        TSyntaxCase{"", "Form TRESOURCE, line 1: the definition has no form"},
        TSyntaxCase{"button B\nend\n", "Form TRESOURCE, line 1: the definition must start with 'form'"},
        TSyntaxCase{"form T\n  Caption = \"open\nend\n", "Form T, line 2: unterminated string"},
        TSyntaxCase{"form T\n\n  Caption = \"bad \\q\"\nend\n", "Form T, line 3: unknown escape '\\q'"},
        TSyntaxCase{"form T\n  button B\n  end\n", "Form T, line 1: missing 'end' of T"},
        TSyntaxCase{"form T\nend\nend\n", "Form T, line 3: text after the form's 'end'"},
        TSyntaxCase{"form T\n  Left =\nend\n", "Form T, line 2: property 'Left' has no value"},
        TSyntaxCase{"form T\n  Left = 12px\nend\n", "Form T, line 2: unexpected text 'px'"},
        TSyntaxCase{"form T\n  Color = $GG\nend\n", "Form T, line 2: bad hexadecimal value '$'"},
        TSyntaxCase{"form T\n  Icons = [a b\nend\n", "Form T, line 2: missing ']'"},
        TSyntaxCase{"form T\n  button\nend\n", "Form T, line 2: expected the name of the button"},
        TSyntaxCase{"form T\n  = 3\nend\n", "Form T, line 2: expected a kind, a property or 'end'"},
        TSyntaxCase{"form T\n  Left = 99999999999999999999\nend\n",
                    "Form T, line 2: number out of range '99999999999999999999'"}));

}  // namespace formlibtest
