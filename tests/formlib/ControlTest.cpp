// Standard controls: the edit's change rule, the memo's lines and files, radio buttons, labels.
#include <fstream>

#include "TestForms.h"

namespace formlibtest {

using ControlTest = TAppFixture;

// The change handler records "change:" plus the new text. Setting the text it already holds must
// record nothing.
TEST_F(ControlTest, EditRunsChangeOnlyWhenTheTextReallyChanges) {
    TTestForm* form = ShowTestForm();
    form->events.clear();
    form->PathEdit->SetText("C:\\Quorvanta");  // the text it holds already
    EXPECT_TRUE(form->events.empty());
    form->PathEdit->SetText("D:\\Other");
    EXPECT_EQ(form->events, std::vector<std::string>{"change:D:\\Other"});
    form->PathEdit->SetText("D:\\Other");
    EXPECT_EQ(form->events.size(), 1u);
    form->PathEdit->SetText("");
    EXPECT_EQ(form->events.back(), "change:");
    EXPECT_EQ(form->events.size(), 2u);

    // Typing changes the text as a person's keys do; each real change runs the handler once.
    form->events.clear();
    // Each typed key changes the text once, so two keys give two records with the text as it
    // stands after each.
    uitest::TypeText(form->PathEdit->Handle(), "ab");
    EXPECT_EQ(form->events, (std::vector<std::string>{"change:a", "change:ab"}));
    EXPECT_EQ(form->PathEdit->Text(), "ab");
}

TEST_F(ControlTest, EditHasNoLengthLimit) {
    TTestForm* form = ShowTestForm();
    // 70000 characters, more than an edit control takes by default, so the control's limit must
    // have been raised.
    std::string longText(70000, 'x');
    form->PathEdit->SetText(longText);
    EXPECT_EQ(form->PathEdit->Text(), longText);
}

// Radio buttons in the same parent form one group. Clicking one unchecks the other in both the
// object and the window, and only the clicked one's handler runs.
TEST_F(ControlTest, RadioButtonsGroupByParent) {
    TTestForm* form = ShowTestForm();
    form->events.clear();
    uitest::Click(form->LinksRadio->Handle());
    EXPECT_TRUE(form->LinksRadio->Checked());
    EXPECT_FALSE(form->DiskRadio->Checked());
    EXPECT_EQ(SendMessageA(form->DiskRadio->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(form->events, std::vector<std::string>{"radio:LinksRadio"});
    // Checking from code also unchecks the sibling's window.
    form->DiskRadio->SetChecked(true);
    EXPECT_FALSE(form->LinksRadio->Checked());
    EXPECT_EQ(SendMessageA(form->LinksRadio->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ControlTest, ButtonClickRunsItsHandler) {
    TTestForm* form = ShowTestForm();
    form->events.clear();
    uitest::MouseClick(form->BrowseBtn->Handle());
    EXPECT_EQ(form->events, std::vector<std::string>{"browse"});
}

TEST_F(ControlTest, MemoLinesFromCode) {
    TTestForm* form = ShowTestForm();
    TMemo* memo = form->NotesMemo;
    memo->ClearLines();
    EXPECT_TRUE(memo->Lines().empty());
    memo->AddLine("Could not find Install.txt file");
    EXPECT_EQ(memo->Lines(), std::vector<std::string>{"Could not find Install.txt file"});
    memo->AddLine("");
    memo->AddLine("third");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"Could not find Install.txt file", "", "third"}));
    // Text joins the lines with CR LF and adds no break after the last line.
    EXPECT_EQ(memo->Text(), "Could not find Install.txt file\r\n\r\nthird");
}

// Files are written to the current directory by name and deleted in TearDown before the base
// fixture tears down.
class MemoFileTest : public TAppFixture {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        std::string path = name;
        std::ofstream(path, std::ios::binary) << content;
        written.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& path : written) DeleteFileA(path.c_str());
        TAppFixture::TearDown();
    }
    std::vector<std::string> written;
};

