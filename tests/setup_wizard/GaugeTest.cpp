// The progress gauge and the path label on screen: the percentage in two
// colours split at the bar's edge, the setters' range errors, and the path
// shortened to the label's width.
#include <gtest/gtest.h>

#include "Border3D.h"
#include "Forms.h"
#include "GuiDriver.h"
#include "MinimizePath.h"
#include "NewGauge.h"
#include "NewPathLabel.h"
#include "PaintedControls.h"

using namespace guidrv;

namespace {

TApplication& App() {
  static TApplication app;
  return app;
}

class THost : public TForm {
 public:
  THost() : TForm("TGaugeHost") {
    SetBorderStyle(bsDialog);
    SetClientSize(320, 120);
    SetColor(clWhite);
    TFontSpec bold;
    bold.Color = clBlack;
    bold.Style = fsBold;
    Gauge.SetFont(bold);
    Show();
  }
  TNewGauge Gauge{this, 8, 8, 297, 21};
};

// The control's pixels as its WM_PAINT leaves them, after whatever else
// waited to be painted.
Capture Paint(TControl& c) {
  App().ProcessMessages();
  c.Repaint();
  Capture cap;
  EXPECT_TRUE(CapturePainted(c.Handle(), cap));
  return cap;
}

const COLORREF kNavy = RGB(0, 0, 128), kWhite = RGB(255, 255, 255);
const int kFrame = 2;

// Text ink inside the frame: pixels other than the background they lie on
// (navy left of the bar's edge x, white from it on), counted on each side.
struct Ink {
  int overBar = 0, overRest = 0;
};
Ink InkOf(const Capture& cap, int x) {
  Ink ink;
  for (int y = kFrame; y < cap.height - kFrame; ++y)
    for (int i = kFrame; i < cap.width - kFrame; ++i) {
      COLORREF c = cap.At(i, y);
      if (i < x && c != kNavy) ++ink.overBar;
      if (i >= x && c != kWhite) ++ink.overRest;
    }
  return ink;
}

}  // namespace

TEST(NewGauge, TextInTwoColoursSplitAtTheBarsEdge) {
  App();
  THost host;
  const int inside = 297 - 2 * kFrame;
  struct Case {
    int progress, filled;
  } cases[] = {{0, 0}, {50, (inside + 1) / 2}, {100, inside}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    host.Gauge.SetProgress(c.progress);
    Capture cap = Paint(host.Gauge);
    ASSERT_EQ(cap.width, 297);
    int edge = kFrame + c.filled;
    // The top row inside holds no text: bar colour up to the edge, then white.
    for (int x = kFrame; x < cap.width - kFrame; ++x)
      ASSERT_EQ(cap.At(x, kFrame), x < edge ? kNavy : kWhite) << x;
    // The text shows on either side of the edge; at 50 % the edge cuts it.
    Ink ink = InkOf(cap, edge);
    EXPECT_EQ(ink.overBar > 10, c.filled > 0);
    EXPECT_EQ(ink.overRest > 10, c.filled < inside);
    if (c.progress == 50) {
      Ink left = InkOf(cap, edge - 10), right = InkOf(cap, edge + 10);
      EXPECT_GT(ink.overBar, left.overBar);    // ink just left of the edge
      EXPECT_GT(ink.overRest, right.overRest);  // and just right of it
    }
    // The frame is not painted over.
    EXPECT_NE(cap.At(0, 0), kNavy);
    EXPECT_NE(cap.At(0, 0), kWhite);
  }
}

TEST(NewGauge, RangeSettersRefuseAndProgressIsClamped) {
  App();
  THost host;
  TNewGauge& g = host.Gauge;
  try {
    g.SetMinValue(101);
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Value must be between -2147483647 and 99");
  }
  try {
    g.SetMaxValue(-1);
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Value must be between 1 and 2147483647");
  }
  EXPECT_EQ(g.MinValue(), 0);
  EXPECT_EQ(g.MaxValue(), 100);
  g.SetProgress(500);
  EXPECT_EQ(g.Progress(), 100);
  g.SetMaxValue(40);
  EXPECT_EQ(g.Progress(), 40);
  g.SetProgress(-3);
  EXPECT_EQ(g.Progress(), 0);
  g.SetMinValue(10);
  EXPECT_EQ(g.Progress(), 10);
}

