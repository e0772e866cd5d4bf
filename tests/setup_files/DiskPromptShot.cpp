// Shows the next-disk dialog for disk 2 on its own, for screenshots of the
// dialog as setup shows it: disk_prompt_shot [proposed directory], run in a
// Wine virtual desktop ("wine explorer /desktop=shot,640x480 ...") and
// taken with "import -window root".
#include <windows.h>

#include "Forms.h"
#include "NewDisk.h"
#include "WinPlatform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  DetectPlatform();
  TApplication application;
  std::string dir = __argc > 1 ? __argv[1] : "A:\\";
  return AskForNextDisk(2, "SETUP.2", dir) ? 0 : 1;
}
