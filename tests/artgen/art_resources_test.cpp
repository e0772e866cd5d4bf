// Every picture, sound and icon of the game's resource script loads the way
// the game loads it.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

const int kPictures[] = {104, 159, 180, 161, 163, 171, 173, 175, 177, 165, 169, 167, 407};
const int kMasks[] = {105, 162, 164, 174, 176, 166, 170, 168};

}  // namespace

TEST(ArtResources, PicturesBecomeDeviceBitmapsThroughThePalette) {
  HDC screen = GetDC(nullptr);
  for (int id : kPictures) {
    HRSRC res = FindResourceA(Self(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));  // RT_BITMAP
    ASSERT_NE(res, nullptr) << id;
    auto* info = static_cast<const BITMAPINFO*>(LockResource(LoadResource(Self(), res)));
    ASSERT_NE(info, nullptr) << id;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    ASSERT_EQ(h.biSize, 40u) << id;
    ASSERT_EQ(h.biBitCount, 8) << id;
    // An 8-bit header with biClrUsed zero carries a full table of 256 entries.
    DWORD colours = h.biClrUsed ? h.biClrUsed : 256;
    // The pixels follow the header and the 4-byte colour entries: with 256 colours they start 40 +
    // 1024 = 1064 bytes in.
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + h.biSize + 4 * colours;
    // Passing the screen's DC maps the indexed pixels to a device-dependent bitmap of the screen's
    // format.
    HBITMAP bmp = CreateDIBitmap(screen, &h, CBM_INIT, bits, info, DIB_RGB_COLORS);
    ASSERT_NE(bmp, nullptr) << id;
    BITMAP bm{};
    GetObjectA(bmp, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, h.biWidth) << id;
    EXPECT_EQ(bm.bmHeight, h.biHeight) << id;
    DeleteObject(bmp);
  }
  ReleaseDC(nullptr, screen);
}

TEST(ArtResources, MasksLoadAsMonochromeBitmaps) {
  for (int id : kMasks) {
    HBITMAP bmp = LoadBitmapA(Self(), MAKEINTRESOURCEA(id));
    ASSERT_NE(bmp, nullptr) << id;
    BITMAP bm{};
    GetObjectA(bmp, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << id;
    DeleteObject(bmp);
  }
  // Only its loading is checked, not a one-bit depth, which is why it is not in kMasks.
  HBITMAP button = LoadBitmapA(Self(), MAKEINTRESOURCEA(172));  // the 8-bit mask
  ASSERT_NE(button, nullptr);
  DeleteObject(button);
}

TEST(ArtResources, SoundsAreRawDataOfTheirLengths) {
  const struct {
    int id;
    DWORD bytes;
  } sounds[] = {{200, 7104}, {201, 127800}, {202, 6186}, {203, 2704}, {204, 1497}};
  for (const auto& s : sounds) {
    HRSRC res = FindResourceA(Self(), MAKEINTRESOURCEA(s.id), MAKEINTRESOURCEA(10));  // RT_RCDATA
    ASSERT_NE(res, nullptr) << s.id;
    // The size must match exactly, as the raw data is not parsed.
    EXPECT_EQ(SizeofResource(Self(), res), s.bytes) << s.id;
  }
}

TEST(ArtResources, IconsLoadInBothSizes) {
  for (int id : {100, 179, 414}) {
    HICON big = LoadIconA(Self(), MAKEINTRESOURCEA(id));
    EXPECT_NE(big, nullptr) << id;
    // Flag 0 asks for the image nearest 16 by 16 without sharing it, so it must be destroyed; the
    // icon from LoadIconA is shared and is not.
    HANDLE small = LoadImageA(Self(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0);
    EXPECT_NE(small, nullptr) << id;
    if (small) DestroyIcon(static_cast<HICON>(small));
  }
}
