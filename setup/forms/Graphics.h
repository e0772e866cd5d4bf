// Colours, fonts, bitmaps and the canvas over a device context.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

// 0x00BBGGRR, or a system colour: the high bit set and the index in the low
// byte. A COLORREF with the palette-relative flag passes through unchanged.
using TColor = int;
constexpr TColor SystemColor(int index) { return int(0x80000000u | unsigned(index)); }
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clNavy = 0x800000, clTeal = 0x808000,
                 clBlue = 0xFF0000;
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE), clWindow = SystemColor(COLOR_WINDOW),
                 clWindowText = SystemColor(COLOR_WINDOWTEXT),
                 clHighlight = SystemColor(COLOR_HIGHLIGHT),
                 clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT),
                 clBtnShadow = SystemColor(COLOR_BTNSHADOW),
                 clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT),
                 clGrayText = SystemColor(COLOR_GRAYTEXT);
COLORREF ColorToRGB(TColor color);
// One shared solid brush per colour, alive for the whole run.
HBRUSH BrushOf(TColor color);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
struct TFontSpec {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels
  int Style = 0;     // TFontStyle bits
  TColor Color = clWindowText;
  bool operator==(const TFontSpec& o) const {
    return Name == o.Name && Height == o.Height && Style == o.Style && Color == o.Color;
  }
};
// A font of a size in points on the screen.
TFontSpec FontOfPoints(const std::string& name, int points, int style);
int ScreenPixelsPerInch();
// One shared font handle per name, height and style, alive for the whole run.
HFONT FontHandle(const TFontSpec& font);
// The size DrawText needs for text in font, at most width wide when format
// holds DT_WORDBREAK.
SIZE MeasureText(const TFontSpec& font, const std::string& text, int width, UINT format);

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();
  // Loads the bitmap resource of that name from the program; false if absent.
  bool LoadFromResourceName(const char* name);
  // Loads a Windows bitmap file's bytes, checked beforehand
  // (BitmapFileProblem); false if the system refuses it.
  bool LoadFromBitmapFile(const std::string& bytes);
  // The colour of a pixel; CLR_INVALID outside the picture.
  COLORREF Pixel(int x, int y) const;
  // Makes this a copy of source with every pixel of colour from painted to:
  // pictures whose key colour stands for the background behind them.
  void AssignReplacing(const TBitmap& source, COLORREF from, COLORREF to);
  HBITMAP Handle() const { return FHandle; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

 private:
  void Assign(HBITMAP handle, int width, int height);

  HBITMAP FHandle = nullptr;
  int FWidth = 0, FHeight = 0;
};

// Draws on a device context it does not own; selects what it is given and
// puts the context's own objects back when it goes.
class TCanvas {
 public:
  explicit TCanvas(HDC dc);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas();
  HDC Handle() const { return FDC; }

  void SetFont(const TFontSpec& font);  // also sets the text colour
  void SetTextColor(TColor color);
  void SetTransparent(bool transparent);
  void SetBrushColor(TColor color) { FBrushColor = color; }
  TColor BrushColor() const { return FBrushColor; }
  void SelectPalette(HPALETTE palette, bool background);

  void FillRect(const RECT& r);  // with the brush colour
  void FillRect(const RECT& r, TColor color);
  void FrameRect(const RECT& r, TColor color);
  void Line(int x1, int y1, int x2, int y2, TColor color);
  void TextOut(int x, int y, const std::string& text);
  // DrawTextA on r with the current font; returns the text height.
  int DrawText(const std::string& text, RECT& r, UINT format);
  SIZE TextExtent(const std::string& text);
  void Draw(int x, int y, const TBitmap& bitmap);
  // Clips every later drawing to r until the canvas goes.
  void ClipTo(const RECT& r);
  // Clips to r alone, replacing the clip set before: it may widen it again.
  void SetClipRect(const RECT& r);
  // A 3-D border round r (DrawEdge: edge BDR_/EDGE_ bits, flags BF_ bits).
  void DrawEdge(const RECT& r, UINT edge, UINT flags);

 private:
  HDC FDC;
  int FSaved;
  TColor FBrushColor = clWhite;
};

// An off-screen bitmap of width x height compatible with a device context,
// with a canvas on it: paint it whole, then copy it out without flicker.
class TBitmapCanvas {
 public:
  TBitmapCanvas(HDC compatibleWith, int width, int height);
  TBitmapCanvas(const TBitmapCanvas&) = delete;
  TBitmapCanvas& operator=(const TBitmapCanvas&) = delete;
  ~TBitmapCanvas();
  TCanvas& Canvas() { return *FCanvas; }
  // Copies the whole bitmap to dest with its top left corner at (x, y).
  void CopyTo(TCanvas& dest, int x, int y);

 private:
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOldBitmap;
  int FWidth, FHeight;
  std::unique_ptr<TCanvas> FCanvas;
};
