// The page control: tab sheets stacked in one area, only the active one shown. Tabs appear only for
// sheets whose TabVisible is set; with none, the sheets fill the whole control and only code switches.
#include "ExtCtrls.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "FormDefinition.h"

namespace formlib {

// Null when the parent is not a page control or there is no parent.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(parent_); }

void TPageControl::AddPage(TTabSheet* sheet) {
    if (sheet == nullptr) throw std::invalid_argument("AddPage: no sheet");
    // A sheet added twice keeps a single place; without a window, CreateHandle builds the tabs
    // later.
    if (std::find(pages_.begin(), pages_.end(), sheet) == pages_.end()) pages_.push_back(sheet);
    if (handle_ != nullptr) UpdateTabs();
}

RECT TPageControl::SheetArea() const {
    RECT area{};
    // Before the window exists, the whole control is the sheet area; afterwards TabCtrl_AdjustRect
    // cuts the tab strip away, and only when tabs exist, so that with none the sheets fill the
    // client area.
    if (handle_ == nullptr) return RECT{0, 0, width_, height_};
    ::GetClientRect(handle_, &area);
    if (!tabs_.empty()) TabCtrl_AdjustRect(handle_, FALSE, &area);
    return area;
}

void TPageControl::UpdateTabs() {
    // tabs_ maps tab index to sheet and skips sheets whose TabVisible is off: pages A, B (no tab),
    // C give tabs_ {A, C}, and an active C selects tab 1.
    tabs_.clear();
    TabCtrl_DeleteAllItems(handle_);
    for (TTabSheet* sheet : pages_) {
        if (!sheet->TabVisible) continue;
        std::string text = sheet->Caption();
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        // text lives until the insert message returns, which is as long as the pointer is used
        // here.
        item.pszText = text.data();
        ::SendMessageA(handle_, TCM_INSERTITEMA, tabs_.size(), reinterpret_cast<LPARAM>(&item));
        tabs_.push_back(sheet);
    }
    auto shown = std::find(tabs_.begin(), tabs_.end(), active_);
    // -1 clears the tab selection when the active sheet has no tab.
    TabCtrl_SetCurSel(handle_, shown == tabs_.end() ? -1 : static_cast<int>(shown - tabs_.begin()));
    // Without a tab to choose, the control itself is no place for the focus.
    tabStop_ = !tabs_.empty();
    LONG_PTR style = ::GetWindowLongPtrA(handle_, GWL_STYLE);
    style = tabStop_ ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    ::SetWindowLongPtrA(handle_, GWL_STYLE, style);
    // The number of tabs changes the display area, so the sheets are placed again.
    PlaceSheets();
}

void TPageControl::PlaceSheets() {
    RECT area = SheetArea();
    for (TTabSheet* sheet : pages_) {
        // Sheets without a window yet take their bounds from SheetArea in TTabSheet::CreateHandle.
        if (sheet->Handle() == nullptr) continue;
        sheet->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
    if (sheet == active_) return;
    // Null is accepted and leaves no sheet shown.
    if (sheet != nullptr && std::find(pages_.begin(), pages_.end(), sheet) == pages_.end())
        throw std::invalid_argument("SetActivePage: the sheet belongs to another page control");
    TTabSheet* old = active_;
    active_ = sheet;
    if (sheet != nullptr) {
        sheet->SetVisible(true);
    }
    if (old != nullptr) {
        HWND focus = ::GetFocus();
        // Keys must not go on reaching a control of a sheet that is no longer shown.
        if (old->Handle() != nullptr && focus != nullptr && ::IsChild(old->Handle(), focus) &&
            handle_ != nullptr)
            ::SetFocus(handle_);
        old->SetVisible(false);
    }
    // Without a window only active_ changes; the tab is selected when UpdateTabs runs.
    if (handle_ != nullptr) {
        auto shown = std::find(tabs_.begin(), tabs_.end(), active_);
        TabCtrl_SetCurSel(handle_, shown == tabs_.end() ? -1 : static_cast<int>(shown - tabs_.begin()));
    }
}

void TPageControl::CreateHandle() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&init);
    tabStop_ = std::any_of(pages_.begin(), pages_.end(), [](TTabSheet* sheet) { return sheet->TabVisible; });
    caption_.clear();
    CreateControlWindow(WC_TABCONTROLA, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    // The first page becomes active when none was named, and every other sheet is hidden before
    // the tabs are built.
    if (active_ == nullptr && !pages_.empty()) active_ = pages_.front();
    for (TTabSheet* sheet : pages_) sheet->SetVisible(sheet == active_);
    UpdateTabs();
}

LRESULT TPageControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    // Placed after the default handling, so that SheetArea reads the new client size.
    if (message == WM_SIZE) PlaceSheets();
    return result;
}

LRESULT TPageControl::HandleNotify(NMHDR* header) {
    if (header->code == TCN_SELCHANGE) {
        int index = TabCtrl_GetCurSel(handle_);
        // The index is mapped back through tabs_ rather than pages_, as sheets without a tab take
        // no index.
        if (index >= 0 && index < static_cast<int>(tabs_.size())) SetActivePage(tabs_[index]);
    }
    return 0;
}

bool TPageControl::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "ActivePage") {
        auto* sheet = dynamic_cast<TTabSheet*>(context.Control(property));
        if (sheet == nullptr) context.Fail(property, "ActivePage must name a tab sheet");
        // Set directly, without the membership check of SetActivePage; which sheet is shown is
        // settled in CreateHandle.
        active_ = sheet;
        return true;
    }
    return TWinControl::ApplyProperty(property, context);
}

void TTabSheet::CreateHandle() {
    TPageControl* pages = PageControl();
    // The page control's window must exist first, because the sheet's bounds come from its
    // SheetArea.
    if (pages == nullptr || pages->Handle() == nullptr)
        throw std::logic_error("Tab sheet '" + Name() + "' needs a page control as its parent");
    // A sheet whose page control has no active page yet claims it, and only the active sheet
    // starts visible.
    if (pages->active_ == nullptr) pages->active_ = this;
    visible_ = pages->active_ == this;
    // Sheets stay out of the tab order and ignore alignment; the page control sets their bounds.
    tabStop_ = false;
    align_ = TAlign::alNone;
    RECT area = pages->SheetArea();
    left_ = area.left;
    top_ = area.top;
    width_ = area.right - area.left;
    height_ = area.bottom - area.top;
    CreateControlWindow(OwnWindowClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

bool TTabSheet::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "TabVisible") {
        TabVisible = context.Boolean(property);
        return true;
    }
    return TWinControl::ApplyProperty(property, context);
}

}  // namespace formlib
