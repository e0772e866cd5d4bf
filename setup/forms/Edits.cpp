/*
 * Builds the standard Windows edit controls as TControl children. TEdit adds length limit,
 * read-only and select-all, and reports edits through OnChange. TMemo adds multi-line scrolling
 * and CRLF line breaks.
 */
#include "Edits.h"

TEdit::TEdit(TControl* parent, int left, int top, int width, int height)
    : TEdit(parent, left, top, width, height, ES_AUTOHSCROLL) {}

TEdit::TEdit(TControl* parent, int left, int top, int width, int height, DWORD style)
    : TControl(parent) {
  SetOwnColor(clWindow);
  CreateHandle("Edit", false, WS_VISIBLE | WS_TABSTOP | style, WS_EX_CLIENTEDGE, left, top, width,
               height);
}

// A length of 0 lifts the limit.
void TEdit::SetMaxLength(int length) { SendMessageA(Handle(), EM_LIMITTEXT, WPARAM(length), 0); }

void TEdit::SetReadOnly(bool on) { SendMessageA(Handle(), EM_SETREADONLY, on, 0); }

// A start of 0 with an end of -1 selects the whole text.
void TEdit::SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }

void TEdit::Notify(WORD code) {
  // Of the edit's notifications only EN_CHANGE is passed on, and only when a handler is set.
  if (code == EN_CHANGE && OnChange) OnChange();
}

TMemo::TMemo(TControl* parent, int left, int top, int width, int height)
    : TEdit(parent, left, top, width, height, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL) {}

void TMemo::SetText(const std::string& text) {
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // A line feed gets a carriage return only when it has none before it: "a\nb" becomes "a\r\nb",
    // while "a\r\nb" is left as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
    crlf += text[i];
  }
  TEdit::SetText(crlf);
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without this the dialog keys (Enter, Escape, Tab) would stay in the memo.
  if (msg == WM_GETDLGCODE) return TEdit::WndProc(msg, wParam, lParam) & ~DLGC_WANTALLKEYS;
  return TEdit::WndProc(msg, wParam, lParam);
}
