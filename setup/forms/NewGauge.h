#pragma once
// The progress bar of the install form: a sunken box filled from the left,
// the percentage in the middle in inverted colours where the bar has passed.
#include <cstdint>

#include "Controls.h"

class TNewGauge : public TGraphicControl {
 public:
  static constexpr int DefaultSize = 100;
  TNewGauge(TControl* parent, int left, int top, int width = DefaultSize, int height = DefaultSize);

  int32_t MinValue() const { return FMinValue; }
  int32_t MaxValue() const { return FMaxValue; }
  int32_t Progress() const { return FProgress; }
  bool ShowText() const { return FShowText; }
  TColor ForeColor() const { return FForeColor; }
  TColor BackColor() const { return FBackColor; }
  // Raise EInvalidOperation "Value must be between %d and %d" and change
  // nothing when the minimum would pass the maximum or the other way round.
  void SetMinValue(int32_t value);
  void SetMaxValue(int32_t value);
  // Clamped to MinValue..MaxValue.
  void SetProgress(int32_t value);
  void SetShowText(bool on);
  void SetForeColor(TColor color);
  void SetBackColor(TColor color);

 protected:
  void Paint(TCanvas& canvas) override;

 private:
  void PaintInside(TCanvas& canvas, int width, int height);
  int32_t FMinValue = 0, FMaxValue = 100, FProgress = 0;
  bool FShowText = true;
  TColor FForeColor = clNavy, FBackColor = clWhite;
};
