/*
 * Shows message boxes that are modal to every form. For the life of the box, TFormsAsleep disables
 * the forms and lowers the stay-on-top ones, then restores them and the focus when it ends.
 */
#include "MsgBox.h"

#include <vector>

#include "Forms.h"

namespace {

struct TKindLook {
  UINT icon;
  const char* caption;
};
// Indexed by TMsgBoxKind, so its order must follow that enumeration's.
const TKindLook kKinds[] = {{MB_ICONINFORMATION, "Information"},
                            {MB_ICONQUESTION, "Confirm"},
                            {MB_ICONEXCLAMATION, "Error"},
                            {MB_ICONSTOP, "Error"}};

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
      if (IsWindowVisible(w) && (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        // Moving the form to the top of the normal band keeps it above other windows without
        // hiding the box behind it.
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, keep);
        FTopmost.push_back(w);
      }
    }
  }
  ~TFormsAsleep() {
    // A form may have been destroyed while the box was open, hence each IsWindow check. The
    // topmost state, the enabling and the focus are restored in that order.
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

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind,
                   UINT flags) {
  TFormsAsleep asleep;
  // An empty caption takes the kind's default.
  const std::string shown = caption.empty() ? std::string(kKinds[kind].caption) : caption;
  UINT style = kKinds[kind].icon | flags;
  if (!Application) return MessageBoxA(nullptr, text.c_str(), shown.c_str(), style);
  return Application->MessageBox(text, shown, style);
}

int ShowMessageBoxFmt(const std::string& format, std::initializer_list<TFormatArg> args,
                      const std::string& caption, TMsgBoxKind kind, UINT flags) {
  return ShowMessageBox(Format(format, args), caption, kind, flags);
}
