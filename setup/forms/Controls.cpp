/*
 * Binds each TControl to its window through a window property that holds the object pointer, so a
 * window procedure can find the object from a handle. Windows of the program's own classes use
 * ControlWindowProc, which attaches the object at WM_NCCREATE from the create parameter. System
 * controls are subclassed after creation with SubclassWindowProc, and their old procedure is kept
 * for default handling. Both procedures run the object's WndProc inside SafeWndProc, so exceptions
 * stop there. Parents route notifications back to the control they came from, by handle or by id,
 * and the root form keeps a registry of controls for ids, the default and cancel buttons and the
 * last focus.
 */
#include "Controls.h"

#include <algorithm>
#include <set>

#include "SetupErrors.h"
#include "WindowMessages.h"

LRESULT CALLBACK ControlWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SubclassWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

namespace {

// The property name under which each window stores its TControl pointer. FromHandle reads it;
// DetachWindow and WM_NCDESTROY remove it.
const char kObjectProp[] = "QuadControl";

std::function<void(const std::exception&)> WindowExceptionHandler;

// A std::exception from the handler goes to WindowExceptionHandler if one is set, and any other
// exception is swallowed. Either way the message then returns 0.
LRESULT SafeWndProc(TControl* c, LRESULT (*call)(TControl*, UINT, WPARAM, LPARAM), UINT msg,
                    WPARAM wp, LPARAM lp) {
  try {
    return call(c, msg, wp, lp);
  } catch (const std::exception& e) {
    if (WindowExceptionHandler) WindowExceptionHandler(e);
  } catch (...) {
  }
  return 0;
}

// The static set makes each class name register once per process; later calls with the same name
// return at once. Each class uses ControlWindowProc and the module's MAINICON, or the system
// application icon when MAINICON cannot be loaded.
void RegisterOwnClass(const char* name) {
  static std::set<std::string> registered;
  if (!registered.insert(name).second) return;
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ControlWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
  if (!wc.hIcon) wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace

void SetWindowExceptionHandler(std::function<void(const std::exception&)> handler) {
  WindowExceptionHandler = std::move(handler);
}

// Friends of TControl: the procedures of our own class and of subclassed
// system controls.
LRESULT CALLBACK ControlWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  TControl* c;
  // WM_NCCREATE arrives before CreateWindowExA returns. The handle and property are therefore set
  // here, from the this pointer passed as the create parameter, before later messages look the
  // object up with FromHandle.
  if (msg == WM_NCCREATE) {
    c = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    c->FHandle = w;
    SetPropA(w, kObjectProp, c);
  } else {
    c = TControl::FromHandle(w);
  }
  // Messages that come before WM_NCCREATE, or after the property is gone, find no object and get
  // default handling.
  if (!c) return DefWindowProcA(w, msg, wp, lp);
  LRESULT r = SafeWndProc(
      c, [](TControl* t, UINT m, WPARAM a, LPARAM b) { return t->WndProc(m, a, b); }, msg, wp, lp);
  // WM_NCDESTROY is the last message a window gets. After the object's handler has run, the
  // property and handle are cleared, so neither a later FromHandle nor the destructor touches the
  // dead window.
  if (msg == WM_NCDESTROY) {
    RemovePropA(w, kObjectProp);
    c->FHandle = nullptr;
  }
  return r;
}

LRESULT CALLBACK SubclassWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  TControl* c = TControl::FromHandle(w);
  if (!c) return DefWindowProcA(w, msg, wp, lp);
  // The original procedure is saved and restored before the last message, and it then handles that
  // message itself.
  if (msg == WM_NCDESTROY) {
    WNDPROC old = c->FSystemProc;
    c->DetachWindow();
    return CallWindowProcA(old, w, msg, wp, lp);
  }
  return SafeWndProc(
      c, [](TControl* t, UINT m, WPARAM a, LPARAM b) { return t->WndProc(m, a, b); }, msg, wp, lp);
}

