#pragma once
// List and combo boxes.

#include <cstdint>
#include <functional>
#include <string>

#include "Controls.h"

// What list and combo boxes share: items with a text and a number each, and
// owner drawing on a canvas whose brush and font colours already show the
// selection.
class TListControl : public TControl {
 public:
  int Count() const;
  std::string Item(int index) const;
  intptr_t ItemData(int index) const;
  int AddItem(const std::string& text, intptr_t data = 0);
  void Clear();
  int ItemIndex() const;
  void SetItemIndex(int index);
  int IndexOf(const std::string& text) const;  // exact match, or -1
  void SetItemHeight(int height);
  int ItemHeight() const;
  void BeginUpdate();
  void EndUpdate();
  std::function<void()> OnClick;
  std::function<void(TCanvas&, int index, const RECT&, UINT state)> OnDrawItem;

  struct Messages {
    UINT count, getText, getTextLen, getData, setData, add, reset, getSel, setSel, setHeight,
        getHeight;
  };

 protected:
  TListControl(TControl* parent, const Messages& messages);
  // Draws one owner-drawn item; state holds ODS_ bits.
  virtual void DrawItem(TCanvas& canvas, int index, const RECT& rect, UINT state);
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  const Messages& FMsg;
};

class TListBox : public TListControl {
 public:
  TListBox(TControl* parent, int left, int top, int width, int height, bool ownerDraw = false,
           bool sorted = false);
  std::function<void()> OnDblClick;

 protected:
  void Notify(WORD code) override;
  virtual void DblClick();
};

enum TComboStyle { csDropDown, csDropDownList, csOwnerDrawFixed };

class TComboBox : public TListControl {
 public:
  // height: the height of the closed box; the drop-down list gets 8 items.
  TComboBox(TControl* parent, int left, int top, int width, int height,
            TComboStyle style = csDropDownList);
  std::function<void()> OnChange;

 protected:
  void Notify(WORD code) override;
  virtual void Click();
};