TEST_F(MemoFileTest, LoadsLinesEndedByCrLfLfOrCr) {
    TTestForm* form = ShowTestForm();
    // CR LF, LF and CR each end a line. "four\r\n\r\n" gives "four" then an empty line, and the
    // last line "six" needs no terminator.
    std::string path = Write("memo_lines.txt", "one\r\ntwo\nthree\rfour\r\n\r\nsix");
    form->NotesMemo->LoadFromFile(path);
    EXPECT_EQ(form->NotesMemo->Lines(), (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
    EXPECT_EQ(form->NotesMemo->Text(), "one\r\ntwo\r\nthree\r\nfour\r\n\r\nsix");
}

// A failed load throws with the Win32 code and the file name, and leaves the earlier lines in
// place.
TEST_F(MemoFileTest, MissingFileThrowsInOutErrorAndKeepsTheLines) {
    TTestForm* form = ShowTestForm();
    std::vector<std::string> before = form->NotesMemo->Lines();
    try {
        form->NotesMemo->LoadFromFile("no_such_file.txt");
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_NE(std::string(error.what()).find("no_such_file.txt"), std::string::npos);
    }
    EXPECT_EQ(form->NotesMemo->Lines(), before);
    EXPECT_THROW(form->NotesMemo->LoadFromFile("."), EInOutError);  // a directory cannot be read as text
}

TEST_F(MemoFileTest, BinaryAndHugeFilesLoadCappedWithoutNulBytes) {
    TTestForm* form = ShowTestForm();
    std::string binary("ab\0cd\0\0e", 8);
    form->NotesMemo->LoadFromFile(Write("memo_binary.bin", binary));
    // Each NUL byte becomes a space: "ab\0cd\0\0e" loads as "ab cd  e".
    EXPECT_EQ(form->NotesMemo->Lines(), std::vector<std::string>{"ab cd  e"});

    std::string huge(6 * 1024 * 1024, 'x');
    // A line feed every 100th byte gives lines of 99 x's.
    for (size_t i = 99; i < huge.size(); i += 100) huge[i] = '\n';
    form->NotesMemo->LoadFromFile(Write("memo_huge.txt", huge));
    std::vector<std::string> lines = form->NotesMemo->Lines();
    // With n lines there are n-1 line feeds between them.
    size_t total = lines.size() - 1;  // the line feeds between the lines
    for (const std::string& line : lines) total += line.size();
    // The cap is 128 KiB, that is 131072. The lower bound 130972 means at most one 100-byte line
    // was dropped past the cap.
    EXPECT_LE(total, 128u * 1024);
    EXPECT_GE(total, 128u * 1024 - 100);
}

TEST_F(ControlTest, LabelStyles) {
    TForm form;
    TBinder binder;
    form.BuildFromText(
        "form TLabels\n"
        "  label Plain\n    Caption = \"A & B\"\n    ShowAccelChar = false\n  end\n"
        "  label Right\n    Alignment = taRightJustify\n  end\n"
        "  label Wrapped\n    WordWrap = true\n  end\n"
        "  label Single\n  end\n"
        "end\n",
        binder);
    // These labels have windows, so the cast to TWinControl gives their handles.
    auto style = [&](const char* name) {
        return GetWindowLongA(static_cast<TWinControl*>(form.FindControl(name))->Handle(), GWL_STYLE);
    };
    // ShowAccelChar false sets SS_NOPREFIX. SS_TYPEMASK isolates the alignment type:
    // taRightJustify gives SS_RIGHT, WordWrap gives SS_LEFT, and a plain label gives
    // SS_LEFTNOWORDWRAP.
    EXPECT_NE(style("Plain") & SS_NOPREFIX, 0);
    EXPECT_EQ(style("Right") & SS_TYPEMASK, SS_RIGHT);
    EXPECT_EQ(style("Wrapped") & SS_TYPEMASK, SS_LEFT);
    EXPECT_EQ(style("Single") & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
}

}  // namespace formlibtest
