/*
 * Adjusts layouts so texts are not cut. A label that is too short for its word-wrapped text is
 * grown down or up by exactly the missing height, and the neighbouring controls give way. A button
 * is widened to its single-line caption plus its mark.
 */
#include "TextFit.h"

#include "PaintedControls.h"

#include <algorithm>

namespace {

// The check mark or radio circle and the gap before the caption.
const int ButtonMarkWidth = 20;

// How many pixels label lacks for its text at its width.
int MissingHeight(const TLabel& label) {
  // The text is always measured with word breaks at the label's width, whatever the label's own
  // WordWrap setting is.
  SIZE need = MeasureText(label.Font(), label.Text(), label.Width(),
                          DT_WORDBREAK | DT_EXPANDTABS | (label.ShowAccelChar() ? 0 : DT_NOPREFIX));
  return std::max(0, int(need.cy) - label.Height());
}

}  // namespace

void GrowDownToText(TLabel& label, std::initializer_list<TControl*> below, TControl* stretchy) {
  int extra = MissingHeight(label);
  if (extra == 0) return;
  label.SetBounds(label.Left(), label.Top(), label.Width(), label.Height() + extra);
  for (TControl* c : below) {
    // The stretchy control moves down and shrinks by the same amount, so its bottom edge stays in
    // place.
    int shrink = c == stretchy ? extra : 0;
    c->SetBounds(c->Left(), c->Top() + extra, c->Width(), c->Height() - shrink);
  }
}

void GrowUpToText(TLabel& label, TControl& stretchy) {
  int extra = MissingHeight(label);
  if (extra == 0) return;
  // The label's top moves up by the extra height, so its bottom edge stays put.
  label.SetBounds(label.Left(), label.Top() - extra, label.Width(), label.Height() + extra);
  stretchy.SetBounds(stretchy.Left(), stretchy.Top(), stretchy.Width(), stretchy.Height() - extra);
}

void WidenToCaption(TControl& button, int maxWidth) {
  // A button is only widened, never narrowed. The width is capped at maxWidth, even when the
  // caption still does not fit.
  int need = int(MeasureText(button.Font(), button.Text(), 0, DT_SINGLELINE).cx) + ButtonMarkWidth;
  if (need > button.Width())
    button.SetBounds(button.Left(), button.Top(), std::min(need, maxWidth), button.Height());
}
