// The table surface the player chose, kept in "Quaderon.ini" beside the
// settings file, whose format stays as it is.
#pragma once

#include <windows.h>

// The surface of the last run; oak boards when none was chosen.
int ReadSurfaceChoice();

// "Extras" > "Hintergrundbild": the surface dialog, applied and kept at once.
void ChooseSurface(HWND window);
