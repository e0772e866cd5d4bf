// The base form of the wizard and the install form: owned by the background
// window, so that it stays above it and is minimised with it.
#pragma once
#include "Forms.h"

class TSetupChildForm : public TForm {
 public:
  explicit TSetupChildForm(const char* className);
  // Set when the form hides itself after Install or Finish: restoring the
  // background window then leaves it hidden.
  bool Dismissed = false;
  // The background window's palette, so that pictures share its colours.
  HPALETTE GetPalette() override;
};