// A child starts with its parent's font and keeps following it while FParentFont stays true.
TControl::TControl(TControl* parent) : FParent(parent) {
  if (parent) {
    parent->FChildren.push_back(this);
    FFont = parent->FFont;
  }
}

// Unlinks from the parent's list and the form's registry, so lookups by handle or id no longer
// find this object. DetachWindow runs before DestroyWindow, so the destroy messages get default or
// system handling instead of reaching this half-destroyed object.
TControl::~TControl() {
  if (FParent) {
    auto& siblings = FParent->FChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    Form()->UnregisterControl(this);
  }
  if (FHandle) {
    HWND w = FHandle;
    DetachWindow();
    DestroyWindow(w);
  }
}

// With the property removed, FromHandle returns null for the window; a subclassed control gets its
// saved procedure back. FSystemProc itself keeps its value.
void TControl::DetachWindow() {
  if (!FHandle) return;
  RemovePropA(FHandle, kObjectProp);
  if (FSystemProc)
    SetWindowLongPtrA(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FSystemProc));
  FHandle = nullptr;
}

// Walks up to the root control. Precondition: the root of every control tree is a TCustomForm.
TCustomForm* TControl::Form() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return static_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TControl* TControl::FromHandle(HWND window) {
  return window ? static_cast<TControl*>(GetPropA(window, kObjectProp)) : nullptr;
}

// A child gets its parent's window, WS_CHILD, an id from the form's counter (100, 101, ...) and a
// place in the form's registry before the window is made. Anything that looks it up by id during
// CreateWindowExA therefore already finds it.
void TControl::CreateHandle(const char* className, bool ownClass, DWORD style, DWORD exStyle,
                            int left, int top, int width, int height, HWND owner) {
  HWND parentWindow = owner;
  HMENU id = nullptr;
  if (FParent) {
    parentWindow = FParent->FHandle;
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    TCustomForm* form = Form();
    FId = form->NextControlId();
    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(FId));
    form->RegisterControl(this);
  }
  if (ownClass) RegisterOwnClass(className);
  HWND w = CreateWindowExA(exStyle, className, "", style, left, top, width, height, parentWindow,
                           id, GetModuleHandleA(nullptr), ownClass ? this : nullptr);
  // A failed window creation is reported as EOutOfMemory.
  if (!w) throw EOutOfMemory();
  // A system class receives no create parameter, so it is attached and subclassed only after
  // creation; messages during creation go straight to its own procedure.
  if (!ownClass) {
    FHandle = w;
    SetPropA(w, kObjectProp, this);
    FSystemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassWindowProc)));
  }
  // FALSE: no redraw, since the window has only just been made.
  SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(FFont)), FALSE);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Records the control focused last on the form, so that the focus can be given back there.
  if (msg == WM_SETFOCUS && FParent) Form()->SetActiveControl(FHandle);
  return DefaultHandler(msg, wParam, lParam);
}

// Subclassed system controls fall through to their class procedure, and own-class windows to
// DefWindowProcA.
LRESULT TControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (FSystemProc) return CallWindowProcA(FSystemProc, FHandle, msg, wParam, lParam);
  return DefWindowProcA(FHandle, msg, wParam, lParam);
}

// The canvas lives in an inner scope, so it is destroyed before EndPaint releases the DC.
void TControl::PaintWith(const std::function<void(TCanvas&)>& paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(FHandle, &ps);
  {
    TCanvas canvas(dc);
    paint(canvas);
  }
  EndPaint(FHandle, &ps);
}

// Answers a parent's WM_CTLCOLOR... message: text in the font colour, background and returned
// brush in Color(), which may be inherited from the parent.
HBRUSH TControl::CtlColor(HDC dc) {
  ::SetTextColor(dc, ColorToRGB(FFont.Color));
  SetBkColor(dc, ColorToRGB(Color()));
  return BrushOf(Color());
}

