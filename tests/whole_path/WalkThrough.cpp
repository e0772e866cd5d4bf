// The main job's walk when no person is at the screen: setup from the first
// disk page by page, the game from its icon, then the uninstaller, with a
// picture of each step.
// Usage: walkthrough.exe <disk 1> <disk 2> <Unix directory for the pictures>
#include <windows.h>

#include <cstdio>
#include <string>

#include "InstalledQuaderon.h"
#include "ScreenShot.h"
#include "UserWalk.h"

namespace {

int Report(const char* step, const std::string& error) {
  std::printf("%s: %s\n", step, error.empty() ? "ok" : error.c_str());
  std::fflush(stdout);
  return error.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::printf("usage: walkthrough <disk 1> <disk 2> <directory for the pictures>\n");
    return 2;
  }
  std::string shots = argv[3];
  ShotHook shot = [&](const char* name) { guidrv::SaveScreenShot(shots, name); };

  SetupWalk walk;
  walk.disk1 = argv[1];
  walk.disk2 = argv[2];
  walk.shot = shot;
  if (Report("setup", WalkSetup(walk))) return 1;
  std::string link = GroupFolder("Quaderon") + "\\Quaderon.lnk";
  if (Report("game", PlayFromLink(link, shot))) return 1;
  LinkInfo game;
  ReadLink(link, game);
  Registration reg = FindRegistration("Quaderon 1.0", game.workingDir);
  if (!reg.root) return Report("uninstall", "no uninstall registration");
  return Report("uninstall", Uninstall(ReadString(reg.root, reg.key, "UninstallString"), shot));
}
