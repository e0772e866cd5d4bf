/*
 * Creates a notebook whose pages are child controls it owns, each sized to the whole notebook.
 * SetPageIndex shows one page and hides the others, and it ignores an index out of range.
 */
#include "Notebook.h"

TNotebook::TNotebook(TControl* parent, int left, int top, int width, int height, int pageCount)
    : TWinControl(parent, left, top, width, height, "TNotebook") {
  for (int i = 0; i < pageCount; ++i)
    FPages.push_back(std::make_unique<TWinControl>(this, 0, 0, width, height, "TPage"));
  // With zero pages this call returns at once and PageIndex stays -1.
  SetPageIndex(0);
}

void TNotebook::SetPageIndex(int index) {
  if (index < 0 || index >= PageCount()) return;
  FPageIndex = index;
  FPages[size_t(index)]->SetVisible(true);
  for (int i = 0; i < PageCount(); ++i)
    if (i != index) FPages[size_t(i)]->SetVisible(false);
}
