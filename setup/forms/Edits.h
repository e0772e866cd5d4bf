#pragma once
// Edit controls: one line, or a memo of many.

#include <functional>
#include <string>

#include "Controls.h"

class TEdit : public TControl {
 public:
  TEdit(TControl* parent, int left, int top, int width, int height);
  void SetMaxLength(int length);  // 0: no limit
  void SetReadOnly(bool on);
  void SelectAll();
  std::function<void()> OnChange;

 protected:
  TEdit(TControl* parent, int left, int top, int width, int height, DWORD style);
  void Notify(WORD code) override;
};

// A multi-line edit with a vertical scroll bar. Enter goes to the default
// button; text with bare line feeds is shown with proper line breaks.
class TMemo : public TEdit {
 public:
  TMemo(TControl* parent, int left, int top, int width, int height);
  void SetText(const std::string& text) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
