// Mouse play: previews and entries on the sheet, the roll button, and
// dragging or right-click moving of the dice.
#pragma once

#include <windows.h>

struct MouseState {
  int mouse_x, mouse_y;
  int prev_x, prev_y;  // where the dragged die was last drawn
  bool dragging;
  int dragged;         // die 1..5 being dragged or just moved; 0 none
  bool in_move;        // a mouse move is being handled
};
extern MouseState g_mouse;

void OnMouseMove(LPARAM pos);
void OnLeftButtonDown(LPARAM pos);
void OnLeftButtonUp(LPARAM pos);
void OnRightButtonDown(LPARAM pos);
// The capture went elsewhere (the menu opened by the keyboard, another
// program) in the middle of a drag: the die is dropped where it was last
// drawn, so that the cursor comes back and is no longer clipped.
void OnCaptureChanged(HWND new_owner);
