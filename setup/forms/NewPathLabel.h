#pragma once
// The label of the install form that shows the file being installed: a path
// too wide for the label loses its leading directories to "...".
#include <string>

#include "Controls.h"
#include "PaintedControls.h"

class TNewPathLabel : public TLabel {
 public:
  TNewPathLabel(TControl* parent, int left, int top, int width, int height);

 protected:
  void Paint(TCanvas& canvas) override;
};

// path shortened to width pixels in the canvas's current font.
std::string MinimizePath(const std::string& path, TCanvas& canvas, int width);
