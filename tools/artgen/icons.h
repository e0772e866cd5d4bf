// The game's icons, each drawn at 32 x 32 and 16 x 16.
#pragma once
#include "canvas.h"

Canvas DrawGameIcon(int size);      // the program: cup and die
Canvas DrawNewRoundIcon(int size);  // the new-round questions: two dice
Canvas DrawSoundIcon(int size);     // the sound switch: a loudspeaker
