#pragma once
// Controls that paint themselves: paint box, label and bevel.

#include <functional>
#include <string>

#include "Controls.h"

class TPaintBox : public TGraphicControl {
 public:
  TPaintBox(TControl* parent, int left, int top, int width, int height)
      : TGraphicControl(parent, left, top, width, height, "TPaintBox") {}
  // Called on every paint, after the box is filled with its colour.
  std::function<void(TCanvas&)> OnPaint;

 protected:
  void Paint(TCanvas& canvas) override;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A text drawn with DrawText; by default word-wrapped off, "&" a prefix.
class TLabel : public TGraphicControl {
 public:
  TLabel(TControl* parent, int left, int top, int width, int height);
  void SetWordWrap(bool on);
  void SetShowAccelChar(bool on);
  void SetAlignment(TAlignment alignment);
  bool WordWrap() const { return FWordWrap; }
  bool ShowAccelChar() const { return FShowAccelChar; }
  TAlignment Alignment() const { return FAlignment; }
  void SetText(const std::string& text) override;

 protected:
  void Paint(TCanvas& canvas) override;
  // Fills the label with its colour and draws text in its font, embossed
  // when disabled.
  void PaintText(TCanvas& canvas, const std::string& text);
  // DrawText flags of the settings above.
  UINT TextFlags() const;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TAlignment FAlignment = taLeftJustify;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  TBevel(TControl* parent, int left, int top, int width, int height, TBevelShape shape = bsBox,
         TBevelStyle style = bsLowered);

 protected:
  void Paint(TCanvas& canvas) override;

 private:
  TBevelShape FShape;
  TBevelStyle FStyle;
};
