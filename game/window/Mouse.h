// Mouse play: previews and entries on the sheet, the roll button, and
// dragging or right-click moving of the dice.
#pragma once

#include <windows.h>

void OnMouseMove(LPARAM pos);
void OnLeftButtonDown(LPARAM pos);
void OnLeftButtonUp(LPARAM pos);
void OnRightButtonDown(LPARAM pos);

// The moves a right click makes, also made by a computer player: die n (1..5)
// out of the cup to its home place (or the first free place), or back in.
void MoveDieOut(int n);
void MoveDieIn(int n);
// Die n out of the cup, or moved on the table, to (x, y), as a drop puts it.
void PlaceDie(int n, int x, int y);
// The roll button let go over itself: the next roll, if the game takes it.
void RollAsked();
// Shows the preview of (col, row) as a hover over it does.
void PreviewCell(int col, int row);
// Takes the preview away as leaving the sheet does.
void ClearPreviewCell();
// The capture went elsewhere (the menu opened by the keyboard, another
// program) in the middle of a drag: the die is dropped where it was last
// drawn, so that the cursor comes back and is no longer clipped.
void OnCaptureChanged(HWND new_owner);
// The window goes in the middle of a drag: the cursor is shown and freed
// again, nothing is drawn.
void CancelDrag();
