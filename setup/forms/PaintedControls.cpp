/*
 * Implements the self-painting controls. TPaintBox fills its colour and then hands the canvas to
 * OnPaint. TLabel's settings invalidate the label and feed TextFlags, and PaintText draws with
 * those flags. TBevel draws one- or two-pixel lines in the button highlight and shadow colours,
 * swapped between lowered and raised styles.
 */
#include "PaintedControls.h"

void TPaintBox::Paint(TCanvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  if (OnPaint) OnPaint(canvas);
}

TLabel::TLabel(TControl* parent, int left, int top, int width, int height)
    : TGraphicControl(parent, left, top, width, height, "TLabel") {}

void TLabel::SetWordWrap(bool on) {
  FWordWrap = on;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool on) {
  FShowAccelChar = on;
  Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}

void TLabel::SetText(const std::string& text) {
  TControl::SetText(text);
  Invalidate();
}

UINT TLabel::TextFlags() const {
  // This table is indexed by FAlignment, so its order must match TAlignment: left, right, centre.
  static const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  return DT_EXPANDTABS | align[FAlignment] | (FWordWrap ? DT_WORDBREAK : 0) |
         (FShowAccelChar ? 0 : DT_NOPREFIX);
}

void TLabel::Paint(TCanvas& canvas) { PaintText(canvas, Text()); }

void TLabel::PaintText(TCanvas& canvas, const std::string& text) {
  RECT r = ClientRect();
  canvas.FillRect(r, Color());
  canvas.SetFont(Font());
  canvas.SetTransparent(true);
  // A disabled label is drawn twice: first in highlight colour, offset one pixel down and right,
  // then in shadow colour at its place, giving an embossed look.
  if (!Enabled()) {
    RECT shifted = r;
    OffsetRect(&shifted, 1, 1);
    canvas.SetTextColor(clBtnHighlight);
    canvas.DrawText(text, shifted, TextFlags());
    canvas.SetTextColor(clBtnShadow);
  }
  canvas.DrawText(text, r, TextFlags());
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // DLGC_STATIC makes dialog keyboard navigation treat the label as static text.
  if (msg == WM_GETDLGCODE) return DLGC_STATIC;
  return TGraphicControl::WndProc(msg, wParam, lParam);
}

TBevel::TBevel(TControl* parent, int left, int top, int width, int height, TBevelShape shape,
               TBevelStyle style)
    : TGraphicControl(parent, left, top, width, height, "TBevel"), FShape(shape), FStyle(style) {}

void TBevel::Paint(TCanvas& canvas) {
  RECT r = ClientRect();
  canvas.FillRect(r, Color());
  TColor c1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor c2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = r.right, h = r.bottom;
  // Right and bottom edges are exclusive, so the far lines are drawn one pixel in, at rr - 1 and b
  // - 1.
  auto box = [&](int l, int t, int rr, int b, TColor tl, TColor br) {
    canvas.Line(l, t, rr, t, tl);
    canvas.Line(l, t, l, b, tl);
    canvas.Line(rr - 1, t, rr - 1, b, br);
    canvas.Line(l, b - 1, rr, b - 1, br);
  };
  switch (FShape) {
    case bsBox: box(0, 0, w, h, c1, c2); break;
    case bsFrame:
      // Two boxes offset by one pixel form the frame: for w = 10, the first box's vertical lines
      // fall at x = 0 and 8 and the second's at 1 and 9.
      box(0, 0, w - 1, h - 1, c1, c1);
      box(1, 1, w, h, c2, c2);
      break;
    case bsTopLine:
      canvas.Line(0, 0, w, 0, c1);
      canvas.Line(0, 1, w, 1, c2);
      break;
    case bsBottomLine:
      canvas.Line(0, h - 2, w, h - 2, c1);
      canvas.Line(0, h - 1, w, h - 1, c2);
      break;
    case bsLeftLine:
      canvas.Line(0, 0, 0, h, c1);
      canvas.Line(1, 0, 1, h, c2);
      break;
    case bsRightLine:
      canvas.Line(w - 2, 0, w - 2, h, c1);
      canvas.Line(w - 1, 0, w - 1, h, c2);
      break;
  }
}
