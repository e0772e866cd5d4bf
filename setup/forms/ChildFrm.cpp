/*
 * Tracks the single live TSetupBackground, which sets the pointer when built and clears it when
 * destroyed. The application's main form serves as the owner window of child forms, as the source
 * of their palette and as the target of step messages. Also holds the centring helper and the quit
 * question.
 */
#include "ChildFrm.h"

#include "MsgBox.h"

namespace {
// The process's one background window, made before and kept past its child forms.
TSetupBackground* Background = nullptr;

// Null when there is no application or no main form; PostStepMessage then posts nothing.
HWND BackgroundWindow() {
  return Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
}
}  // namespace

TSetupBackground::TSetupBackground(const char* className) : TForm(className) { Background = this; }

TSetupBackground::~TSetupBackground() { Background = nullptr; }

TSetupBackground* SetupBackground() { return Background; }

TSetupChildForm::TSetupChildForm(const char* className) : TForm(className, BackgroundWindow()) {}

HPALETTE TSetupChildForm::GetPalette() {
  TForm* main = Application ? Application->MainForm() : nullptr;
  return main ? main->GetPalette() : nullptr;
}

// For example, with r = {0,0,800,600} and width 300, left is 400 - 150 = 250. A form 1000 wide
// would give -100, which is clamped to 0.
POINT CentredIn(const RECT& r, int width, int height) {
  LONG left = (r.left + r.right) / 2 - width / 2;
  LONG top = (r.top + r.bottom) / 2 - height / 2;
  return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}

void PostStepMessage() {
  if (HWND background = BackgroundWindow()) PostMessageA(background, StepMessage, 0, 0);
}

bool AskQuitSetup() {
  // Unattended, the one thing a user can do is Cancel on the progress form.
  if (BoxesUnattended()) return true;
  return ShowMessageBox(
             "Setup wurde nicht abgeschlossen. Wenn Sie Setup jetzt abbrechen, wird das Programm "
             "nicht installiert.\r\n\r\nUm die Installation abzuschlie\xDF"
             "en, k\xF6nnen Sie "
             "Setup zu einem sp\xE4teren Zeitpunkt erneut ausf\xFChren.\r\n\r\nM\xF6"
             "chten Sie "
             "Setup abbrechen?",
             "Setup verlassen", mbConfirmation, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
