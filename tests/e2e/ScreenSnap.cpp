// qv_snap FILE.bmp: saves the whole screen of the display it runs on as a 24-bit BMP file. The
// end-to-end tests start it on the screen that setup.exe runs on.
#include <windows.h>

#include <cstdio>
#include <vector>

// The program returns 2 for a wrong argument count and 1 when the file cannot be opened or fully
// written. It takes a single capture the same way SaveScreen does, without waiting for the screen
// to stop changing.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv_snap FILE.bmp\n");
        return 2;
    }
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // The bitmap is put back out of the memory DC first, because GetDIBits must not read a bitmap
    // that is still selected into one.
    SelectObject(memory, old);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Each row is padded to four bytes; a width of 800 gives 2400 bytes per row, already aligned,
    // while 1366 gives 4100.
    int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1 &&
                   std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // fclose can still fail when it flushes the buffered data, so the file counts as written only
    // if both the writes and the close succeed.
    return std::fclose(out) == 0 && written ? 0 : 1;
}
