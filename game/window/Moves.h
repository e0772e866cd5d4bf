// The smaller moving pictures: the roll button going down, a dragged die and
// the dice going back into the cup.
#pragma once

#include <windows.h>

// Presses the roll button (mouse or Enter) if the game accepts it.
bool PressRollButtonDown();
// Lets the roll button up; returns whether it was down.
bool ReleaseRollButtonUp();

// The picture behind dragged dice; except_die 0 keeps all dice in it.
void BuildDragPicture(int except_die);
void DeleteDragPicture();
// The dragged die moved from prev to (x, y); final draws it settled.
void DrawDragStep(HDC dc, int die, int prev_x, int prev_y, int x, int y, bool final);

// Dice that went back into the cup leave the table and appear in the cup.
void ReturnHeldDicePictures(HDC dc, int returned_dice);
