/*
 * Builds top-level forms and the application object on plain Win32 windows. TApplication owns a
 * hidden window of no size that owns the forms, runs the message loop, and passes keyboard
 * messages of dialog-key forms through IsDialogMessage. Forms join a global list when built and
 * leave it when destroyed. ShowModal disables the thread's other windows and pumps the
 * application's loop until a modal result is set, so an Application must exist before any form is
 * shown modally. A message-box presenter set during static initialisation disables every form
 * while a box is up.
 */
#include "Forms.h"

#include <algorithm>
#include <new>

#include "Handles.h"
#include "MsgBox.h"
#include "WindowMessages.h"

// The process's one message loop and main form, which every form reaches.
TApplication* Application = nullptr;

namespace {
// A function-local static is built on first use, so forms made during static initialisation still
// find the list.
std::vector<TForm*>& AllForms() {
  static std::vector<TForm*> forms;
  return forms;
}
}  // namespace

// --- TForm ---

TForm::TForm(const char* className, HWND owner) {
  SetOwnColor(clBtnFace);
  // The form joins the list before its window exists.
  AllForms().push_back(this);
  // A form with no owner is owned by the application window, so it gets no task bar button of its
  // own.
  if (!owner && Application) owner = Application->Handle();
  CreateHandle(className, true, 0, 0, 0, 0, 300, 200, owner);
  // The window is created at 300 by 200 with no style; ApplyStyle then sets the styles for the
  // current border style and icons.
  ApplyStyle();
}

