/*
 * Captures the whole primary screen into a bottom-up 24-bit device-independent bitmap and writes
 * it to disk as a BMP file. ScreenHeader builds the single BITMAPINFOHEADER that both
 * CaptureScreen and the file use, so the rows GetDIBits fills match the header written beside
 * them. SaveScreen keeps capturing until two captures in a row are byte-for-byte identical, or 60
 * retries have passed. It then writes the file header, the info header and the pixels, in that
 * order.
 */
#include "ScreenPicture.h"

#include <windows.h>

#include <vector>

#include "Handles.h"

namespace e2e {

namespace {

// A positive biHeight asks for bottom-up rows, the order a BMP file stores them in.
BITMAPINFOHEADER ScreenHeader() {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = GetSystemMetrics(SM_CXSCREEN);
    header.biHeight = GetSystemMetrics(SM_CYSCREEN);
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    return header;
}

std::vector<char> CaptureScreen(BITMAPINFOHEADER header) {
    int width = header.biWidth;
    int height = header.biHeight;
    // DIB rows are padded to a multiple of four bytes; for a width of 1366, 1366 * 3 = 4098 bytes
    // per row, and (4098 + 3) & ~3 rounds that up to 4100.
    int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    {
        formlib::TWindowDC screen(nullptr);
        HDC memory = CreateCompatibleDC(screen.Get());
        formlib::TGdiObject bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
        HGDIOBJ old = SelectObject(memory, bitmap.Get());
        BitBlt(memory, 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);
        // The copied bitmap is put out of the memory DC before GetDIBits reads it, because
        // GetDIBits requires a bitmap that is not selected into a device context.
        SelectObject(memory, old);
        GetDIBits(memory, static_cast<HBITMAP>(bitmap.Get()), 0, static_cast<UINT>(height), pixels.data(),
                  reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
        DeleteDC(memory);
    }
    return pixels;
}

}  // namespace

bool SaveScreen(const std::string& path) {
    BITMAPINFOHEADER header = ScreenHeader();
    // A window that was just shown may not have painted yet: wait until two captures agree.
    std::vector<char> pixels = CaptureScreen(header);
    // There are at most 60 retries, 50 ms apart, so the wait is about three seconds plus the time
    // the captures take. If the screen never comes out the same twice, the last capture is the one
    // saved.
    for (int attempt = 0; attempt < 60; ++attempt) {
        Sleep(50);
        std::vector<char> again = CaptureScreen(header);
        bool stable = again == pixels;
        pixels = std::move(again);
        if (stable) break;
    }
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    formlib::TFileHandle out(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    // The && chain stops at the first failure. The byte count is checked only for the pixel write,
    // since that is the last call to set written.
    return out && WriteFile(out.Get(), &file, sizeof file, &written, nullptr) &&
           WriteFile(out.Get(), &header, sizeof header, &written, nullptr) &&
           WriteFile(out.Get(), pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr) &&
           written == pixels.size();
}

}  // namespace e2e
