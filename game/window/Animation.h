// The pictures of the cup phases on the 55 ms timer: the tray snapshot they
// draw over, the cup frames, the shaking cup and the cup set down again.
#pragma once

#include <windows.h>

// (Re)starts the animation timer for a phase that begins.
void SetAnimationTimer();
void KillAnimationTimer();

// The tray snapshot: panel, roll button and held dice, no cup, mat or cup
// dice. The cup phases draw over it.
void TakeTraySnapshot();
bool HasTraySnapshot();
void DeleteTraySnapshot();
// The tray snapshot and the drag picture.
void DeleteAnimationPictures();

// What a tick draws, into the DC of the tick that runs.
void DrawCupFramePicture(HDC dc, int cup_frame);
void DrawShakingPicture(HDC dc, int shake_frame);
// Mat and closed cup back at their normal places after the shaking.
void DrawFinalPicture(HDC dc);
