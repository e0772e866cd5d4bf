// Wine has libraries built in that Windows lacks (the MinGW runtime, zlib1);
// a program that needs one runs under Wine and fails on Windows. Run with
// the runtime's libraries switched off (the ctest entry sets them), setup
// installs from a copy of the disks, the game starts from its link, and the
// uninstaller removes it all again. zlib1 cannot be switched off here:
// Debian's Wine builds its own user32 on it, so no Wine program would start;
// the check of the import tables covers it.
#include <gtest/gtest.h>

#include "InstalledQuaderon.h"
#include "UnattendedSetup.h"
#include "UserWalk.h"
#include "WholePathSupport.h"

TEST(WithoutWineLibraries, SetupTheGameAndTheUninstallerRun) {
  char overrides[1024] = "";
  GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
  for (const char* off : {"libstdc++-6=", "libgcc_s_dw2-1=", "libgcc_s_seh-1=", "libwinpthread-1="})
    ASSERT_NE(std::string(overrides).find(off), std::string::npos) << off << " is not switched off";

  std::string before = MachineState();
  std::string dir = MakeSetupFolder();
  CopyDisk(Disk1(), dir);
  CopyDisk(Disk2(), dir);
  std::string app = AppDir() + " ohne Wine";
  bool showed = true;
  EXPECT_EQ(RunSetup(dir, "/VERYSILENT \"/DIR=" + app + "\"", dir + "\\setup.log", showed), 0u)
      << ReadText(dir + "\\setup.log");

  EXPECT_EQ(PlayFromLink(GroupFolder("Quaderon") + "\\Quaderon.lnk", nullptr), "");
  Registration reg = FindRegistration("Quaderon 1.0", app);
  ASSERT_NE(reg.root, nullptr);
  EXPECT_EQ(Uninstall(ReadString(reg.root, reg.key, "UninstallString"), nullptr), "");
  EXPECT_EQ(MachineState(), before);
  RemoveFolder(dir);
}
