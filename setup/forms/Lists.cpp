/*
 * Drives list boxes and combo boxes through one set of methods by sending the message codes in a
 * Messages table: each subclass passes kListBoxMessages or kComboBoxMessages, which are static and
 * outlive the reference FMsg keeps. The DRAWITEMSTRUCT overload of DrawItem prepares selection
 * colours and the font on a canvas, then calls the virtual DrawItem or OnDrawItem. The Notify
 * overrides map notification codes to the OnClick, OnChange and OnDblClick callbacks.
 */
#include "Lists.h"

TListControl::TListControl(TControl* parent, const Messages& messages)
    : TControl(parent), FMsg(messages) {
  SetOwnColor(clWindow);
}

int TListControl::Count() const { return int(SendMessageA(Handle(), FMsg.count, 0, 0)); }

std::string TListControl::Item(int index) const {
  LRESULT len = SendMessageA(Handle(), FMsg.getTextLen, WPARAM(index), 0);
  // A bad index returns LB_ERR/CB_ERR (-1), which yields an empty string.
  if (len < 0) return {};
  // One extra byte holds the terminator the control writes; the resize then trims to the count it
  // reports.
  std::string s(size_t(len) + 1, '\0');
  LRESULT got =
      SendMessageA(Handle(), FMsg.getText, WPARAM(index), reinterpret_cast<LPARAM>(&s[0]));
  s.resize(got < 0 ? 0 : size_t(got));
  return s;
}

intptr_t TListControl::ItemData(int index) const {
  return intptr_t(SendMessageA(Handle(), FMsg.getData, WPARAM(index), 0));
}

int TListControl::AddItem(const std::string& text, intptr_t data) {
  int index = int(SendMessageA(Handle(), FMsg.add, 0, reinterpret_cast<LPARAM>(text.c_str())));
  // Data is attached only if the add succeeded. In a sorted list the index need not be Count() -
  // 1.
  if (index >= 0) SendMessageA(Handle(), FMsg.setData, WPARAM(index), LPARAM(data));
  return index;
}

void TListControl::Clear() { SendMessageA(Handle(), FMsg.reset, 0, 0); }

int TListControl::ItemIndex() const { return int(SendMessageA(Handle(), FMsg.getSel, 0, 0)); }

void TListControl::SetItemIndex(int index) {
  SendMessageA(Handle(), FMsg.setSel, WPARAM(index), 0);
}

int TListControl::IndexOf(const std::string& text) const {
  // Linear and case-sensitive, with two messages for each item compared.
  for (int i = 0, n = Count(); i < n; ++i)
    if (Item(i) == text) return i;
  return -1;
}

void TListControl::SetItemHeight(int height) { SendMessageA(Handle(), FMsg.setHeight, 0, height); }

int TListControl::ItemHeight() const { return int(SendMessageA(Handle(), FMsg.getHeight, 0, 0)); }

void TListControl::BeginUpdate() { SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0); }

void TListControl::EndUpdate() {
  SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not repaint by itself, so the control is invalidated.
  Invalidate();
}

void TListControl::DrawItem(TCanvas& canvas, int index, const RECT& rect, UINT state) {
  if (OnDrawItem) {
    OnDrawItem(canvas, index, rect, state);
    return;
  }
  // Fills with the brush colour chosen by the DRAWITEMSTRUCT overload. The text is then drawn
  // transparent over it, indented 2 pixels.
  canvas.FillRect(rect);
  canvas.SetTransparent(true);
  RECT r = rect;
  r.left += 2;
  canvas.DrawText(Item(index), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool TListControl::DrawItem(const DRAWITEMSTRUCT& item) {
  TCanvas canvas(item.hDC);
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  canvas.SetBrushColor(selected ? clHighlight : Color());
  TFontSpec font = Font();
  if (selected) font.Color = clHighlightText;
  canvas.SetFont(font);
  // itemID is -1 when there is no item to draw, for example in an empty list that has focus. Then
  // only the background is filled.
  if (int(item.itemID) >= 0)
    DrawItem(canvas, int(item.itemID), item.rcItem, item.itemState);
  else
    canvas.FillRect(item.rcItem);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
  return true;
}

namespace {
// The order must match the fields of Messages: count, getText, getTextLen, getData, setData, add,
// reset, getSel, setSel, setHeight, getHeight.
const TListControl::Messages kListBoxMessages = {
    LB_GETCOUNT,     LB_GETTEXT,   LB_GETTEXTLEN, LB_GETITEMDATA,   LB_SETITEMDATA,  LB_ADDSTRING,
    LB_RESETCONTENT, LB_GETCURSEL, LB_SETCURSEL,  LB_SETITEMHEIGHT, LB_GETITEMHEIGHT};
const TListControl::Messages kComboBoxMessages = {
    CB_GETCOUNT,     CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETITEMDATA,   CB_SETITEMDATA,  CB_ADDSTRING,
    CB_RESETCONTENT, CB_GETCURSEL, CB_SETCURSEL,    CB_SETITEMHEIGHT, CB_GETITEMHEIGHT};
}  // namespace

TListBox::TListBox(TControl* parent, int left, int top, int width, int height, bool ownerDraw,
                   bool sorted)
    : TListControl(parent, kListBoxMessages) {
  // LBS_NOTIFY is needed for the selection and double-click notifications Notify handles.
  // LBS_NOINTEGRALHEIGHT keeps the exact height given.
  DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  // LBS_HASSTRINGS lets Item and IndexOf still read texts in owner-drawn lists.
  if (ownerDraw) style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
  if (sorted) style |= LBS_SORT;
  CreateHandle("ListBox", false, style, WS_EX_CLIENTEDGE, left, top, width, height);
}

void TListBox::Notify(WORD code) {
  if (code == LBN_SELCHANGE && OnClick) OnClick();
  if (code == LBN_DBLCLK) DblClick();
}

void TListBox::DblClick() {
  if (OnDblClick) OnDblClick();
}

TComboBox::TComboBox(TControl* parent, int left, int top, int width, int height, TComboStyle style)
    : TListControl(parent, kComboBoxMessages) {
  // Indexed by TComboStyle, so the entries must stay in the enum's order.
  static const DWORD styles[] = {CBS_DROPDOWN | CBS_AUTOHSCROLL, CBS_DROPDOWNLIST,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS};
  CreateHandle("ComboBox", false, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | styles[style], 0, left,
               top, width, height + 8 * 16);
  // wParam -1 sets the selection field rather than the list items. Height 21 gives a field of 15.
  if (style == csOwnerDrawFixed) SendMessageA(Handle(), CB_SETITEMHEIGHT, WPARAM(-1), height - 6);
}

void TComboBox::Notify(WORD code) {
  // A selection change fires OnClick (through Click) and then OnChange. Typing in the edit field
  // fires OnChange only.
  if (code == CBN_SELCHANGE) {
    Click();
    if (OnChange) OnChange();
  } else if (code == CBN_EDITCHANGE && OnChange) {
    OnChange();
  }
}

void TComboBox::Click() {
  if (OnClick) OnClick();
}
