// Texts in a font wider than the one the pages were laid out for (another
// system's stand-in for the dialog font): a label takes the lines its text
// needs and its neighbours give way, so that no text is cut. Where a text
// fits, nothing moves.
#pragma once
#include <initializer_list>

#include "Controls.h"
#include "PaintedControls.h"

// Grows label downward to its wrapped text; the controls in below move down
// as far, and stretchy (a list or memo among them, or null) gives the height
// back so that the page's foot stays where it was.
void GrowDownToText(TLabel& label, std::initializer_list<TControl*> below, TControl* stretchy);
// Grows label, at the foot of its page, upward to its wrapped text; stretchy
// above it gives the height back.
void GrowUpToText(TLabel& label, TControl& stretchy);
// Widens a check box or radio button to its caption, up to maxWidth.
void WidenToCaption(TControl& button, int maxWidth);
