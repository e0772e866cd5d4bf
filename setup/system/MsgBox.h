// Every question and error box of setup.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

#include "Format.h"

enum TMsgBoxKind { mbInformation, mbConfirmation, mbWarning, mbError };

// Shows text with the kind's icon combined with flags (buttons, default
// button); an empty caption takes the kind's standard one. The setup windows
// take no input while the box is open. Returns the button pressed. An
// unattended setup shows nothing and takes the default button. Text and
// answer go to the log.
int ShowMessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind,
                   UINT flags);
// A box owned by no window and without the log: the uninstaller's, and
// setup's errors outside the forms. Unattended, nothing is shown and the
// default button answers.
int ShowPlainBox(const std::string& text, const std::string& caption, UINT style);
int ShowMessageBoxFmt(const std::string& format, std::initializer_list<TFormatArg> args,
                      const std::string& caption, TMsgBoxKind kind, UINT flags);

// How a box reaches the screen: the form layer sets one that puts its forms
// to sleep around the box; without one, a plain box with no owner.
using TBoxPresenter = int (*)(const std::string& text, const std::string& caption, UINT style);
void SetBoxPresenter(TBoxPresenter presenter);
// An unattended setup ("/SILENT") shows no box; the program says so at start-up.
void SetBoxesUnattended(bool unattended);
bool BoxesUnattended();
