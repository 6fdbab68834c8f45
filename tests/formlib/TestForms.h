// The test forms and the fixture that gives each test a fresh application object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Formlib.h"
#include "UiTest.h"

namespace formlibtest {

using namespace formlib;

class TTestForm : public TForm {
public:
    static const char* DefinitionName() { return "TTESTFORM"; }
    // Maps each named control and handler in the definition onto this form's pointers and member
    // functions. The handlers append to events, so tests can check what ran and in what order.
    static void Bind(TBinder& b, TTestForm& f) {
        b.Field("IntroLbl", f.IntroLbl);
        b.Field("PathLbl", f.PathLbl);
        b.Field("PathEdit", f.PathEdit);
        b.Field("BrowseBtn", f.BrowseBtn);
        b.Field("MethodGrp", f.MethodGrp);
        b.Field("DiskRadio", f.DiskRadio);
        b.Field("LinksRadio", f.LinksRadio);
        b.Field("InfoPanel", f.InfoPanel);
        b.Field("NotesMemo", f.NotesMemo);
        b.Field("OkBtn", f.OkBtn);
        b.Field("CancelBtn", f.CancelBtn);
        b.Event("FormCreate", f, &TTestForm::FormCreate);
        b.Event("FormShow", f, &TTestForm::FormShow);
        b.Event("PathChange", f, &TTestForm::PathChange);
        b.Event("BrowseClick", f, &TTestForm::BrowseClick);
        b.Event("RadioClick", f, &TTestForm::RadioClick);
        // Registered through CloseQuery rather than Event because the handler also takes the bool&
        // that decides whether the form may close.
        b.CloseQuery("FormCloseQuery", f, &TTestForm::FormCloseQuery);
    }

    // These stay null until binding fills them from the definition's controls.
    TLabel* IntroLbl = nullptr;
    TLabel* PathLbl = nullptr;
    TEdit* PathEdit = nullptr;
    TButton* BrowseBtn = nullptr;
    TGroupBox* MethodGrp = nullptr;
    TRadioButton* DiskRadio = nullptr;
    TRadioButton* LinksRadio = nullptr;
    TPanel* InfoPanel = nullptr;
    TMemo* NotesMemo = nullptr;
    TButton* OkBtn = nullptr;
    TButton* CancelBtn = nullptr;

    std::vector<std::string> events;  // what ran, in order
    bool allowClose = true;
    std::function<void()> onBrowse;  // what the Browse button does besides recording
    std::function<void()> onCloseQuery;

    void FormCreate(TObject*) { events.push_back("create"); }
    void FormShow(TObject*) { events.push_back("show"); }
    void PathChange(TObject*) { events.push_back("change:" + PathEdit->Text()); }
    void BrowseClick(TObject*) {
        events.push_back("browse");
        if (onBrowse) onBrowse();
    }
    void RadioClick(TObject* sender) {
        // Only RadioClick receives this sender, so it must be a TRadioButton for the cast to hold.
        events.push_back("radio:" + static_cast<TRadioButton*>(sender)->Name());
    }
    // The hook runs before canClose is set, so it observes window state at query time; allowClose
    // alone decides the answer.
    void FormCloseQuery(TObject*, bool& canClose) {
        events.push_back("closequery");
        if (onCloseQuery) onCloseQuery();
        canClose = allowClose;
    }
};

// A fresh application for each test; the thread's pending quit is dropped afterwards.
class TAppFixture : public ::testing::Test {
protected:
    // Each test gets a new TApplication, initialised and titled before any form is created.
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->Initialize();
        app->SetTitle("Formlib Test");
    }
    // Forms are destroyed before the application, and the queue is drained last so a WM_QUIT
    // posted by one test cannot reach the next.
    void TearDown() override {
        app->DestroyForms();
        app.reset();
        DropPendingQuit();
    }
    static void DropPendingQuit() {
        MSG message{};
        // Removes every queued message of this thread, not only WM_QUIT.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // A shown test form, created as the application creates forms.
    TTestForm* ShowTestForm() {
        TTestForm* form = nullptr;
        app->CreateForm(form);
        form->Show();
        // Pumps messages until the form reports itself active or the 2000 limit passes. The form
        // is returned either way.
        uitest::PumpUntil([form] { return form->Active(); }, 2000);
        return form;
    }

    std::unique_ptr<TApplication> app;
};

}  // namespace formlibtest
