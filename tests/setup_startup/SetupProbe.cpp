// Reports what the setup helpers see on the running system, one "name=value"
// line each, into the file named by the first parameter. The tests start it
// under other Windows versions.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Directories.h"
#include "SetupErrors.h"
#include "SetupContext.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinPlatform.h"

namespace {

// Turns a failure of ExpandConstants into an "error:" line instead of ending the probe, so every
// constant still gets its own line.
std::string Expanded(const TSetupDirs& dirs, const char* text) {
  try {
    return ExpandConstants(text, dirs);
  } catch (const Exception& e) {
    return std::string("error:") + e.what();
  }
}

}  // namespace

int main() {
  // The output path is parameter 1. Without a file it can open, the probe ends with exit code 1
  // and writes nothing.
  FILE* out = std::fopen(GetParam(1).c_str(), "w");
  if (!out) return 1;
  auto put = [&](const std::string& name, const std::string& value) {
    std::fprintf(out, "%s=%s\n", name.c_str(), value.c_str());
  };
  TSetupContext setup;
  setup.System = DetectPlatform();
  // IsAdmin is filled in after DetectPlatform because HasAdminRights needs the detected version.
  setup.System.IsAdmin = HasAdminRights(setup.System.Version);
  char version[8];
  // Four upper-case hex digits. For example, 0x0501 is written as "0501".
  std::snprintf(version, sizeof version, "%04X", setup.System.Version.WinVersion);
  put("IsWin32s", setup.System.IsWin32s ? "1" : "0");
  put("IsNT", setup.System.Version.IsNT ? "1" : "0");
  put("WinVersion", version);
  put("IsNewShell", setup.System.Version.IsNewShell ? "1" : "0");
  put("IsAdmin", setup.System.IsAdmin ? "1" : "0");
  put("CountParams", std::to_string(CountParams()));
  // The loop runs up to CountParams()+1, so the output also shows what GetParam returns for the
  // index just past the last parameter.
  for (size_t n = 0; n <= CountParams() + 1; ++n) put("Param" + std::to_string(n), GetParam(n));

  SeedRandom(GetTickCount());
  InitDirectories(setup.Dirs, setup.System);
  for (const char* text : {"{win}", "{sys}", "{sd}", "{pf}", "{cf}", "{tmp}", "{fonts}", "{group}", "{userdesktop}",
                           "{commonprograms}", "{sendto}"})
    put(text, Expanded(setup.Dirs, text));
  // Removes the TempDir that the directory setup left behind. RemoveDirectoryA removes it only if
  // it is empty.
  RemoveDirectoryA(setup.Dirs.TempDir.c_str());
  std::fclose(out);
  return 0;
}
