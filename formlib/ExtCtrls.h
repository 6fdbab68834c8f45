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
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

private:
    void PictureLoaded();  // takes the picture's size with AutoSize, then redraws
    void DrawTransparent(HDC dc, HDC source, int width, int height, int sourceWidth, int sourceHeight) const;

    bool transparent_ = false;
    TBitmap picture_;
    std::unique_ptr<TCanvas> canvas_;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    TPageControl* PageControl() const;
    bool TabVisible = true;

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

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
    // Shows the sheet and hides the one shown before; the sheet must be one of this control's.
    void SetActivePage(TTabSheet* sheet);
    // The builder adds each sheet, in definition order, when it gives the sheet this parent.
    void AddPage(TTabSheet* sheet);

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    friend class TFormBuilder;
    friend class TTabSheet;
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleNotify(NMHDR* header) override;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;

private:
    // The area the sheets fill: the whole client area while no tab is shown.
    RECT SheetArea() const;
    void UpdateTabs();
    void PlaceSheets();
    std::vector<TTabSheet*> tabs_;  // the sheets whose tabs are shown, in tab order
};

// A horizontal bar from MinValue to MaxValue that shows its percentage as text.
class TGauge : public TWinControl {
public:
    TGauge() { color_ = clWhite; }
    int MinValue = 0;
    int MaxValue = 100;
    TColor ForeColor = clTeal;  // the bar
    int Progress() const { return progress_; }
    void SetProgress(int value);  // clamped to MinValue..MaxValue; redraws when it changes
    // The whole part done, 0 to 100, as the text shows it.
    int PercentDone() const;

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintGauge(HDC dc, const RECT& client);

    int progress_ = 0;
};

}  // namespace formlib
