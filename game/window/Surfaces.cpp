/*
 * Keeps the chosen table surface as one integer under key Tisch of section Quaderon in
 * Quaderon.ini in the working directory.
 */
#include "Surfaces.h"

#include <cstdio>

#include "Dialogs.h"
#include "Layout.h"
#include "PictureSets.h"
#include "View.h"

namespace {

const char IniFile[] = ".\\Quaderon.ini";
const char Section[] = "Quaderon", Key[] = "Tisch";

}  // namespace

int ReadSurfaceChoice() {
  int surface = static_cast<int>(GetPrivateProfileIntA(Section, Key, 0, IniFile));
  // A missing key and any value outside 0..SurfaceCount-1 both give 0.
  return surface >= 0 && surface < SurfaceCount ? surface : 0;
}

void ChooseSurface(HWND window) {
  int chosen = ShowSurfaceDialog(window, g_program.surface, SurfaceCount);
  // An unchanged choice writes nothing and keeps the pictures.
  if (chosen == g_program.surface) return;
  g_program.surface = chosen;
  char text[8];
  std::snprintf(text, sizeof text, "%d", chosen);
  if (!WritePrivateProfileStringA(Section, Key, text, IniFile))
    MessageBoxA(window, "Das Hintergrundbild konnte nicht gespeichert werden!", "Quaderon",
                MB_ICONWARNING);
  // Rebuilt even when writing failed, so the choice holds for this run.
  RebuildPictures();
}
