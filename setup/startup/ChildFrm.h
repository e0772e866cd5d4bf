// The base form of the wizard and the install form: owned by the background
// window, so that it stays above it and is minimised with it; and what these
// forms share with the background window.
#pragma once
#include "Forms.h"

// Moves the background window's phase machine on; both parameters 0.
constexpr UINT StepMessage = 0x133C;

class TSetupChildForm : public TForm {
 public:
  explicit TSetupChildForm(const char* className);
  // Set when the form hides itself after Install or Finish: restoring the
  // background window then leaves it hidden.
  bool Dismissed = false;
  // The background window's palette, so that pictures share its colours.
  HPALETTE GetPalette() override;
};

// Posts StepMessage to the background window.
void PostStepMessage();
// "Setup wurde nicht abgeschlossen. ... Möchten Sie Setup abbrechen?" with
// Yes and No, No the default; true for Yes.
bool AskQuitSetup();
