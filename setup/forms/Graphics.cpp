/*
 * Turns TColor values into GDI colours and keeps one cached brush per colour and one font handle
 * per face, height and style, never freed. TBitmap owns a single HBITMAP: the loaders, Assign and
 * AssignReplacing each hand it a new handle and delete the old one. TCanvas draws on a context it
 * does not own, using SaveDC at construction and RestoreDC at destruction so anything selected
 * meanwhile is deselected. TBitmapCanvas builds a memory context and bitmap, puts a TCanvas on it,
 * and tears the canvas down before the context and bitmap.
 */
#include "Graphics.h"

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "Handles.h"
#include "SetupErrors.h"

COLORREF ColorToRGB(TColor color) {
  // A negative value has the high bit set, so the low byte is a system colour index: clBtnFace
  // resolves to GetSysColor(COLOR_BTNFACE). Palette-relative values stay positive and fall
  // through.
  if (color < 0) return GetSysColor(color & 0xFF);
  return COLORREF(color);
}

HBRUSH BrushOf(TColor color) {
  // Keyed by the resolved RGB, so a system colour and a plain colour of equal value share one
  // brush.
  static std::map<COLORREF, HBRUSH> brushes;
  COLORREF rgb = ColorToRGB(color);
  HBRUSH& b = brushes[rgb];
  if (!b) b = CreateSolidBrush(rgb);
  return b;
}

int ScreenPixelsPerInch() {
  TWindowDC screen;
  int ppi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
  return ppi;
}

TFontSpec FontOfPoints(const std::string& name, int points, int style) {
  TFontSpec f;
  f.Name = name;
  // Negative height asks for character height. 8 points at 96 ppi gives -MulDiv(8, 96, 72) = -11,
  // since MulDiv rounds 10.67 up.
  f.Height = -MulDiv(points, ScreenPixelsPerInch(), 72);
  f.Style = style;
  return f;
}

HFONT FontHandle(const TFontSpec& font) {
  // Colour is left out of the key because it is set on the context, not in the font.
  static std::map<std::tuple<std::string, int, int>, HFONT> fonts;
  HFONT& f = fonts[std::make_tuple(font.Name, font.Height, font.Style)];
  if (!f) {
    LOGFONTA lf = {};
    lf.lfHeight = font.Height;
    lf.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.Style & fsItalic) != 0;
    lf.lfUnderline = (font.Style & fsUnderline) != 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    // lstrcpynA keeps at most LF_FACESIZE - 1 characters plus the terminator.
    lstrcpynA(lf.lfFaceName, font.Name.c_str(), LF_FACESIZE);
    f = CreateFontIndirectA(&lf);
  }
  return f;
}

TBitmap::~TBitmap() {
  if (FHandle) DeleteObject(FHandle);
}

bool TBitmap::LoadFromResourceName(const char* name) {
  HBITMAP b = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!b) return false;
  BITMAP info = {};
  // The bitmap's size is not known until its handle is read back.
  GetObjectA(b, sizeof info, &info);
  Assign(b, info.bmWidth, info.bmHeight);
  return true;
}

bool TBitmap::LoadFromBitmapFile(const std::string& bytes) {
  BITMAPFILEHEADER file;
  std::memcpy(&file, bytes.data(), sizeof file);
  // The header and colours, copied to memory aligned for BITMAPINFO.
  const size_t infoSize = file.bfOffBits - sizeof file;
  std::vector<DWORD> info((infoSize + sizeof(DWORD) - 1) / sizeof(DWORD));
  std::memcpy(info.data(), bytes.data() + sizeof file, infoSize);
  const BITMAPINFO* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
  void* pixels = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, bitmapInfo, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!b) return false;
  const BITMAPINFOHEADER& h = bitmapInfo->bmiHeader;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes.
  const size_t stride = (size_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  // A negative biHeight marks a top-down picture, so the row count is taken as its absolute value.
  std::memcpy(pixels, bytes.data() + file.bfOffBits, stride * size_t(height));
  Assign(b, h.biWidth, height);
  return true;
}

void TBitmap::Assign(HBITMAP handle, int width, int height) {
  // Takes ownership of handle; the previous bitmap is deleted here.
  if (FHandle) DeleteObject(FHandle);
  FHandle = handle;
  FWidth = width;
  FHeight = height;
}

