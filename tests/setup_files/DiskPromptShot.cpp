// Shows the next-disk dialog for disk 2, or with "seldir" the
// select-directory form of the old shell, on its own for screenshots:
// disk_prompt_shot [seldir] [proposed directory], run in a Wine virtual
// desktop by take_shots.sh.
#include <windows.h>

#include <cstring>

#include "Forms.h"
#include "NewDisk.h"
#include "SelDir.h"
#include "WinPlatform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TApplication application;
  int next = 1;
  const bool selDir = __argc > next && std::strcmp(__argv[next], "seldir") == 0;
  if (selDir) ++next;
  std::string dir = __argc > next ? __argv[next] : "A:\\";
  if (!selDir) return AskForNextDisk(DetectPlatform().Version.IsNewShell, 2, "SETUP.2", dir) ? 0 : 1;
  return BrowseForDirectory(false, dir, nullptr) ? 0 : 1;
}
