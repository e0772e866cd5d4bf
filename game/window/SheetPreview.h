// The preview on the sheet as a move changes it: the cell that showed the
// last preview goes back, the new value and the column's sums show.
#pragma once

#include <windows.h>

// The sheet before the move: where the preview stood (row 0: none), and the
// value of (col, row) as it would show, taken while the old column is
// current.
struct PreviewBefore {
  int column, row;
  int value;
  bool filled;
};
PreviewBefore LookBeforePreview(int col, int row);

// The preview of (col, row) that the game now selects.
void DrawPreview(HDC dc, const PreviewBefore& before, int col, int row);
// The preview taken away.
void DrawPreviewCleared(HDC dc, const PreviewBefore& before);
