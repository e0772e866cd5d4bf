// Controls: one C++ object per window. Each object creates its window in its
// constructor, inside a parent control or form, at pixel positions of the
// parent's client area, and destroys it in its destructor. Messages reach the
// object's WndProc; notifications a parent receives (WM_COMMAND, WM_DRAWITEM,
// WM_CTLCOLOR...) are handed back to the control they came from.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Graphics.h"

class TCustomForm;

class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  HWND Handle() const { return FHandle; }
  TControl* Parent() const { return FParent; }
  TCustomForm* Form() const;  // the form the control lies on; a form is its own
  int Id() const { return FId; }
  static TControl* FromHandle(HWND window);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  RECT ClientRect() const;

  bool Visible() const;
  virtual void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Visible and enabled together with all its parents.
  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  std::string Text() const;
  virtual void SetText(const std::string& text);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& text) { SetText(text); }

  const TFontSpec& Font() const { return FFont; }
  // A control follows its parent's font until it is given one of its own.
  void SetFont(const TFontSpec& font);
  TColor Color() const;
  // A control shows its parent's colour until it is given one of its own.
  void SetColor(TColor color);

  void Invalidate();
  void Update();
  void Repaint();  // invalidate and paint at once

  const std::vector<TControl*>& Controls() const { return FChildren; }

 protected:
  explicit TControl(TControl* parent);
  // Makes the window: of our own class className (registered on first use),
  // or of a system control class that is then subclassed. A control without
  // a parent is a top-level window owned by owner.
  void CreateHandle(const char* className, bool ownClass, DWORD style, DWORD exStyle, int left,
                    int top, int width, int height, HWND owner = nullptr);
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);
  // A WM_COMMAND notification about this control.
  virtual void Notify(WORD code) {}
  virtual bool DrawItem(const DRAWITEMSTRUCT& item) { return false; }
  virtual void MeasureItem(MEASUREITEMSTRUCT& item) {}
  virtual HBRUSH CtlColor(HDC dc);
  // Called after the control's font has changed.
  virtual void FontChanged() {}
  // Called after the control's colour or the system colours have changed.
  virtual void ColorChanged() {}
  // Paints the window's invalid part between BeginPaint and EndPaint.
  void PaintWith(const std::function<void(TCanvas&)>& paint);
  void SetOwnColor(TColor color) {
    FColor = color;
    FParentColor = false;
  }

 private:
  friend LRESULT CALLBACK ControlWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK SubclassWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend class TWinControl;
  friend class TForm;
  void ParentFontChanged(const TFontSpec& font);
  void DetachWindow();

  HWND FHandle = nullptr;
  WNDPROC FSystemProc = nullptr;  // the system class's procedure we replaced
  TControl* FParent;
  std::vector<TControl*> FChildren;
  int FId = 0;
  TFontSpec FFont;
  bool FParentFont = true;
  TColor FColor = clBtnFace;
  bool FParentColor = true;
};

// A window of our own class that can hold controls: forms, notebook pages,
// panels. Hands notifications back to their controls.
class TWinControl : public TControl {
 public:
  TWinControl(TControl* parent, int left, int top, int width, int height,
              const char* className = "TPanel");

 protected:
  explicit TWinControl(TControl* parent) : TControl(parent) {}
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// A window of our own class painted by Paint; holds no controls.
class TGraphicControl : public TControl {
 public:
  TGraphicControl(TControl* parent, int left, int top, int width, int height,
                  const char* className = "TGraphicControl");

 protected:
  virtual void Paint(TCanvas& canvas) = 0;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT,
                       mrRetry = IDRETRY, mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO;

// Base of the button-class controls: push buttons, check boxes, radio buttons.
class TButtonControl : public TControl {
 public:
  std::function<void()> OnClick;
  // Does what a click does: the button's own action, then OnClick.
  virtual void Click();

 protected:
  TButtonControl(TControl* parent, int left, int top, int width, int height,
                 const std::string& caption, DWORD style);
  void Notify(WORD code) override;
  bool CheckMark() const;
  // Sets the check mark; false when it was so already.
  bool SetCheckMark(bool on);
};

// A push button. Default: Enter presses it; Cancel: Escape presses it;
// a ModalResult ends a modal form with that result.
class TButton : public TButtonControl {
 public:
  TButton(TControl* parent, int left, int top, int width, int height,
          const std::string& caption = "");
  ~TButton() override;
  void SetDefault(bool on);
  void SetCancel(bool on);
  bool Default() const { return FDefault; }
  bool Cancel() const { return FCancel; }
  TModalResult ModalResult = mrNone;
  void Click() override;
  // Shows the thick default frame or not (the form moves it with the focus).
  void ShowAsDefault(bool on);

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool FDefault = false;
  bool FCancel = false;
};

class TCheckBox : public TButtonControl {
 public:
  TCheckBox(TControl* parent, int left, int top, int width, int height,
            const std::string& caption = "");
  bool Checked() const { return CheckMark(); }
  // A change of state counts as a click, as the user's would.
  void SetChecked(bool on);
  void Click() override {
    if (OnClick) OnClick();
  }
};

// Radio buttons exclude each other among the controls of one parent.
class TRadioButton : public TButtonControl {
 public:
  TRadioButton(TControl* parent, int left, int top, int width, int height,
               const std::string& caption = "");
  bool Checked() const { return CheckMark(); }
  void SetChecked(bool on);
  void Click() override;
};

// Errors thrown by an event handler inside a window procedure go here; they
// must not cross the system's frames. None set: they are dropped.
void SetWindowExceptionHandler(std::function<void(const std::exception&)> handler);

// What a form keeps for its controls: their ids, the buttons Enter and Escape
// press, the control focused last and the result that ends a modal form.
class TCustomForm : public TWinControl {
 public:
  // The button that Enter or Escape presses (set by TButton).
  void SetDefaultButton(TButton* button, bool on);
  void SetCancelButton(TButton* button, bool on);
  TControl* ControlById(int id) const;
  int NextControlId() { return FNextId++; }
  void RegisterControl(TControl* control);
  void UnregisterControl(TControl* control);
  // Whether the form has controls that take the keyboard.
  bool HasDialogKeys() const;
  // The control that gets the focus when the form is next activated.
  void SetActiveControl(HWND control) { FLastFocus = control; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult result) { FModalResult = result; }

 protected:
  TCustomForm() : TWinControl(nullptr) {}
  const std::vector<TControl*>& RegisteredControls() const { return FRegistered; }
  TButton* DefaultButton() const { return FDefaultButton; }
  TButton* CancelButton() const { return FCancelButton; }
  HWND ActiveControl() const { return FLastFocus; }
  // The focused push button looks like the default one; elsewhere the
  // default button does.
  void ShowDefaultFrame(HWND focus);

 private:
  HWND FLastFocus = nullptr;
  TButton* FDefaultButton = nullptr;
  TButton* FCancelButton = nullptr;
  std::vector<TControl*> FRegistered;
  int FNextId = 100;
  TModalResult FModalResult = mrNone;
};
