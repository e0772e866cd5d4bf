// The game's sound effects as the player meets them: a sound that cannot be
// played is one warning box owned by the window, and the game goes on.
#pragma once

#include <windows.h>

void PlayEffect(HWND window, int sound_id);
