// The owner-drawn list box that the check list box and the directory list box build on: it paints
// its own lines, so that it needs nothing from its parent.
#pragma once

#include <windows.h>

#include <string>

#include "Controls.h"

namespace formlib {

class TOwnerDrawListBox : public TWinControl {
public:
    int ItemHeight = 16;  // pixels per line

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    TOwnerDrawListBox() { color_ = clWindow; }
    void CreateHandle() override;
    // Paints the lines itself and passes every other message to ListMessage; after the default
    // handling of one that may change the selection or focus shown, the list repaints itself, as it
    // draws those changes straight through its parent.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) final;
    // The kind's own handling: true, with result set, when it handled the message itself.
    virtual bool ListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    // Draws one line on the list's background, with the list's font selected.
    virtual void DrawLine(HDC dc, const RECT& line, int index, bool selected) const = 0;
    // The text of a line; empty for no line.
    std::string LineText(int index) const;

private:
    // The background, then each visible line, with the focus mark where the list has the focus.
    void PaintLines(HDC dc, const RECT& client) const;
};

}  // namespace formlib