namespace {
// A 32-bit top-down header of a width x height picture.
BITMAPINFO TrueColourInfo(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top, so pixel (x, y) sits at index y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

COLORREF RGBOfQuad(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }
}  // namespace

COLORREF TBitmap::Pixel(int x, int y) const {
  // Out-of-range requests, and a bitmap with no handle, return before any GDI call.
  if (!FHandle || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return CLR_INVALID;
  BITMAPINFO info = TrueColourInfo(FWidth, FHeight);
  std::vector<RGBQUAD> px(size_t(FWidth) * size_t(FHeight));
  TWindowDC screenDC;
  HDC screen = screenDC.Get();
  // Each call converts the whole picture to 32-bit pixels just to read one of them.
  GetDIBits(screen, FHandle, 0, UINT(FHeight), px.data(), &info, DIB_RGB_COLORS);
  return RGBOfQuad(px[size_t(y) * size_t(FWidth) + size_t(x)]);
}

void TBitmap::AssignReplacing(const TBitmap& source, COLORREF from, COLORREF to) {
  int w = source.Width(), h = source.Height();
  BITMAPINFO info = TrueColourInfo(w, h);
  void* bits = nullptr;
  TWindowDC screenDC;
  HDC screen = screenDC.Get();
  HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (copy) {
    auto* px = static_cast<RGBQUAD*>(bits);
    GetDIBits(screen, source.Handle(), 0, UINT(h), px, &info, DIB_RGB_COLORS);
    // RGBQUAD stores blue, green, red in that order. The comparison below ignores the reserved
    // byte.
    RGBQUAD into = {GetBValue(to), GetGValue(to), GetRValue(to), 0};
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i)
      if (RGBOfQuad(px[i]) == from) px[i] = into;
  }
  // Creation failure throws before Assign, so this bitmap stays as it was.
  if (!copy) throw EOutOfMemory();
  Assign(copy, w, h);
}

SIZE MeasureText(const TFontSpec& font, const std::string& text, int width, UINT format) {
  TWindowDC screenDC;
  HDC screen = screenDC.Get();
  RECT r = {0, 0, width, 0};
  {
    TCanvas canvas(screen);
    canvas.SetFont(font);
    canvas.DrawText(text, r, format | DT_CALCRECT);
  }
  return {r.right - r.left, r.bottom - r.top};
}

// SaveDC's level is kept so the destructor can unwind everything selected through this canvas.
TCanvas::TCanvas(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}

TCanvas::~TCanvas() { RestoreDC(FDC, FSaved); }

void TCanvas::SetFont(const TFontSpec& font) {
  SelectObject(FDC, FontHandle(font));
  SetTextColor(font.Color);
}

void TCanvas::SetTextColor(TColor color) { ::SetTextColor(FDC, ColorToRGB(color)); }

void TCanvas::SetTransparent(bool transparent) {
  SetBkMode(FDC, transparent ? TRANSPARENT : OPAQUE);
}

void TCanvas::SelectPalette(HPALETTE palette, bool background) {
  ::SelectPalette(FDC, palette, background);
  RealizePalette(FDC);
}

void TCanvas::FillRect(const RECT& r) { FillRect(r, FBrushColor); }

void TCanvas::FillRect(const RECT& r, TColor color) {
  // Palette-relative colours need a brush of their own, not a shared one.
  if (color >= 0 && (color & 0xFF000000)) {
    // A temporary brush, separate from BrushOf's cache.
    TGdiObject brush(CreateSolidBrush(COLORREF(color)));
    ::FillRect(FDC, &r, HBRUSH(brush.Get()));
  } else {
    ::FillRect(FDC, &r, BrushOf(color));
  }
}

void TCanvas::FrameRect(const RECT& r, TColor color) { ::FrameRect(FDC, &r, BrushOf(color)); }

void TCanvas::Line(int x1, int y1, int x2, int y2, TColor color) {
  TGdiObject pen(CreatePen(PS_SOLID, 1, ColorToRGB(color)));
  HGDIOBJ old = SelectObject(FDC, pen.Get());
  MoveToEx(FDC, x1, y1, nullptr);
  LineTo(FDC, x2, y2);
  // The old pen goes back before the pen object is released, since GDI objects must not be deleted
  // while selected.
  SelectObject(FDC, old);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  ::TextOutA(FDC, x, y, text.data(), int(text.size()));
}

int TCanvas::DrawText(const std::string& text, RECT& r, UINT format) {
  return ::DrawTextA(FDC, text.data(), int(text.size()), &r, format);
}

SIZE TCanvas::TextExtent(const std::string& text) {
  SIZE s = {};
  GetTextExtentPoint32A(FDC, text.data(), int(text.size()), &s);
  return s;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (!bitmap.Handle()) return;
  // The bitmap is selected into a compatible memory context so BitBlt can copy from it. The
  // original object is reselected afterwards.
  TMemoryDC mem(CreateCompatibleDC(FDC));
  HGDIOBJ old = SelectObject(mem.Get(), bitmap.Handle());
  BitBlt(FDC, x, y, bitmap.Width(), bitmap.Height(), mem.Get(), 0, 0, SRCCOPY);
  SelectObject(mem.Get(), old);
}

// Intersects with the current clip, so it can only narrow it.
void TCanvas::ClipTo(const RECT& r) { IntersectClipRect(FDC, r.left, r.top, r.right, r.bottom); }

void TCanvas::SetClipRect(const RECT& r) {
  // SelectClipRgn copies the region, so the region object is no longer needed after the call.
  TGdiObject region(CreateRectRgnIndirect(&r));
  SelectClipRgn(FDC, HRGN(region.Get()));
}

void TCanvas::DrawEdge(const RECT& r, UINT edge, UINT flags) {
  // ::DrawEdge may change the rectangle it gets, so it works on a copy and r stays const.
  RECT box = r;
  ::DrawEdge(FDC, &box, edge, flags);
}

// The initialisers depend on the fields being declared in this order: FDC, FBitmap, FOldBitmap and
// then FCanvas over FDC.
TBitmapCanvas::TBitmapCanvas(HDC compatibleWith, int width, int height)
    : FDC(CreateCompatibleDC(compatibleWith)),
      FBitmap(CreateCompatibleBitmap(compatibleWith, width, height)),
      FOldBitmap(SelectObject(FDC, FBitmap)),
      FWidth(width),
      FHeight(height),
      FCanvas(std::make_unique<TCanvas>(FDC)) {}

TBitmapCanvas::~TBitmapCanvas() {
  // The bitmap is then deselected before it is deleted, and the context is deleted last.
  FCanvas.reset();  // gives the context its own objects back first
  SelectObject(FDC, FOldBitmap);
  DeleteObject(FBitmap);
  DeleteDC(FDC);
}

void TBitmapCanvas::CopyTo(TCanvas& dest, int x, int y) {
  BitBlt(dest.Handle(), x, y, FWidth, FHeight, FDC, 0, 0, SRCCOPY);
}
