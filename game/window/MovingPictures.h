// The smaller moving pictures: the roll button going down, a dragged or
// moved die and the dice going back into the cup.
#pragma once

#include <windows.h>

// Presses the roll button (mouse or Enter) if the game accepts it.
bool PressRollButtonDown();
// Lets the roll button up; returns whether it was down.
bool ReleaseRollButtonUp();
// The roll button of another machine's player: down with its sound, and up.
void ShowRollButtonPressed();

// The picture behind dragged dice; except_die 0 keeps all dice in it.
void BuildDragPicture(int except_die);
void DeleteDragPicture();
// The dragged die moved from prev to (x, y); final draws it settled.
void DrawDragStep(HDC dc, int die, int prev_x, int prev_y, int x, int y, bool final);

// The tray with every die but except_die (0: all) at its place.
void ShowTrayWithDice(int except_die);
// The tray drawn anew with die n at its new place, and the pick-up sound.
void ShowMovedDie(int n);

// Dice that went back into the cup leave the table and appear in the cup.
void ReturnHeldDicePictures(HDC dc, int returned_dice);