TEST(NewGauge, EqualBoundsShowZeroPercentAndAnEmptyBar) {
  App();
  THost host;
  host.Gauge.SetMaxValue(0);
  Capture cap = Paint(host.Gauge);
  EXPECT_GT(InkOf(cap, kFrame).overRest, 10);  // "0 %"
  EXPECT_EQ(cap.At(kFrame, kFrame), kWhite);
}

TEST(NewGauge, TooSmallForItsInsideDrawsOnlyTheFrame) {
  App();
  THost host;
  TNewGauge small(&host, 8, 60, 40, 4);
  small.SetForeColor(RGB(255, 0, 0));
  small.SetBackColor(RGB(0, 255, 0));
  small.SetProgress(50);
  Capture cap = Paint(small);
  for (COLORREF c : cap.pixels) {
    EXPECT_NE(c, RGB(255, 0, 0));
    EXPECT_NE(c, RGB(0, 255, 0));
  }
}

TEST(DrawBorder3D, EachStyleItsWidthAndLight) {
  App();
  THost host;
  const COLORREF fill = RGB(0, 160, 0);
  struct Style {
    int style, width;
    bool raised;
  } styles[] = {{b3Raised, 2, true},      {b3Sunken, 2, false},      {b3RaisedSoft, 2, true},
                {b3SunkenSoft, 2, false}, {b3RaisedInner, 1, true}, {b3SunkenOuter, 1, false}};
  auto light = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  for (const Style& st : styles) {
    SCOPED_TRACE(st.style);
    TPaintBox box(&host, 8, 40, 40, 30);
    box.SetColor(fill);
    box.OnPaint = [&](TCanvas& canvas) { DrawBorder3D(canvas, box.ClientRect(), st.style); };
    Capture cap = Paint(box);
    const int w = cap.width, h = cap.height;
    EXPECT_EQ(cap.At(st.width, st.width), fill);
    EXPECT_EQ(cap.At(w - 1 - st.width, h - 1 - st.width), fill);
    EXPECT_NE(cap.At(st.width - 1, st.width - 1), fill);
    EXPECT_NE(cap.At(w - st.width, h - st.width), fill);
    EXPECT_EQ(light(cap.At(0, h / 2)) > light(cap.At(w - 1, h / 2)), st.raised);
    EXPECT_EQ(light(cap.At(w / 2, 0)) > light(cap.At(w / 2, h - 1)), st.raised);
  }
}

TEST(NewPathLabel, ShowsThePathShortenedToItsWidth) {
  App();
  THost host;
  const std::string path = "C:\\Programme\\Beispiel\\Daten\\Unterordner\\datei.txt";
  TNewPathLabel label(&host, 8, 40, 150, 16);
  TLabel expected(&host, 8, 70, 150, 16);
  label.SetCaption(path);
  HDC dc = GetDC(label.Handle());
  std::string shortened;
  {
    TCanvas canvas(dc);
    canvas.SetFont(label.Font());
    shortened = MinimizePath(path, canvas, 150);
    EXPECT_LE(canvas.TextExtent(shortened).cx, 150);
    EXPECT_GT(canvas.TextExtent(path).cx, 150);
  }
  ReleaseDC(label.Handle(), dc);
  EXPECT_EQ(shortened.substr(0, 7), "C:\\...\\");
  expected.SetCaption(shortened);
  EXPECT_EQ(Paint(label).pixels, Paint(expected).pixels);

  label.SetEnabled(false);
  Capture embossed = Paint(label);
  int highlight = 0, shadow = 0;
  for (COLORREF c : embossed.pixels) {
    highlight += c == ColorToRGB(clBtnHighlight);
    shadow += c == ColorToRGB(clBtnShadow);
  }
  EXPECT_GT(highlight, 10);
  EXPECT_GT(shadow, 10);
}
