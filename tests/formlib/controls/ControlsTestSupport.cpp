/*
 * Shared helpers for the control tests: an application object created on first use and kept for
 * the life of the process, a pump for pending messages, forms built from definition text, and
 * pixel reads through a window device context.
 */
#include "ControlsTestSupport.h"

namespace controlstest {

formlib::TApplication& App() {
    // The initializer runs once, and the object is never deleted, so it outlives every test form.
    static formlib::TApplication* app = [] {
        auto* created = new formlib::TApplication();
        created->Initialize();
        created->SetTitle("Control tests");
        return created;
    }();
    return *app;
}

void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

TTestForm::TTestForm(const std::string& definition, bool show) : form_(std::make_unique<formlib::TForm>()) {
    // The application is initialised before any form is built from text.
    App();
    formlib::TBinder binder;
    form_->BuildFromText(definition, binder);
    if (show) {
        form_->Show();
        Repaint();
    }
}

void TTestForm::Repaint() {
    ::RedrawWindow(form_->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
}

COLORREF PixelAt(HWND window, int x, int y) {
    qv::TWindowDC dc(window);
    return ::GetPixel(dc.Get(), x, y);
}

}  // namespace controlstest
