/*
 * Saves screen or window screenshots as 24-bit BMP files. A rectangle of the screen is copied into
 * a DIB section, and the copy is repeated every 50 ms until two captures in a row are identical,
 * up to 60 more times. The file is then written as file header, info header and the raw bottom-up
 * rows. For a window, it is redrawn and settled before capturing. ScreenshotFolder gives the
 * target folder, creating it when missing.
 */
#include "Screenshot.h"

#include <fstream>
#include <vector>

#include "GdiHandles.h"
#include "WindowProbe.h"

namespace uitest {

namespace {

constexpr int kSettleAttempts = 60;
constexpr DWORD kSettleStepMs = 50;

struct TPicture {
    BITMAPINFOHEADER header{};
    std::vector<char> rows;  // bottom up, each padded to four bytes
};

// For an empty rectangle or a failed DIB, the header is filled but rows stay empty, so WriteBmp
// refuses to write. A positive biHeight means rows run bottom up. Stride example: width 101 gives
// 303 bytes, rounded up to 304.
TPicture Capture(const RECT& rect) {
    TPicture picture;
    BITMAPINFOHEADER& header = picture.header;
    header.biSize = sizeof header;
    header.biWidth = rect.right - rect.left;
    header.biHeight = rect.bottom - rect.top;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    if (header.biWidth <= 0 || header.biHeight <= 0) return picture;
    const qv::TWindowDC screen(nullptr);
    void* bits = nullptr;
    const qv::TGdiObject bitmap(CreateDIBSection(screen.Get(), reinterpret_cast<BITMAPINFO*>(&header),
                                                 DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return picture;
    {
        const qv::TBitmapDC memory(static_cast<HBITMAP>(bitmap.Get()), screen.Get());
        BitBlt(memory.Get(), 0, 0, header.biWidth, header.biHeight, screen.Get(), rect.left, rect.top,
               SRCCOPY);
        // GDI may batch drawing; flushing makes the copied pixels present in bits before they are
        // read.
        GdiFlush();
    }
    const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * 3 + 3) & ~std::size_t{3};
    const auto* first = static_cast<const char*>(bits);
    picture.rows.assign(first, first + stride * static_cast<std::size_t>(header.biHeight));
    header.biSizeImage = static_cast<DWORD>(picture.rows.size());
    return picture;
}

// At most 61 captures are taken, and the latest one is returned. Two failed captures, both with
// empty rows, compare equal and end the loop at once.
TPicture SettledCapture(const RECT& rect) {
    TPicture picture = Capture(rect);
    for (int attempt = 0; attempt < kSettleAttempts; ++attempt) {
        Sleep(kSettleStepMs);
        TPicture again = Capture(rect);
        const bool same = again.rows == picture.rows;
        picture = std::move(again);
        if (same) break;
    }
    return picture;
}

// bfType holds the bitmap file signature. bfOffBits is 14 + 40 = 54, since 24-bit pixels need no
// colour table. Failure is judged from the stream state after close, so any failed write shows.
bool WriteBmp(const TPicture& picture, const std::string& path) {
    if (picture.rows.empty()) return false;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof picture.header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(picture.rows.size());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&picture.header), sizeof picture.header);
    out.write(picture.rows.data(), static_cast<std::streamsize>(picture.rows.size()));
    out.close();
    return !out.fail();
}

}  // namespace

std::string ScreenshotFolder() {
    // QV_SCREENSHOT_DIR is a build-time string. CreateDirectoryA only makes the last folder level,
    // and its failure, such as for an existing folder, is ignored.
    std::string folder = QV_SCREENSHOT_DIR;
    // Under Wine the build folder's Unix path lies on drive Z:.
    if (!folder.empty() && folder.front() == '/') folder = "Z:" + folder;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool SaveScreenshot(const std::string& path) {
    // The rectangle is the primary screen only.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return WriteBmp(SettledCapture(screen), path);
}

bool SaveWindowScreenshot(HWND window, const std::string& path) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return false;
    // The window and all its children are repainted at once, so the capture shows their current
    // state.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle(window);
    return WriteBmp(SettledCapture(rect), path);
}

}  // namespace uitest
