// Panels, images, the page control with its tab sheets, and the gauge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Graphics.h"

namespace formlib {

class TPanel : public TWinControl {
public:
    TBevelCut BevelInner = TBevelCut::bvNone;
    TBevelCut BevelOuter = TBevelCut::bvRaised;

    TPanel();
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintWindow(HDC dc) override;
    RECT AlignArea() const override;  // inside the bevels
};

// A picture drawn by its parent. Transparent: the picture's bottom-left pixel colour is not drawn,
// so what lies beneath shows through. AutoSize: the image takes the picture's size when one is
// loaded. Stretch: the picture is scaled to the image's size.
class TImage : public TGraphicControl {
public:
    bool AutoSize = false;
    bool Stretch = false;
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    TBitmap& Picture() { return picture_; }
    // Loads the picture from a bitmap resource and redraws; with AutoSize the image takes its size.
    void LoadFromResourceName(const std::string& name);
    void LoadFromResourceID(int id);
    // A canvas on the picture. On first use an empty image receives a bitmap of its own size.
    TCanvas& Canvas();

    void Paint(HDC dc) override;

private:
    bool transparent_ = false;
    TBitmap picture_;
    std::unique_ptr<TCanvas> canvas_;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    TPageControl* PageControl() const;
    bool TabVisible = true;

protected:
    void CreateHandle() override;
};

// Sheets stacked on top of each other; only the active one is shown. With every tab hidden, only
// code switches between them.
class TPageControl : public TWinControl {
public:
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Page(int index) const { return pages_.at(index); }
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* sheet);

protected:
    friend class TFormBuilder;
    void CreateHandle() override;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

// A horizontal bar from MinValue to MaxValue that shows its percentage as text.
class TGauge : public TWinControl {
public:
    int MinValue = 0;
    int MaxValue = 100;
    TColor ForeColor = clTeal;  // the bar
    int Progress() const { return progress_; }
    void SetProgress(int value);  // clamped to MinValue..MaxValue; redraws when it changes

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int progress_ = 0;
};

}  // namespace formlib
