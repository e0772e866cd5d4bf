/*
 * Opens the WinHelp file on a context and closes it, telling the user when opening fails.
 */
#include "Help.h"

namespace {

const char HelpFile[] = "Quaderon.HLP";

}  // namespace

void ShowHelp(HWND window, HelpContext context) {
  if (!WinHelpA(window, HelpFile, HELP_CONTEXT, context))
    MessageBoxA(GetFocus(), "Unable to activate help", "Quaderon", MB_ICONERROR);
}

void CloseHelp(HWND window) { WinHelpA(window, HelpFile, HELP_QUIT, 0); }
