#pragma once
// A notebook: pages on top of each other.

#include <memory>
#include <vector>

#include "Controls.h"

// Pages on top of each other; one is shown at a time. Controls are created
// inside Page(i).
class TNotebook : public TWinControl {
 public:
  TNotebook(TControl* parent, int left, int top, int width, int height, int pageCount);
  TWinControl& Page(int index) { return *FPages[size_t(index)]; }
  int PageCount() const { return int(FPages.size()); }
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int index);

 private:
  std::vector<std::unique_ptr<TWinControl>> FPages;
  int FPageIndex = -1;
};