namespace {
// Converts the screen rectangle to the parent's client coordinates for a child. For a top-level
// window the parent is null, so the coordinates stay screen ones.
RECT BoundsInParent(HWND w) {
  RECT r = {};
  GetWindowRect(w, &r);
  HWND parent = (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr;
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

int TControl::Left() const { return BoundsInParent(FHandle).left; }
int TControl::Top() const { return BoundsInParent(FHandle).top; }
int TControl::Width() const {
  RECT r = BoundsInParent(FHandle);
  return r.right - r.left;
}
int TControl::Height() const {
  RECT r = BoundsInParent(FHandle);
  return r.bottom - r.top;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TControl::ClientRect() const {
  RECT r = {};
  GetClientRect(FHandle, &r);
  return r;
}

bool TControl::Visible() const { return (GetWindowLongA(FHandle, GWL_STYLE) & WS_VISIBLE) != 0; }

// SW_SHOWNA shows the window without activating it.
void TControl::SetVisible(bool visible) { ShowWindow(FHandle, visible ? SW_SHOWNA : SW_HIDE); }

bool TControl::Enabled() const { return IsWindowEnabled(FHandle) != 0; }

void TControl::SetEnabled(bool enabled) {
  EnableWindow(FHandle, enabled);
  Invalidate();
}

// Any hidden or disabled ancestor, up to and including the form, makes the control unable to take
// the focus.
bool TControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

// The control is recorded as the form's active control even while the window is hidden, so it gets
// the focus when the form is next activated.
void TControl::SetFocus() {
  Form()->SetActiveControl(FHandle);
  if (IsWindowVisible(FHandle)) ::SetFocus(FHandle);
}

// A child window of this control that holds the focus counts as well.
bool TControl::Focused() const {
  HWND f = GetFocus();
  return f && (f == FHandle || IsChild(FHandle, f));
}

// Reads into a buffer one byte longer, for the terminator, then trims to the count actually
// copied, which can be shorter than the length reported first.
std::string TControl::Text() const {
  int len = GetWindowTextLengthA(FHandle);
  std::string s(size_t(len) + 1, '\0');
  s.resize(size_t(GetWindowTextA(FHandle, &s[0], len + 1)));
  return s;
}

void TControl::SetText(const std::string& text) { SetWindowTextA(FHandle, text.c_str()); }

// From now on, changes of the parent's font stop at this control; its own following children still
// receive the new font.
void TControl::SetFont(const TFontSpec& font) {
  FParentFont = false;
  ParentFontChanged(font);
}

// Recursive: each child that follows its parent's font receives the same font and passes it on to
// its own following children.
void TControl::ParentFontChanged(const TFontSpec& font) {
  FFont = font;
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font)), TRUE);
  Invalidate();
  FontChanged();
  for (TControl* c : FChildren)
    if (c->FParentFont) c->ParentFontChanged(font);
}

// Climbs the parent chain to the first control with its own colour. A root form without one gives
// FColor, which starts as clBtnFace.
TColor TControl::Color() const { return (FParentColor && FParent) ? FParent->Color() : FColor; }

void TControl::SetColor(TColor color) {
  SetOwnColor(color);
  ColorChanged();
  // RDW_ALLCHILDREN repaints the children as well, since those that inherit the colour change with
  // it.
  RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TControl::Invalidate() { InvalidateRect(FHandle, nullptr, TRUE); }
void TControl::Update() { UpdateWindow(FHandle); }
void TControl::Repaint() {
  Invalidate();
  Update();
}

// --- TWinControl ---

TWinControl::TWinControl(TControl* parent, int left, int top, int width, int height,
                         const char* className)
    : TControl(parent) {
  // WS_EX_CONTROLPARENT lets dialog tab navigation go into this window's children, and
  // WS_CLIPCHILDREN keeps the background fill off them.
  CreateHandle(className, true, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
               height);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // The child's handle is in lParam. A command with lParam 0, or with this window's own handle,
    // finds no other control and goes on to default handling.
    case WM_COMMAND:
      if (TControl* c = FromHandle(reinterpret_cast<HWND>(lParam))) {
        if (c != this) {
          c->Notify(HIWORD(wParam));
          return 0;
        }
      }
      break;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // Menu items are skipped, because hwndItem then holds a menu handle. Items the control does
      // not draw fall through to default handling.
      if (item->CtlType != ODT_MENU)
        if (TControl* c = FromHandle(item->hwndItem))
          if (c->DrawItem(*item)) return TRUE;
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // MEASUREITEMSTRUCT carries no window handle, so the control is found by its id in the
      // form's registry.
      if (item->CtlType != ODT_MENU)
        if (TControl* c = Form()->ControlById(int(item->CtlID))) {
          c->MeasureItem(*item);
          return TRUE;
        }
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (TControl* c = FromHandle(reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(c->CtlColor(reinterpret_cast<HDC>(wParam)));
      break;
    // Fills the client area in this control's colour and reports the background as erased.
    case WM_ERASEBKGND: {
      RECT r = ClientRect();
      FillRect(reinterpret_cast<HDC>(wParam), &r, BrushOf(Color()));
      return 1;
    }
    // On a page or panel, these messages are sent to the root form's window and its answer is
    // returned. On the form itself they go on to default handling.
    case DM_GETDEFID:
    case WM_NEXTDLGCTL:
    case WM_CLOSE:
      // Controls inside pages talk to their direct parent; the form decides.
      if (Parent()) return SendMessageA(Form()->Handle(), msg, wParam, lParam);
      break;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

// --- graphic controls ---

TGraphicControl::TGraphicControl(TControl* parent, int left, int top, int width, int height,
                                 const char* className)
    : TControl(parent) {
  CreateHandle(className, true, WS_VISIBLE, 0, left, top, width, height);
}

LRESULT TGraphicControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Erasing is reported as done without drawing anything, so Paint alone draws the control.
    case WM_PAINT: PaintWith([this](TCanvas& canvas) { Paint(canvas); }); return 0;
    case WM_ERASEBKGND: return 1;
    // Repaints after the text changes, so Paint runs again with the new text.
    case WM_SETTEXT: {
      LRESULT r = TControl::WndProc(msg, wParam, lParam);
      Invalidate();
      return r;
    }
  }
  return TControl::WndProc(msg, wParam, lParam);
}

// --- buttons ---

TButtonControl::TButtonControl(TControl* parent, int left, int top, int width, int height,
                               const std::string& caption, DWORD style)
    : TControl(parent) {
  // The system "Button" class, subclassed after creation; style chooses push button, check box or
  // radio button.
  CreateHandle("Button", false, WS_VISIBLE | WS_TABSTOP | style, 0, left, top, width, height);
  SetText(caption);
}

bool TButtonControl::CheckMark() const {
  return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The return value tells callers whether the state really changed, so they fire click handlers
// only then.
bool TButtonControl::SetCheckMark(bool on) {
  if (on == CheckMark()) return false;
  SendMessageA(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  return true;
}

void TButtonControl::Click() {
  if (OnClick) OnClick();
}

// BN_CLICKED runs Click, the same path a call from code takes.
void TButtonControl::Notify(WORD code) {
  if (code == BN_CLICKED) Click();
}

TButton::TButton(TControl* parent, int left, int top, int width, int height,
                 const std::string& caption)
    : TButtonControl(parent, left, top, width, height, caption, BS_PUSHBUTTON) {}

// Clears the form's pointers to this button so they do not outlive it.
TButton::~TButton() {
  if (FDefault) Form()->SetDefaultButton(this, false);
  if (FCancel) Form()->SetCancelButton(this, false);
}

void TButton::SetDefault(bool on) {
  FDefault = on;
  Form()->SetDefaultButton(this, on);
}

void TButton::SetCancel(bool on) {
  FCancel = on;
  Form()->SetCancelButton(this, on);
}

// The form's modal result is set before OnClick runs, so the handler sees it and can change it.
void TButton::Click() {
  if (ModalResult != mrNone) Form()->SetModalResult(ModalResult);
  TButtonControl::Click();
}

void TButton::ShowAsDefault(bool on) {
  // The TRUE redraws the button at once with or without the thick frame.
  SendMessageA(Handle(), BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

LRESULT TButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The focused push button takes Enter, whatever the dialog manager made of
  // the default frames.
  if (msg == WM_GETDLGCODE && GetFocus() == Handle()) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  // The default frame follows the focus once the dialog manager is done.
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
    PostMessageA(Form()->Handle(), FixDefaultLookMessage, 0, 0);
  return TButtonControl::WndProc(msg, wParam, lParam);
}

TCheckBox::TCheckBox(TControl* parent, int left, int top, int width, int height,
                     const std::string& caption)
    : TButtonControl(parent, left, top, width, height, caption, BS_AUTOCHECKBOX) {}

// OnClick fires only on a real change; setting the state it already has does nothing.
void TCheckBox::SetChecked(bool on) {
  if (SetCheckMark(on)) Click();
}

// BS_RADIOBUTTON is not automatic, so the system does not check it on a click; Click does that
// through SetChecked.
TRadioButton::TRadioButton(TControl* parent, int left, int top, int width, int height,
                           const std::string& caption)
    : TButtonControl(parent, left, top, width, height, caption, BS_RADIOBUTTON) {}

// Checking unchecks the other radio buttons of the same parent, and none of them fires OnClick
// because SetChecked(false) returns first. Unchecking a button, or checking one that is already
// checked, does nothing, so clicking a checked button fires no OnClick.
void TRadioButton::SetChecked(bool on) {
  if (!SetCheckMark(on) || !on) return;
  for (TControl* c : Parent()->Controls())
    if (auto* other = dynamic_cast<TRadioButton*>(c))
      if (other != this) other->SetChecked(false);
  if (OnClick) OnClick();
}

void TRadioButton::Click() { SetChecked(true); }

// --- what a form keeps for its controls ---

void TCustomForm::SetDefaultButton(TButton* button, bool on) {
  if (on) {
    if (FDefaultButton && FDefaultButton != button) FDefaultButton->ShowAsDefault(false);
    FDefaultButton = button;
  } else if (FDefaultButton == button) {
    FDefaultButton = nullptr;
  }
  button->ShowAsDefault(on);
}

// Turning the cancel role off clears the pointer only while it still points to this button.
void TCustomForm::SetCancelButton(TButton* button, bool on) {
  if (on)
    FCancelButton = button;
  else if (FCancelButton == button)
    FCancelButton = nullptr;
}

// While a push button has the focus, only it shows the default frame; otherwise only the default
// button does. Controls that are not buttons are left alone.
void TCustomForm::ShowDefaultFrame(HWND focus) {
  auto* focused = dynamic_cast<TButton*>(FromHandle(focus));
  for (TControl* c : FRegistered)
    if (auto* b = dynamic_cast<TButton*>(c))
      b->ShowAsDefault(focused ? b == focused : b == FDefaultButton);
}

// Linear search of the registered controls; null when no control has that id.
TControl* TCustomForm::ControlById(int id) const {
  for (TControl* c : FRegistered)
    if (c->Id() == id) return c;
  return nullptr;
}

void TCustomForm::RegisterControl(TControl* control) { FRegistered.push_back(control); }

// Also clears the last focus when it was this control's window, so a later activation does not
// focus a destroyed window.
void TCustomForm::UnregisterControl(TControl* control) {
  FRegistered.erase(std::remove(FRegistered.begin(), FRegistered.end(), control),
                    FRegistered.end());
  if (FLastFocus == control->Handle()) FLastFocus = nullptr;
}

// True as soon as one registered control has WS_TABSTOP. Every push button, check box and radio
// button made here has it.
bool TCustomForm::HasDialogKeys() const {
  for (TControl* c : FRegistered)
    if (GetWindowLongA(c->Handle(), GWL_STYLE) & WS_TABSTOP) return true;
  return false;
}
