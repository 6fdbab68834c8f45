// The form builder: every control kind, properties, field binding and the definition errors.
#include "TestForms.h"

namespace formlibtest {

namespace {

// One field of each less common control kind, filled from the "TALLKINDSFORM" definition.
class TAllKindsForm : public TForm {
public:
    static const char* DefinitionName() { return "TALLKINDSFORM"; }
    static void Bind(TBinder& b, TAllKindsForm& f) {
        b.Field("Pages", f.Pages);
        b.Field("Picture", f.Picture);
        b.Field("Progress", f.Progress);
        b.Field("Choices", f.Choices);
        b.Field("Drives", f.Drives);
        b.Field("Folders", f.Folders);
    }
    TPageControl* Pages = nullptr;
    TImage* Picture = nullptr;
    TGauge* Progress = nullptr;
    TCheckListBox* Choices = nullptr;
    TDriveComboBox* Drives = nullptr;
    TDirectoryListBox* Folders = nullptr;
};

// A form class for definitions written in the test: one field, two handlers.
class TSmallForm : public TForm {
public:
    TButton* OkBtn = nullptr;
    void Clicked(TObject*) {}
    void Query(TObject*, bool&) {}
};

}  // namespace

using BuilderTest = TAppFixture;

// CreateForm builds the form but does not show it: only "create" has run and its window is hidden.
TEST_F(BuilderTest, BuildsTheTestFormWithItsProperties) {
    TTestForm* form = nullptr;
    app->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "TTestForm");
    EXPECT_EQ(form->events, std::vector<std::string>{"create"});
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->ClientWidth(), 400);
    EXPECT_EQ(form->ClientHeight(), 290);
    EXPECT_EQ(form->Caption(), "Form Library Test");
    EXPECT_EQ(form->BorderStyle, TBorderStyle::bsDialog);
    EXPECT_EQ(form->BorderIcons, static_cast<unsigned>(biSystemMenu));

    // The caption holds a line feed and then a carriage return, in that order, so the builder must
    // keep the definition's characters as they stand.
    EXPECT_EQ(form->IntroLbl->Caption(),
              "Choose where to install and how.\n\rThe notes below come from the form definition.");
    EXPECT_TRUE(form->IntroLbl->WordWrap);
    EXPECT_EQ(form->PathLbl->FocusControl, form->PathEdit);
    EXPECT_EQ(form->PathEdit->Text(), "C:\\Quorvanta");
    EXPECT_EQ(form->PathEdit->TabOrder(), 0);
    EXPECT_EQ(form->BrowseBtn->Caption(), "B&rowse...");
    EXPECT_TRUE(form->DiskRadio->Checked());
    EXPECT_FALSE(form->LinksRadio->Checked());
    EXPECT_EQ(form->DiskRadio->Parent(), form->MethodGrp);
    EXPECT_EQ(form->InfoPanel->BevelOuter, TBevelCut::bvLowered);
    EXPECT_TRUE(form->NotesMemo->ReadOnly);
    EXPECT_EQ(form->NotesMemo->ScrollBars, TScrollStyle::ssVertical);
    EXPECT_EQ(form->NotesMemo->Font().Name, "Courier New");
    EXPECT_EQ(form->NotesMemo->Font().Height, 13);
    // PathEdit sets no font of its own, so it takes the form's.
    EXPECT_EQ(form->PathEdit->Font().Name, "MS Sans Serif");  // inherited from the form
    std::vector<std::string> lines{"Read these notes before you go on.",
                                   "A tab\there, a quote \" there, a backslash \\ too."};
    EXPECT_EQ(form->NotesMemo->Lines(), lines);
    EXPECT_TRUE(form->OkBtn->Default);
    EXPECT_EQ(form->OkBtn->ModalResult, mrOk);
    EXPECT_TRUE(form->CancelBtn->Cancel);
    EXPECT_EQ(form->FindControl("BrowseBtn"), form->BrowseBtn);
    EXPECT_EQ(form->FindControl("NoSuchControl"), nullptr);

    // The windows carry their names, and their texts are the definition's.
    HWND browse = uitest::FindControl(form->Handle(), "BrowseBtn");
    EXPECT_EQ(browse, form->BrowseBtn->Handle());
    EXPECT_EQ(uitest::WindowText(browse), "B&rowse...");
    EXPECT_EQ(uitest::ControlName(form->NotesMemo->Handle()), "NotesMemo");
    EXPECT_EQ(GetParent(form->DiskRadio->Handle()), form->MethodGrp->Handle());
    // The read-only memo gets ES_READONLY. It lacks ES_AUTOHSCROLL because it wraps words, while
    // the single-line edit has it. A label with ShowAccelChar left on lacks SS_NOPREFIX.
    EXPECT_NE(GetWindowLongA(form->NotesMemo->Handle(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(GetWindowLongA(form->NotesMemo->Handle(), GWL_STYLE) & ES_AUTOHSCROLL, 0);  // word wrap
    EXPECT_NE(GetWindowLongA(form->PathEdit->Handle(), GWL_STYLE) & ES_AUTOHSCROLL, 0);
    EXPECT_EQ(GetWindowLongA(form->PathLbl->Handle(), GWL_STYLE) & SS_NOPREFIX, 0);
}

TEST_F(BuilderTest, CreatesEveryKindOfControl) {
    TAllKindsForm* form = nullptr;
    app->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->Pages, nullptr);
    EXPECT_EQ(form->Pages->PageCount(), 2);
    EXPECT_NE(form->Picture, nullptr);
    EXPECT_NE(form->Progress, nullptr);
    EXPECT_NE(form->Choices, nullptr);
    EXPECT_NE(form->Drives, nullptr);
    EXPECT_NE(form->Folders, nullptr);
    // Controls on a page control's first sheet are parented to that sheet, not to the page
    // control.
    EXPECT_EQ(form->Picture->Parent(), form->Pages->Page(0));
    EXPECT_NE(uitest::FindControl(form->Handle(), "Folders"), nullptr);
}

// what names the case in failure messages, definition is the text to build, bindField binds OkBtn,
// and message is the exact error expected.
struct TBuildErrorCase {
    const char* what;
    const char* definition;
    bool bindField;
    const char* message;
};

class BuilderErrors : public TAppFixture, public ::testing::WithParamInterface<TBuildErrorCase> {};

// The binder always knows the event handler "Clicked" and the close-query handler "Query"; only
// the OkBtn field depends on the case.
TEST_P(BuilderErrors, NameFormAndLine) {
    const TBuildErrorCase& c = GetParam();
    TSmallForm form;
    TBinder binder;
    if (c.bindField) binder.Field("OkBtn", form.OkBtn);
    binder.Event("Clicked", form, &TSmallForm::Clicked);
    binder.CloseQuery("Query", form, &TSmallForm::Query);
    try {
        // Reaching FAIL means the definition was accepted.
        form.BuildFromText(c.definition, binder);
        FAIL() << c.what << ": no error";
    } catch (const EFormDefinitionError& error) {
        EXPECT_STREQ(error.what(), c.message) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderErrors,
    ::testing::Values(
        TBuildErrorCase{"unknown kind", "form TSmall\n  knob OkBtn\n  end\nend\n", false,
                        "Form TSmall, line 2: unknown kind 'knob'"},
        TBuildErrorCase{"unknown property",
                        "form TSmall\n  button OkBtn\n    Left = 1\n    Captoin = \"OK\"\n  end\nend\n", true,
                        "Form TSmall, line 4: unknown property 'Captoin'"},
        TBuildErrorCase{"unknown form property", "form TSmall\n  TabOrder = 1\nend\n", false,
                        "Form TSmall, line 2: unknown property 'TabOrder'"},
        TBuildErrorCase{"unknown handler", "form TSmall\n  button OkBtn\n    OnClick = Clickd\n  end\nend\n",
                        true, "Form TSmall, line 3: unknown handler 'Clickd'"},
        TBuildErrorCase{"handler of the wrong type", "form TSmall\n  OnCloseQuery = Clicked\nend\n", false,
                        "Form TSmall, line 2: unknown handler 'Clicked'"},
        TBuildErrorCase{"duplicate name", "form TSmall\n  button OkBtn\n  end\n  label OkBtn\n  end\nend\n",
                        false, "Form TSmall, line 4: duplicate name 'OkBtn'"},
        TBuildErrorCase{"missing field", "form TSmall\n  button Other\n  end\nend\n", true,
                        "Form TSmall, line 1: no control for field 'OkBtn'"},
        TBuildErrorCase{"field of another kind", "form TSmall\n\n  label OkBtn\n  end\nend\n", true,
                        "Form TSmall, line 3: field 'OkBtn' does not take a label"},
        TBuildErrorCase{"string for a number", "form TSmall\n  Left = \"10\"\nend\n", false,
                        "Form TSmall, line 2: property 'Left' takes a number"},
        TBuildErrorCase{"number for a Boolean", "form TSmall\n  Visible = 1\nend\n", false,
                        "Form TSmall, line 2: property 'Visible' takes true or false"},
        TBuildErrorCase{"unknown enumerator", "form TSmall\n  BorderStyle = bsSizeable\nend\n", false,
                        "Form TSmall, line 2: unknown value 'bsSizeable' of property 'BorderStyle'"},
        TBuildErrorCase{"unknown member of a set", "form TSmall\n  BorderIcons = biMinimize biHelp\nend\n",
                        false, "Form TSmall, line 2: unknown value 'biHelp' of property 'BorderIcons'"},
        TBuildErrorCase{"unknown modal result",
                        "form TSmall\n  button OkBtn\n    ModalResult = mrAbort\n  end\nend\n", true,
                        "Form TSmall, line 3: unknown value 'mrAbort' of property 'ModalResult'"},
        TBuildErrorCase{"tab order of a label", "form TSmall\n  label L\n    TabOrder = 2\n  end\nend\n",
                        false, "Form TSmall, line 3: unknown property 'TabOrder'"},
        TBuildErrorCase{"focus event of an image",
                        "form TSmall\n  image I\n    OnEnter = Clicked\n  end\nend\n", false,
                        "Form TSmall, line 3: unknown property 'OnEnter'"},
        TBuildErrorCase{"unknown colour", "form TSmall\n  Color = clPink\nend\n", false,
                        "Form TSmall, line 2: unknown colour 'clPink'"},
        TBuildErrorCase{"unknown focus control",
                        "form TSmall\n  label L\n    FocusControl = Nowhere\n  end\nend\n", false,
                        "Form TSmall, line 3: unknown control 'Nowhere'"},
        TBuildErrorCase{"sheet outside a page control", "form TSmall\n  tabsheet Sheet\n  end\nend\n", false,
                        "Form TSmall, line 2: tab sheet 'Sheet' must stand in a page control"},
        TBuildErrorCase{"controls inside a label",
                        "form TSmall\n  label L\n    button B\n    end\n  end\nend\n", false,
                        "Form TSmall, line 3: 'L' cannot hold controls"},
        TBuildErrorCase{"a button in a page control",
                        "form TSmall\n  pagecontrol P\n    button B\n    end\n  end\nend\n", false,
                        "Form TSmall, line 3: page control 'P' holds only tab sheets"}));

// Every enumerated property set to a value other than its default, so that each name table is read.
TEST_F(BuilderTest, EnumeratedPropertiesTakeTheValuesTheirNamesStandFor) {
    // The binder is empty, so no field is filled; the controls are reached by name.
    TSmallForm form;
    TBinder binder;
    form.BuildFromText(
        "form TSmall\n"
        "  BorderStyle = bsNone\n  BorderIcons = biMinimize biMaximize\n"
        "  Position = poScreenCenter\n  FormStyle = fsStayOnTop\n"
        "  panel P\n    Align = alClient\n    BevelInner = bvLowered\n    BevelOuter = bvNone\n"
        "    label L\n      Alignment = taCenter\n    end\n"
        "    memo M\n      ScrollBars = ssBoth\n    end\n"
        "    button B\n      ModalResult = mrIgnore\n      TabOrder = 3\n    end\n"
        "    drivecombobox D\n      TextCase = tcUpperCase\n    end\n"
        "  end\nend\n",
        binder);
    EXPECT_EQ(form.BorderStyle, TBorderStyle::bsNone);
    EXPECT_EQ(form.BorderIcons, static_cast<unsigned>(biMinimize | biMaximize));
    EXPECT_EQ(form.Position, TPosition::poScreenCenter);
    EXPECT_EQ(form.FormStyle, TFormStyle::fsStayOnTop);
    // The casts rely on the kinds the definition above gives these names.
    auto* panel = static_cast<TPanel*>(form.FindControl("P"));
    EXPECT_EQ(panel->Align(), TAlign::alClient);
    EXPECT_EQ(panel->BevelInner, TBevelCut::bvLowered);
    EXPECT_EQ(panel->BevelOuter, TBevelCut::bvNone);
    EXPECT_EQ(static_cast<TLabel*>(form.FindControl("L"))->Alignment, TAlignment::taCenter);
    EXPECT_EQ(static_cast<TMemo*>(form.FindControl("M"))->ScrollBars, TScrollStyle::ssBoth);
    auto* button = static_cast<TButton*>(form.FindControl("B"));
    EXPECT_EQ(button->ModalResult, mrIgnore);
    EXPECT_EQ(button->TabOrder(), 3);
    EXPECT_EQ(static_cast<TDriveComboBox*>(form.FindControl("D"))->TextCase, TTextCase::tcUpperCase);
}

// A control with no bound field is kept, and a declared field the binder does not know stays null.
TEST_F(BuilderTest, UnboundControlsAreAllowed) {
    TSmallForm form;
    TBinder binder;
    form.BuildFromText(
        "form TSmall\n  button OkBtn\n  end\n  label Extra\n    Caption = \"free\"\n  end\nend\n", binder);
    EXPECT_NE(form.FindControl("Extra"), nullptr);
    EXPECT_EQ(form.OkBtn, nullptr);
}

// FocusControl names a control defined further down, and it is still resolved to that control.
TEST_F(BuilderTest, FocusControlMayStandLaterInTheDefinition) {
    TSmallForm form;
    TBinder binder;
    binder.Field("OkBtn", form.OkBtn);
    form.BuildFromText(
        "form TSmall\n  label L\n    FocusControl = OkBtn\n  end\n  button OkBtn\n  end\nend\n", binder);
    EXPECT_EQ(static_cast<TLabel*>(form.FindControl("L"))->FocusControl, form.OkBtn);
}

TEST_F(BuilderTest, MissingResourceIsADefinitionError) {
    TSmallForm form;
    TBinder binder;
    // A missing resource raises the same error type as a faulty definition.
    EXPECT_THROW(form.BuildFromResource("TNOSUCHFORM", binder), EFormDefinitionError);
}

}  // namespace formlibtest
