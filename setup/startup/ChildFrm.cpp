/*
 * Child forms get the background main form as owner, or no owner when it is absent, and borrow its
 * palette.
 */
#include "ChildFrm.h"

namespace {
HWND BackgroundWindow() {
  return Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
}
}  // namespace

TSetupChildForm::TSetupChildForm(const char* className) : TForm(className, BackgroundWindow()) {}

HPALETTE TSetupChildForm::GetPalette() {
  TForm* main = Application ? Application->MainForm() : nullptr;
  return main ? main->GetPalette() : nullptr;
}
