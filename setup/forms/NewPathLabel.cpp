/*
 * Paints a label's text as a path shortened to the label's width. The text is measured with
 * TextExtent in the font that Paint selects into the canvas just before.
 */
#include "NewPathLabel.h"

#include "MinimizePath.h"
#include "PaintedControls.h"

TNewPathLabel::TNewPathLabel(TControl* parent, int left, int top, int width, int height)
    : TLabel(parent, left, top, width, height) {
  // Accelerator prefixes are turned off so an "&" in a path is drawn as itself.
  SetShowAccelChar(false);
}

void TNewPathLabel::Paint(TCanvas& canvas) {
  canvas.SetFont(Font());
  PaintText(canvas, MinimizePath(Text(), canvas, Width()));
}

std::string MinimizePath(const std::string& path, TCanvas& canvas, int width) {
  return MinimizePathWith(path, width,
                          [&](const std::string& text) { return int(canvas.TextExtent(text).cx); });
}
