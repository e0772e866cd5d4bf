#include "MsgBox.h"

#include "SetupLog.h"

namespace {

struct TKindLook {
  UINT icon;
  const char* caption;
};
const TKindLook kKinds[] = {{MB_ICONINFORMATION, "Information"},
                            {MB_ICONQUESTION, "Confirm"},
                            {MB_ICONEXCLAMATION, "Error"},
                            {MB_ICONSTOP, "Error"}};

// Set once at start-up for the whole process: boxes are asked for from every
// layer, the form layer's and the undo's included, which know no run.
TBoxPresenter Presenter = nullptr;
bool Unattended = false;

// The buttons of each MB_ button set, in their order on the box.
const int kButtons[][3] = {
    {IDOK},                        // MB_OK
    {IDOK, IDCANCEL},              // MB_OKCANCEL
    {IDABORT, IDRETRY, IDIGNORE},  // MB_ABORTRETRYIGNORE
    {IDYES, IDNO, IDCANCEL},       // MB_YESNOCANCEL
    {IDYES, IDNO},                 // MB_YESNO
    {IDRETRY, IDCANCEL},           // MB_RETRYCANCEL
};

// An unattended run answers every box with its default button.
int DefaultAnswer(UINT flags) {
  UINT set = flags & MB_TYPEMASK;
  if (set >= sizeof kButtons / sizeof kButtons[0]) return IDOK;
  UINT index = (flags & MB_DEFMASK) >> 8;
  const int* buttons = kButtons[set];
  return index < 3 && buttons[index] ? buttons[index] : buttons[0];
}

std::string AnswerName(int answer) {
  static const struct {
    int id;
    const char* name;
  } names[] = {{IDOK, "OK"},
               {IDCANCEL, "Abbrechen"},
               {IDABORT, "Abbrechen"},
               {IDRETRY, "Wiederholen"},
               {IDIGNORE, "Ignorieren"},
               {IDYES, "Ja"},
               {IDNO, "Nein"}};
  for (const auto& n : names)
    if (n.id == answer) return n.name;
  return std::to_string(answer);
}

}  // namespace

void SetBoxPresenter(TBoxPresenter presenter) { Presenter = presenter; }
void SetBoxesUnattended(bool unattended) { Unattended = unattended; }
bool BoxesUnattended() { return Unattended; }

int ShowMessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind,
                   UINT flags) {
  LogLine("Meldung: " + text);
  int answer;
  if (Unattended) {
    answer = DefaultAnswer(flags);
  } else {
    const std::string shown = caption.empty() ? std::string(kKinds[kind].caption) : caption;
    UINT style = kKinds[kind].icon | flags;
    answer = Presenter ? Presenter(text, shown, style)
                       : MessageBoxA(nullptr, text.c_str(), shown.c_str(), style);
  }
  LogLine("Antwort: " + AnswerName(answer));
  return answer;
}

int ShowPlainBox(const std::string& text, const std::string& caption, UINT style) {
  if (Unattended) return DefaultAnswer(style);
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), style);
}

int ShowMessageBoxFmt(const std::string& format, std::initializer_list<TFormatArg> args,
                      const std::string& caption, TMsgBoxKind kind, UINT flags) {
  return ShowMessageBox(Format(format, args), caption, kind, flags);
}
