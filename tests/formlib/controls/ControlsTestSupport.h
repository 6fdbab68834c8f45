// What the control tests share: the application object, a form built from a definition text, the
// message pump and pixel reads from the screen.
#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Formlib.h"

namespace controlstest {

formlib::TApplication& App();

// Dispatches every pending message.
void Pump();

// A form built from a definition text, shown and painted.
class TTestForm {
public:
    explicit TTestForm(const std::string& definition, bool show = true);
    formlib::TForm& Form() { return *form_; }
    template <class T>
    T& Get(const std::string& name) {
        T* control = dynamic_cast<T*>(form_->FindControl(name));
        if (control == nullptr) throw std::runtime_error("no control " + name);
        return *control;
    }
    // Repaints the whole window now.
    void Repaint();

private:
    std::unique_ptr<formlib::TForm> form_;
};

// The colour of a pixel of a window's client area as the screen shows it.
COLORREF PixelAt(HWND window, int x, int y);

}  // namespace controlstest
