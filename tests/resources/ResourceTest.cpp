// The program's pictures and icon as the program finds them among its own resources: looked up by
// the lower-case names (or numbers) that the program asks for, with the exact size and colour depth.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct Resource {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

Resource FindOwnResource(LPCSTR name, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return {};
    return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

struct PictureCase {
    const char* name;  // nullptr: a numbered picture
    int number;
    LONG width;
    LONG height;
    WORD bits;
};

std::string Label(const PictureCase& c) { return c.name ? c.name : "slide" + std::to_string(c.number); }

class PictureResourceTest : public testing::TestWithParam<PictureCase> {
protected:
    LPCSTR Id() const { return GetParam().name ? GetParam().name : MAKEINTRESOURCEA(GetParam().number); }
};

// The DIB header as stored (LoadImage would convert the picture): uncompressed, bottom-up, with a
// full colour table and every row of pixels present.
TEST_P(PictureResourceTest, HasExactSizeAndDepth) {
    const PictureCase& c = GetParam();
    const Resource picture = FindOwnResource(Id(), RT_BITMAP);
    ASSERT_NE(picture.data, nullptr) << Label(c);
    ASSERT_GE(picture.size, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, picture.data, sizeof header);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, c.width);
    EXPECT_EQ(header.biHeight, c.height);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, c.bits);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    const DWORD colours = header.biClrUsed ? header.biClrUsed : (1u << c.bits);
    EXPECT_EQ(colours, 1u << c.bits);
    const DWORD stride = ((c.width * c.bits + 31) / 32) * 4;
    EXPECT_EQ(picture.size, sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + stride * c.height);
}

TEST_P(PictureResourceTest, LoadsAsBitmapOfItsSize) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), Id(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr) << Label(GetParam());
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, GetParam().width);
    EXPECT_EQ(info.bmHeight, GetParam().height);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureResourceTest,
    testing::Values(PictureCase{"backgrnd_4", 0, 200, 200, 4}, PictureCase{"backgrnd_256", 0, 200, 200, 8},
                    PictureCase{"main_title_4", 0, 640, 127, 4},
                    PictureCase{"main_title_256", 0, 640, 127, 8},
                    PictureCase{"server_subtitle_4", 0, 640, 63, 4},
                    PictureCase{"server_subtitle_256", 0, 640, 63, 8},
                    PictureCase{"copyright_4", 0, 640, 20, 4}, PictureCase{"copyright_256", 0, 640, 20, 8},
                    PictureCase{"wizard_4", 0, 121, 252, 4}, PictureCase{"wizard_256", 0, 121, 252, 8},
                    PictureCase{nullptr, 1, 500, 300, 4}, PictureCase{nullptr, 2, 500, 300, 8},
                    PictureCase{nullptr, 3, 500, 300, 4}, PictureCase{nullptr, 4, 500, 300, 8},
                    PictureCase{nullptr, 5, 500, 300, 4}, PictureCase{nullptr, 6, 500, 300, 8}),
    [](const testing::TestParamInfo<PictureCase>& info) { return Label(info.param); });

// The 256-colour title pictures are drawn transparent with their bottom-left pixel's colour as the
// transparent one, so that colour must be the picture's whole background, its frame included.
TEST(TransparentPictureTest, BottomLeftColourFramesThePicture) {
    for (const char* name : {"main_title_256", "server_subtitle_256"}) {
        const Resource picture = FindOwnResource(name, RT_BITMAP);
        ASSERT_NE(picture.data, nullptr) << name;
        BITMAPINFOHEADER header;
        std::memcpy(&header, picture.data, sizeof header);
        ASSERT_EQ(header.biBitCount, 8);
        const std::uint8_t* pixels = picture.data + header.biSize + 256 * sizeof(RGBQUAD);
        const LONG stride = (header.biWidth + 3) / 4 * 4;
        auto at = [&](LONG x, LONG rowFromBottom) { return pixels[rowFromBottom * stride + x]; };
        const std::uint8_t key = at(0, 0);
        int others = 0;
        for (LONG x = 0; x < header.biWidth; ++x)
            others += (at(x, 0) != key) + (at(x, header.biHeight - 1) != key);
        for (LONG y = 0; y < header.biHeight; ++y)
            others += (at(0, y) != key) + (at(header.biWidth - 1, y) != key);
        EXPECT_EQ(others, 0) << name;
        int keyPixels = 0;
        for (LONG y = 0; y < header.biHeight; ++y)
            for (LONG x = 0; x < header.biWidth; ++x) keyPixels += at(x, y) == key;
        EXPECT_LT(keyPixels, header.biWidth * header.biHeight) << name << " holds nothing but its background";
    }
}

#pragma pack(push, 2)
struct IconDirEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
struct IconDir {
    WORD reserved;
    WORD type;
    WORD count;
    IconDirEntry entries[1];
};
#pragma pack(pop)

// One 32 x 32 image in 16 colours: the group names it, and the image itself says so too.
TEST(IconResourceTest, MainIconIsOne32x32ImageIn16Colours) {
    const Resource group = FindOwnResource("mainicon", RT_GROUP_ICON);
    ASSERT_NE(group.data, nullptr);
    ASSERT_GE(group.size, sizeof(IconDir));
    IconDir dir;
    std::memcpy(&dir, group.data, sizeof dir);
    EXPECT_EQ(dir.type, 1);
    ASSERT_EQ(dir.count, 1);
    EXPECT_EQ(dir.entries[0].width, 32);
    EXPECT_EQ(dir.entries[0].height, 32);
    EXPECT_EQ(dir.entries[0].colourCount, 16);
    EXPECT_EQ(dir.entries[0].bitCount, 4);

    const Resource image = FindOwnResource(MAKEINTRESOURCEA(dir.entries[0].id), RT_ICON);
    ASSERT_NE(image.data, nullptr);
    BITMAPINFOHEADER header;
    std::memcpy(&header, image.data, sizeof header);
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 64);  // the colour image and its mask
    EXPECT_EQ(header.biBitCount, 4);
    // Header, 16 colours, 32 rows of 16 bytes of colour and 32 rows of 4 bytes of mask.
    EXPECT_EQ(image.size, sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD) + 32 * 16 + 32 * 4);

    HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "mainicon", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
}

}  // namespace
