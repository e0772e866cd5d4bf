// The base form of the wizard and the install form: owned by the background
// window, so that it stays above it and is minimised with it; and what these
// forms share with the background window.
#pragma once
#include "Forms.h"
#include "WindowMessages.h"

// The full-screen background window that owns the other forms; one at a time.
class TSetupBackground : public TForm {
 public:
  explicit TSetupBackground(const char* className);
  ~TSetupBackground() override;
  bool ClosingAllowed = false;  // set when it closes; the wizard's close query reads it
};

// The background window while it exists, else null.
TSetupBackground* SetupBackground();

class TSetupChildForm : public TForm {
 public:
  explicit TSetupChildForm(const char* className);
  // Set when the form hides itself after Install or Finish: restoring the
  // background window then leaves it hidden.
  bool Dismissed = false;
  // The background window's palette, so that pictures share its colours.
  HPALETTE GetPalette() override;
};

// Where a form of this size lies centred in r, in r's own coordinates, kept
// off negative ones.
POINT CentredIn(const RECT& r, int width, int height);

// Posts StepMessage to the background window.
void PostStepMessage();
// "Setup wurde nicht abgeschlossen. ... Möchten Sie Setup abbrechen?" with
// Yes and No, No the default; true for Yes.
bool AskQuitSetup();
