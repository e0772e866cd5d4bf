#pragma once
// The frame of the small modal dialogs of the disk prompt.
#include <string>

#include "Controls.h"
#include "Forms.h"

// Dialog border with only the system menu, client area width x height,
// centred on the screen, black "MS Sans Serif" of height -11, caption.
void SetUpDialogFrame(TForm& form, int width, int height, const std::string& caption);
// ok as the default button closing with OK, cancel (and Escape) with Cancel.
void SetUpOkCancel(TButton& ok, TButton& cancel);
