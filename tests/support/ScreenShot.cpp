#include "ScreenShot.h"

#include <windows.h>

#include <cstdio>

#include "GuiDriver.h"

namespace guidrv {

namespace {
const DWORD WriteTimeoutMs = 20000;
const DWORD GrowthCheckMs = 200;
}  // namespace

// Wine runs import as a Unix process of its own that cannot be waited for:
// the picture is there when its file stops growing.
void SaveScreenShot(const std::string& unixDir, const char* name) {
  std::string unixPath = unixDir + "/" + name + ".png";
  Program p;
  if (!StartProgram("/usr/bin/import -window root " + unixPath, "", p)) {
    std::printf("cannot run import for %s\n", name);
    return;
  }
  EndProgram(p);
  std::string path = "Z:" + unixPath;
  DWORD last = 0;
  bool done = WaitUntil([&] {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    bool settled = data.nFileSizeLow != 0 && data.nFileSizeLow == last;
    last = data.nFileSizeLow;
    if (!settled) Sleep(GrowthCheckMs);
    return settled;
  }, WriteTimeoutMs);
  std::printf("%s.png%s\n", name, done ? "" : " not written");
  std::fflush(stdout);
}

}  // namespace guidrv
