// Quaderon as a person meets it, under Wine: setup walked from the first
// disk (the second one given at the prompt), the marks it leaves, the game
// started from its icon, the uninstaller started from the registration; and
// setup left at every page and during extraction. Each time the machine ends
// as it was before.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "InstalledQuaderon.h"
#include "UserWalk.h"
#include "WholePathSupport.h"

namespace {

const char TitleWithVersion[] = "Quaderon 1.0";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void ExpectInstalled(const std::string& app) {
  for (const char* name : {"Quaderon.HLP", "Quaderon.dat", "Liesmich.txt", "Lizenz.txt", "unins000.exe",
                           "unins000.dat"})
    EXPECT_TRUE(Exists(app + "\\" + name)) << name;
  EXPECT_EQ(Bytes(app + "\\Quaderon.exe"), Bytes(WindowsPath(GAME_EXE))) << "the game as built";
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, QuaderonKey, "Verzeichnis"), app);
  char table[16] = "";
  GetPrivateProfileStringA("Quaderon", "Tisch", "", table, sizeof table, (app + "\\Quaderon.ini").c_str());
  EXPECT_STREQ(table, "0");

  std::string group = GroupFolder("Quaderon");
  ASSERT_FALSE(group.empty()) << "no program group \"Quaderon\"";
  LinkInfo game, readme, remove;
  ASSERT_TRUE(ReadLink(group + "\\Quaderon.lnk", game));
  EXPECT_EQ(game.target, app + "\\Quaderon.exe");
  EXPECT_EQ(game.workingDir, app);
  ASSERT_TRUE(ReadLink(group + "\\Liesmich.lnk", readme));
  EXPECT_EQ(readme.target, app + "\\Liesmich.txt");
  ASSERT_TRUE(ReadLink(group + "\\Quaderon entfernen.lnk", remove));
  EXPECT_EQ(remove.target, app + "\\unins000.exe");

  Registration reg = FindRegistration(TitleWithVersion, app);
  ASSERT_NE(reg.root, nullptr) << "no uninstall registration";
  EXPECT_EQ(ReadString(reg.root, reg.key, "DisplayName"), TitleWithVersion);
  EXPECT_EQ(ReadString(reg.root, reg.key, "UninstallString"), "\"" + app + "\\unins000.exe\"");
}

}  // namespace

TEST(WholePath, InstallPlayUninstallLeavesTheMachineAsBefore) {
  std::string before = MachineState();
  SetupWalk walk;
  walk.disk1 = Disk1();
  walk.disk2 = Disk2();
  ASSERT_EQ(WalkSetup(walk), "");
  std::string app = AppDir();
  ExpectInstalled(app);

  EXPECT_EQ(PlayFromLink(GroupFolder("Quaderon") + "\\Quaderon.lnk", nullptr), "");

  Registration reg = FindRegistration(TitleWithVersion, app);
  ASSERT_NE(reg.root, nullptr);
  EXPECT_EQ(Uninstall(ReadString(reg.root, reg.key, "UninstallString"), nullptr), "");
  EXPECT_EQ(MachineState(), before);
}

TEST(WholePath, LeavingSetupAnywhereLeavesTheMachineAsBefore) {
  const struct {
    SetupStop stop;
    const char* where;
  } stops[] = {
      {SetupStop::Welcome, "welcome page"},     {SetupStop::Licence, "licence page"},
      {SetupStop::InfoBefore, "information"},   {SetupStop::Directory, "directory page"},
      {SetupStop::Group, "group page"},         {SetupStop::Ready, "ready page"},
      {SetupStop::DiskPrompt, "disk prompt"},   {SetupStop::Progress, "progress form"},
  };
  for (const auto& s : stops) {
    std::string before = MachineState();
    SetupWalk walk;
    walk.disk1 = Disk1();
    walk.disk2 = Disk2();
    walk.stop = s.stop;
    // At the disk prompt the first disk's files are in place: rollback has
    // work to do.
    std::string atPrompt;
    walk.shot = [&](const char* name) {
      if (std::string(name) == "08_disk_prompt") atPrompt = MachineState();
    };
    EXPECT_EQ(WalkSetup(walk), "") << s.where;
    if (s.stop == SetupStop::DiskPrompt) {
      EXPECT_NE(atPrompt, before) << "nothing installed before disk 2";
    }
    EXPECT_EQ(MachineState(), before) << "left at the " << s.where;
  }
}
