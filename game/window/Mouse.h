// Mouse play: previews and entries on the sheet, the roll button, and
// dragging or right-click moving of the dice.
#pragma once

#include <windows.h>

void OnMouseMove(LPARAM pos);
void OnLeftButtonDown(LPARAM pos);
void OnLeftButtonUp(LPARAM pos);
void OnRightButtonDown(LPARAM pos);

// The capture went elsewhere (the menu opened by the keyboard, another
// program) in the middle of a drag: the die is dropped where it was last
// drawn, so that the cursor comes back and is no longer clipped.
void OnCaptureChanged(HWND new_owner);
// The window goes in the middle of a drag: the cursor is shown and freed
// again, nothing is drawn.
void CancelDrag();
