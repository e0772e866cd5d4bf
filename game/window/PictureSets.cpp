/*
 * Rebuilds both picture sets and ends the window, after one message, when a set cannot be made.
 */
#include "PictureSets.h"

#include "Animation.h"
#include "Screen.h"
#include "View.h"

bool PicturesReady(PictureStatus status) {
  if (status == PicturesBuilt) return true;
  MessageBoxA(
      g_program.window.window,
      status == PaletteFailed ? "Fehler bei CreatePalette" : "Zu wenig Speicher verf\xFCgbar!",
      "Quaderon", MB_OK);
  DestroyWindow(g_program.window.window);
  return false;
}

void RebuildPictures() {
  PictureStatus status = BuildFirstSet();
  if (status == PicturesBuilt) status = BuildSecondSet();
  // The second set is built only when the first succeeded; either failure ends the window.
  if (!PicturesReady(status)) return;
  // A running cup phase goes on over the new pictures.
  if (HasTraySnapshot()) TakeTraySnapshot();
  RepaintWindow();
}