TForm::~TForm() {
  // Telling Application first keeps MainForm from pointing at a form being destroyed.
  if (Application) Application->FormDestroyed(this);
  auto& forms = AllForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

const std::vector<TForm*>& TForm::Forms() { return AllForms(); }

void TForm::ApplyStyle() {
  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = WS_EX_CONTROLPARENT;
  switch (FBorderStyle) {
    case bsNone: style |= WS_POPUP; break;
    case bsSingle: style |= WS_CAPTION; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      exStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  // Dialog forms get the system menu but never minimize or maximize boxes, and bsNone forms get no
  // icons at all.
  if (FBorderStyle != bsNone && (FBorderIcons & biSystemMenu)) {
    style |= WS_SYSMENU;
    if (FBorderStyle != bsDialog) {
      if (FBorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (FBorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
  }
  // The state bits are taken from the current style so that changing the border does not hide,
  // enable or restore the window.
  DWORD keep = DWORD(GetWindowLongA(Handle(), GWL_STYLE)) &
               (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
  SetWindowLongA(Handle(), GWL_STYLE, LONG(style | keep));
  SetWindowLongA(Handle(), GWL_EXSTYLE, LONG(exStyle));
  // The style change does not affect the frame until SWP_FRAMECHANGED makes Windows recompute it.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  FBorderStyle = style;
  ApplyStyle();
}

void TForm::SetBorderIcons(int icons) {
  FBorderIcons = icons;
  ApplyStyle();
}

void TForm::SetClientSize(int width, int height) {
  RECT r = {0, 0, width, height};
  // Converts the client size into a window size with the form's current styles. A later change of
  // border style leaves the window size as it is.
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongA(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ClientRect starts at 0,0, so its right and bottom are the client width and height.
int TForm::ClientWidth() const { return ClientRect().right; }
int TForm::ClientHeight() const { return ClientRect().bottom; }

void TForm::SetWindowState(TWindowState state) {
  FWindowState = state;
  // While hidden, the state is only stored; Show applies it. Both arrays are indexed by the
  // state's value, so the enum's order must match them.
  if (!Visible()) return;
  static const int commands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
  ShowWindow(Handle(), commands[state]);
}

void TForm::Show() {
  if (!FShownOnce) {
    FShownOnce = true;
    // Centring happens only at the first Show, so any later position of the form is kept.
    if (FPosition == poScreenCenter)
      SetWindowPos(Handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  FormShow();
  static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), commands[FWindowState]);
  BringToFront();
}

void TForm::Hide() { ShowWindow(Handle(), SW_HIDE); }

void TForm::SetVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

void TForm::BringToFront() {
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // A form disabled by a modal window is raised but not made the foreground window.
  if (IsWindowEnabled(Handle())) SetForegroundWindow(Handle());
}

TModalResult TForm::ShowModal() {
  // The form must be hidden and not already modal.
  if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  ReleaseCapture();
  HWND active = GetActiveWindow();
  // Every visible, enabled window of the thread except this form is disabled before the form is
  // shown.
  std::vector<HWND> disabled = DisableTaskWindows(Handle());
  FModal = true;
  SetModalResult(mrNone);
  auto restore = [&] {
    Hide();
    FModal = false;
    EnableTaskWindows(disabled);
    if (active && IsWindow(active)) SetActiveWindow(active);
  };
  try {
    Show();
    do {
      Application->HandleMessage();
      // A WM_QUIT seen by the loop ends the modal form with Cancel. Any other result goes through
      // CloseModal, which may reset it to mrNone and keep the loop going.
      if (Application->Terminated())
        SetModalResult(mrCancel);
      else if (ModalResult() != mrNone)
        CloseModal();
    } while (ModalResult() == mrNone);
  } catch (...) {
    // The same restore runs when a handler throws: the form is hidden, the disabled windows are
    // enabled again, and the previously active window becomes active again.
    restore();
    throw;
  }
  restore();
  return ModalResult();
}

void TForm::CloseModal() {
  TCloseAction action = caNone;
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose) {
    action = caHide;
    FormClose(action);
  }
  // The form stays open when FormCloseQuery vetoes or when FormClose sets caNone.
  if (action == caNone) SetModalResult(mrNone);
}

void TForm::Close() {
  if (FModal) {
    // A modal form only receives Cancel here; the ShowModal loop then asks FormCloseQuery through
    // CloseModal.
    SetModalResult(mrCancel);
    return;
  }
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) return;
  TCloseAction action = caHide;
  FormClose(action);
  if (action == caNone) return;
  // For the main form, any action other than caNone ends the program by posting WM_QUIT. Other
  // forms are minimized for caMinimize and hidden for anything else.
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (action == caMinimize)
    ShowWindow(Handle(), SW_MINIMIZE);
  else
    Hide();
}

bool TForm::PressButton(TButton* button) {
  // A null, hidden or disabled button is not clicked, and the result is false.
  if (!button || !button->CanFocus()) return false;
  button->Click();
  return true;
}

void TForm::RestoreFocus() {
  HWND target = ActiveControl();
  // When the remembered control is gone, hidden or disabled, focus goes to the first tab stop, or
  // to the form itself when there is none.
  if (!target || !IsChild(Handle(), target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
  ::SetFocus(target ? target : Handle());
}

bool TForm::RealizeOwnPalette(bool background) {
  HPALETTE palette = GetPalette();
  if (!palette) return false;
  TWindowDC dc(Handle());
  HPALETTE old = SelectPalette(dc.Get(), palette, background);
  UINT changed = RealizePalette(dc.Get());
  // The old palette is selected back so that the DC is left as it was found; the window is
  // repainted only when some entries changed.
  SelectPalette(dc.Get(), old, TRUE);
  if (changed) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  return changed != 0;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // WM_CLOSE goes through Close so that FormCloseQuery and the main-form rule apply.
    case WM_CLOSE: Close(); return 0;
    case WM_COMMAND:
      // Enter and Escape as the dialog manager reports them.
      if (lParam == 0 && HIWORD(wParam) == BN_CLICKED) {
        WORD id = LOWORD(wParam);
        TButton* button = id == IDOK       ? DefaultButton()
                          : id == IDCANCEL ? CancelButton()
                                           : dynamic_cast<TButton*>(ControlById(id));
        PressButton(button);
        return 0;
      }
      break;
    case FixDefaultLookMessage: ShowDefaultFrame(GetFocus()); return 0;
    case WM_SYSCOLORCHANGE:
      // Only top-level windows hear of it; the controls rebuild what they drew.
      for (TControl* c : RegisteredControls()) c->ColorChanged();
      break;
    case DM_GETDEFID:
      // The dialog manager is told of a default button only while that button can take focus; 0
      // means none.
      if (DefaultButton() && DefaultButton()->CanFocus())
        return MAKELRESULT(DefaultButton()->Id(), DC_HASDEFID);
      return 0;
    case WM_NEXTDLGCTL: {
      // A nonzero LOWORD(lParam) means wParam is the window to focus; otherwise a nonzero wParam
      // means the previous tab stop.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0);
      if (target) ::SetFocus(target);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // On deactivation the focused child is remembered, so RestoreFocus can return to it.
        if (focus && IsChild(Handle(), focus)) SetActiveControl(focus);
      } else {
        // HIWORD(wParam) is set when the form is minimized; focus is restored only when it is not.
        // Returning 0 keeps the default handler from setting focus itself.
        if (!HIWORD(wParam)) RestoreFocus();
        FormActivate();
      }
      return 0;
    case WM_PAINT: PaintWith([this](TCanvas& canvas) { FormPaint(canvas); }); return 0;
    case WM_SIZE: FormResize(); break;
    case WM_KEYDOWN: {
      WORD key = WORD(wParam);
      FormKeyDown(key);
      // FormKeyDown swallows a key by setting it to 0.
      if (!key) return 0;
      break;
    }
    case WM_SYSCOMMAND:
      // Minimizing the main form minimizes the whole application through its hidden window.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
        Application->Minimize();
        return 0;
      }
      break;
    case WM_QUERYNEWPALETTE: return RealizeOwnPalette(false);
    case WM_PALETTECHANGED:
      // A palette change caused by this form is skipped, which avoids realizing the palette again
      // in a loop.
      if (reinterpret_cast<HWND>(wParam) != Handle()) RealizeOwnPalette(true);
      return 0;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

// --- TApplication ---

TApplication::TApplication() : FTitle("Setup") {
  // The global is set first so that forms created from here on are owned by this application
  // window.
  Application = this;
  SetWindowExceptionHandler([this](const std::exception& e) { HandleException(e); });
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
  // Falls back to the stock application icon when the program has no MAINICON resource.
  if (!wc.hIcon) wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.lpszClassName = "TApplication";
  RegisterClassA(&wc);
  // A window of no size that stands for the program in the task bar and owns
  // its forms.
  FHandle = CreateWindowExA(0, "TApplication", FTitle.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, wc.hInstance, this);
  // The pointer is stored only after creation, so messages sent during CreateWindowExA find none
  // and go to DefWindowProcA.
  SetWindowLongPtrA(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::~TApplication() {
  // Clearing the pointer first sends the messages of DestroyWindow to DefWindowProcA.
  SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
  DestroyWindow(FHandle);
  SetWindowExceptionHandler(nullptr);
  Application = nullptr;
}

HICON TApplication::Icon() const {
  return reinterpret_cast<HICON>(GetClassLongPtrA(FHandle, GCLP_HICON));
}

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  SetWindowTextA(FHandle, title.c_str());
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* app = reinterpret_cast<TApplication*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!app) return DefWindowProcA(window, msg, wParam, lParam);
  // Exceptions never pass back into Windows: std::exception goes to HandleException, any other
  // kind is dropped, and the message gets 0.
  try {
    return app->AppWndProc(msg, wParam, lParam);
  } catch (const std::exception& e) {
    app->HandleException(e);
  } catch (...) {
  }
  return 0;
}

LRESULT TApplication::AppWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Hooks run on a copy so that a hook may add or remove hooks while they run. The first one that
  // returns true ends the message with its result.
  std::vector<std::pair<int, THook>> hooks = FHooks;
  for (auto& hook : hooks) {
    LRESULT result = 0;
    if (hook.second(msg, wParam, lParam, result)) return result;
  }
  switch (msg) {
    case WM_SYSCOMMAND:
      // Minimize and restore go through the application so that the main form is hidden and shown
      // with it; closing closes the main form.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: Minimize(); return 0;
        case SC_RESTORE: Restore(); return 0;
        case SC_CLOSE:
          if (FMainForm) FMainForm->Close();
          return 0;
      }
      break;
    case WM_CLOSE:
      if (FMainForm) FMainForm->Close();
      return 0;
    case WM_ACTIVATEAPP:
      // wParam is nonzero when the program is activated, not when it loses activation.
      if (wParam && OnActivate) OnActivate();
      break;
    case WM_ACTIVATE:
      // Activating the task bar entry activates the form last in front.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        HWND last = GetLastActivePopup(FHandle);
        if (last && last != FHandle && IsWindowVisible(last) && IsWindowEnabled(last)) {
          SetActiveWindow(last);
          return 0;
        }
      }
      break;
  }
  return DefWindowProcA(FHandle, msg, wParam, lParam);
}

int TApplication::HookMainWindow(THook hook) {
  FHooks.emplace_back(FNextHook, std::move(hook));
  // Ids rise by one with each hook and are never reused, so removing one hook leaves the others'
  // ids valid.
  return FNextHook++;
}

void TApplication::UnhookMainWindow(int id) {
  FHooks.erase(std::remove_if(FHooks.begin(), FHooks.end(),
                              [id](const std::pair<int, THook>& h) { return h.first == id; }),
               FHooks.end());
}

void TApplication::FormDestroyed(TForm* form) {
  if (FMainForm == form) FMainForm = nullptr;
}

void TApplication::Run(TForm& mainForm, bool shown) {
  FMainForm = &mainForm;
  FTerminated = false;
  if (shown) {
    // The hidden window is shown without activation so that the task bar button appears. With
    // shown false the main form stays hidden until shown elsewhere.
    ShowWindow(FHandle, SW_SHOWNOACTIVATE);
    mainForm.Show();
  }
  while (!FTerminated) HandleMessage();
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  auto* form = dynamic_cast<TForm*>(TControl::FromHandle(root));
  // Messages for windows inside a form that takes dialog keys go to IsDialogMessageA, which
  // handles Tab, Enter and Escape and dispatches the rest itself.
  if (form && form->HasDialogKeys() && IsDialogMessageA(root, &msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

void TApplication::HandleMessage() {
  MSG msg;
  // GetMessageA returns 0 for WM_QUIT and -1 on error, and both end the loop. The call waits until
  // a message arrives.
  if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
    FTerminated = true;
    return;
  }
  ProcessMessage(msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ProcessMessage(msg);
}

// Posts WM_QUIT; the loop ends only when that message is taken.
void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::Minimize() {
  if (IsIconic(FHandle)) return;
  // The main form is hidden instead of minimized, and FMainFormHidden makes Restore show it again;
  // a form that was already hidden stays hidden.
  if (FMainForm && FMainForm->Visible()) {
    ShowWindow(FMainForm->Handle(), SW_HIDE);
    FMainFormHidden = true;
  }
  ShowWindow(FHandle, SW_MINIMIZE);
  if (OnMinimize) OnMinimize();
}

void TApplication::Restore() {
  if (!IsIconic(FHandle)) return;
  ShowWindow(FHandle, SW_RESTORE);
  if (FMainFormHidden && FMainForm) ShowWindow(FMainForm->Handle(), SW_SHOW);
  FMainFormHidden = false;
  if (OnRestore) OnRestore();
}

void TApplication::BringToFront() {
  HWND top = GetLastActivePopup(FHandle);
  if (top && top != FHandle && IsWindowVisible(top) && IsWindowEnabled(top))
    SetForegroundWindow(top);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND active = GetActiveWindow();
  // A null keep disables every visible, enabled window of the thread, so the box is modal to all
  // of them.
  std::vector<HWND> disabled = DisableTaskWindows(nullptr);
  int result = ::MessageBoxA(FHandle, text.c_str(), caption.c_str(), flags);
  EnableTaskWindows(disabled);
  if (active && IsWindow(active)) SetActiveWindow(active);
  return result;
}

void TApplication::ShowException(const std::exception& e) {
  std::string text = e.what();
  // A period is added when the last byte is above '.': "Disk full" becomes "Disk full.", while
  // text ending in '.' or '!' is left as it is.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  // Through the one box of setup: logged, and shown only when someone is there.
  ShowMessageBox(text, FTitle, mbError, MB_OK);
}

void TApplication::HandleException(const std::exception& e) {
  // EAbort ends silently; an out-of-memory failure is shown as EOutOfMemory.
  if (dynamic_cast<const EAbort*>(&e)) return;
  if (dynamic_cast<const std::bad_alloc*>(&e))
    ShowException(EOutOfMemory());
  else
    ShowException(e);
}

namespace {
// Carries the window to spare and the output list through the LPARAM of EnumThreadWindows.
struct DisableList {
  HWND keep;
  std::vector<HWND>* windows;
};
BOOL CALLBACK DisableOne(HWND w, LPARAM lp) {
  auto* list = reinterpret_cast<DisableList*>(lp);
  // Only windows that this call disables are recorded, so EnableTaskWindows enables no window that
  // was disabled before. Returning TRUE keeps the enumeration going.
  if (w != list->keep && IsWindowVisible(w) && IsWindowEnabled(w)) {
    list->windows->push_back(w);
    EnableWindow(w, FALSE);
  }
  return TRUE;
}
}  // namespace

std::vector<HWND> DisableTaskWindows(HWND keep) {
  std::vector<HWND> windows;
  DisableList list{keep, &windows};
  // Only the top-level windows of the calling thread are enumerated.
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&list));
  return windows;
}

void EnableTaskWindows(const std::vector<HWND>& windows) {
  for (HWND w : windows)
    if (IsWindow(w)) EnableWindow(w, TRUE);
}

namespace {

// Disables the forms and takes stay-on-top forms out of the topmost band for
// as long as it lives.
class TFormsAsleep {
 public:
  TFormsAsleep() : FFocus(GetFocus()) {
    for (TForm* f : TForm::Forms()) {
      HWND w = f->Handle();
      if (!w) continue;
      if (IsWindowEnabled(w)) {
        EnableWindow(w, FALSE);
        FDisabled.push_back(w);
      }
      // A topmost form is moved out of the topmost band and then to the top of the normal band, so
      // the box can appear above it while the form stays high in the order.
      if (IsWindowVisible(w) && (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, keep);
        FTopmost.push_back(w);
      }
    }
  }
  ~TFormsAsleep() {
    // Each window is restored only if it still exists, in reverse of the constructor: topmost
    // first, then enabled, then focus.
    for (HWND w : FTopmost)
      if (IsWindow(w))
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND w : FDisabled)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    if (FFocus && IsWindow(FFocus)) SetFocus(FFocus);
  }

 private:
  HWND FFocus;
  std::vector<HWND> FDisabled, FTopmost;
};

int ShowBoxOverForms(const std::string& text, const std::string& caption, UINT style) {
  TFormsAsleep asleep;
  // Without an Application the box has no owner; with one, MessageBox disables the thread's
  // windows as well.
  return Application ? Application->MessageBox(text, caption, style)
                     : MessageBoxA(nullptr, text.c_str(), caption.c_str(), style);
}

// Set as soon as the form layer is part of the program, so that no box
// opens while a form still takes input.
const bool BoxPresenterSet = (SetBoxPresenter(ShowBoxOverForms), true);

}  // namespace
