// The hint ("Extras" > "Tipp", F2) during a person's turn: the best choice
// shown on the table (the dice to hold lit, or the row previewed) and the
// best three choices with their expected totals in a small window, which
// goes when the game moves on.
#pragma once

#include <windows.h>

void ShowHint(HWND window);
