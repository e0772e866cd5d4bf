/*
 * Tests constant expansion, the helpers that derive directory values, and message-token
 * replacement, with no access to the real system. Expand calls ExpandConstantsWith with a fixed
 * TSetupDirs and FakeEnv in place of the environment, so every result can be written out in full.
 * NewShellDirs describes an administrator's machine with every shell folder filled. OldShellDirs
 * clears the folders through FillShellFolders, the same helper whose merging rules are tested
 * directly. The message tests check rounding up to the next tenth of a megabyte and token
 * replacement.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DirValues.h"
#include "ExpandConst.h"
#include "SetupErrors.h"

namespace {

// Any other name gives an empty string. The entry for the empty name lets "{%}" be told apart from
// an unset variable. BRACES holds text that looks like constants, and SLASHED ends in a backslash
// for the backslash rule.
std::string FakeEnv(const std::string& name) {
  static const std::map<std::string, std::string> vars = {
      {"WINDIR", "C:\\WINDOWS"}, {"BRACES", "{app}{{x}"}, {"SLASHED", "E:\\data\\"}, {"", "empty name"}};
  auto it = vars.find(name);
  return it == vars.end() ? std::string() : it->second;
}

// A machine with the new shell, as an administrator.
TSetupDirs NewShellDirs() {
  TSetupDirs d;
  d.SourceDir = "A:\\";
  d.TempDir = "C:\\TEMP\\vs-00001.tmp";
  d.InstallDir = "C:\\Spiele\\Quaderon";
  d.WinDir = "C:\\WINDOWS";
  d.SystemDir = "C:\\WINDOWS\\SYSTEM";
  d.SysDrive = "C:";
  d.ProgramFilesPath = "C:\\Programme";
  d.CommonFilesPath = "C:\\Programme\\Gemeinsame Dateien";
  d.GroupName = "Quaderon";
  d.FontsDir = "C:\\WINDOWS\\FONTS";
  // Both rows use the same index order: desktop, start menu, programs, startup, send-to, fonts, as
  // the expected results below show.
  const char* user[] = {"U:\\Desktop", "U:\\Start", "U:\\Start\\Programs", "U:\\Start\\Programs\\Startup",
                        "U:\\SendTo", "C:\\WINDOWS\\FONTS"};
  const char* common[] = {"P:\\Desktop", "P:\\Start", "P:\\Start\\Programs", "P:\\Start\\Programs\\Startup",
                          "P:\\SendTo", "P:\\Fonts"};
  for (int i = 0; i < ShellFolderCount; ++i) {
    d.UserShellFolders[i] = user[i];
    d.CommonShellFolders[i] = common[i];
  }
  return d;
}

// The same machine without the new shell: no shell folders at all.
TSetupDirs OldShellDirs() {
  TSetupDirs d = NewShellDirs();
  // With the new-shell flag false, the lookup is never called and every folder ends up empty.
  // FontsDir then becomes SystemDir, as OldShellHasNoFolders expects.
  FillShellFolders(d, false, true, [](int) -> std::string { return "never asked"; });
  return d;
}

std::string Expand(const std::string& text, const TSetupDirs& d = NewShellDirs()) {
  return ExpandConstantsWith(text, d, FakeEnv);
}

struct Case {
  const char* In;
  const char* Out;
};

}  // namespace

// {sendto} and {fonts} take the user row even on this administrator machine, while {group} builds
// on the common programs folder.
TEST(ExpandConstants, DirectoryConstants) {
  Case cases[] = {
      {"{src}\\SETUP.1", "A:\\SETUP.1"},
      {"{tmp}\\x", "C:\\TEMP\\vs-00001.tmp\\x"},
      {"{app}\\readme.txt", "C:\\Spiele\\Quaderon\\readme.txt"},
      {"{win}|{sys}|{sd}|{pf}|{cf}", "C:\\WINDOWS|C:\\WINDOWS\\SYSTEM|C:|C:\\Programme|C:\\Programme\\Gemeinsame Dateien"},
      {"{groupname}", "Quaderon"},
      {"{group}\\Quaderon.lnk", "P:\\Start\\Programs\\Quaderon\\Quaderon.lnk"},
      {"{userdesktop}|{userstartmenu}|{userprograms}|{userstartup}",
       "U:\\Desktop|U:\\Start|U:\\Start\\Programs|U:\\Start\\Programs\\Startup"},
      {"{commondesktop}|{commonstartmenu}|{commonprograms}|{commonstartup}",
       "P:\\Desktop|P:\\Start|P:\\Start\\Programs|P:\\Start\\Programs\\Startup"},
      {"{sendto}|{fonts}", "U:\\SendTo|C:\\WINDOWS\\FONTS"},  // the user row wins
      {"{%WINDIR}\\x", "C:\\WINDOWS\\x"},
      {"x{\\}y", "x\\y"},
      {"no constants", "no constants"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.In), c.Out) << c.In;
}

// "{{" gives a literal brace. Unknown names, names in other case, "{}" and an unclosed "{app" stay
// verbatim. A brace inside a name is dropped, so "{ab{cd}" gives "{abcd}".
TEST(ExpandConstants, BracesAndUnknownNames) {
  Case cases[] = {
      {"{{app}", "{app}"},
      {"a{{", "a{"},
      {"{{{{", "{{"},
      {"{}", "{}"},
      {"{other}\\x", "{other}\\x"},
      {"{App}", "{App}"},
      {"{ab{cd}", "{abcd}"},
      {"{app", "{app"},
      {"}{app}{", "}C:\\Spiele\\Quaderon{"},
      {"{x}{app}", "{x}C:\\Spiele\\Quaderon"},
      {"{%}", "empty name"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.In), c.Out) << c.In;
}

// The drop happens only when the inserted value ends in a backslash. "D:\\" followed by "\\x"
// gives "D:\\x", and only one of two backslashes goes. {group} applies the rule, while {groupname}
// and {\} do not. An unset variable inserts nothing, so its backslash stays.
TEST(ExpandConstants, BackslashRule) {
  TSetupDirs root = NewShellDirs();
  root.InstallDir = "D:\\";
  root.GroupName = "G\\";
  Case cases[] = {
      {"{app}\\x", "D:\\x"},
      {"{app}x", "D:\\x"},
      {"{app}\\\\x", "D:\\\\x"},  // only one backslash goes
      {"{app}", "D:\\"},
      {"{%SLASHED}\\f", "E:\\data\\f"},
      {"{%NOSUCHVAR}\\x", "\\x"},
      {"{groupname}\\x", "G\\\\x"},  // without the rule
      {"{\\}\\x", "\\\\x"},          // without the rule
      {"{group}\\x", "P:\\Start\\Programs\\G\\x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.In, root), c.Out) << c.In;
}

// Values are inserted verbatim. The braces in BRACES and in an InstallDir of "C:\\{win}" are not
// scanned again.
TEST(ExpandConstants, InsertedValuesAreNotExpandedAgain) {
  EXPECT_EQ(Expand("{%BRACES}\\{app}"), "{app}{{x}\\C:\\Spiele\\Quaderon");
  TSetupDirs d = NewShellDirs();
  d.InstallDir = "C:\\{win}";
  EXPECT_EQ(Expand("{app}\\{sys}", d), "C:\\{win}\\C:\\WINDOWS\\SYSTEM");
}

// On an old shell, {fonts} gives the system directory and {groupname} still works. Each
// shell-folder constant raises C100, even after {app} has already expanded.
TEST(ExpandConstants, OldShellHasNoFolders) {
  TSetupDirs old = OldShellDirs();
  EXPECT_EQ(Expand("{fonts}\\x.ttf", old), "C:\\WINDOWS\\SYSTEM\\x.ttf");
  EXPECT_EQ(Expand("{groupname}", old), "Quaderon");
  for (const char* text : {"{group}\\x", "{userdesktop}", "{userstartmenu}", "{userprograms}", "{userstartup}",
                           "{sendto}", "{commondesktop}", "{commonstartmenu}", "{commonprograms}",
                           "{commonstartup}", "ok {app} then {group}"}) {
    try {
      Expand(text, old);
      ADD_FAILURE() << text << " expanded";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Interner Fehler C100") << text;
    }
  }
  // An escaped constant is no constant and raises nothing.
  EXPECT_EQ(Expand("{{group}", old), "{group}");
}

// As non-administrator, the common row is filled from the user lookups: {commonprograms} gives
// U:\\Programs, and the desktop loses its trailing backslash. {group} follows. As administrator,
// the common lookups are used.
TEST(ExpandConstants, NonAdministratorGetsTheUserFolders) {
  std::map<int, std::string> system = {{0x10, "U:\\Desktop\\"}, {0x0B, "U:\\Start"},  {0x02, "U:\\Programs"},
                                       {0x07, "U:\\Startup"},   {0x09, "U:\\SendTo"}, {0x14, "C:\\Fonts"},
                                       {0x19, "P:\\Desktop"},   {0x16, "P:\\Start"},  {0x17, "P:\\Programs"},
                                       {0x18, "P:\\Startup"}};
  TSetupDirs d = NewShellDirs();
  FillShellFolders(d, true, false, [&](int id) { return system[id]; });
  EXPECT_EQ(Expand("{group}", d), "U:\\Programs\\Quaderon");
  EXPECT_EQ(Expand("{commonprograms}|{commondesktop}", d), "U:\\Programs|U:\\Desktop");

  FillShellFolders(d, true, true, [&](int id) { return system[id]; });
  EXPECT_EQ(Expand("{group}", d), "P:\\Programs\\Quaderon");
}

// std::map's operator[] turns a missing id into an empty path. A missing common folder falls back
// to the user one, and the backslash is kept on the root "F:\\". FontsDir falls back to SystemDir
// once the fonts id is gone.
TEST(DirValues, ShellFolders) {
  std::map<int, std::string> system = {{0x10, "U:\\Desktop\\"}, {0x02, "U:\\Programs"}, {0x14, "F:\\"},
                                       {0x19, "P:\\Desktop\\"}, {0x09, "U:\\SendTo"}};
  TSetupDirs d;
  d.SystemDir = "C:\\WINDOWS\\SYSTEM";
  FillShellFolders(d, true, true, [&](int id) { return system[id]; });
  const char* user[] = {"U:\\Desktop", "", "U:\\Programs", "", "U:\\SendTo", "F:\\"};
  const char* common[] = {"P:\\Desktop", "", "U:\\Programs", "", "U:\\SendTo", "F:\\"};
  for (int i = 0; i < ShellFolderCount; ++i) {
    EXPECT_EQ(d.UserShellFolders[i], user[i]) << i;
    EXPECT_EQ(d.CommonShellFolders[i], common[i]) << i;
  }
  EXPECT_EQ(d.FontsDir, "F:\\");

  system.erase(0x14);
  FillShellFolders(d, true, true, [&](int id) { return system[id]; });
  EXPECT_EQ(d.FontsDir, "C:\\WINDOWS\\SYSTEM");

  FillShellFolders(d, false, true, [&](int id) { return system[id]; });
  for (int i = 0; i < ShellFolderCount; ++i) EXPECT_TRUE(d.UserShellFolders[i].empty() && d.CommonShellFolders[i].empty());
  EXPECT_EQ(d.FontsDir, "C:\\WINDOWS\\SYSTEM");
}

// A system directory spelled as lying inside the Windows directory is kept unprobed. Any other is
// probed and replaced by the Windows directory if the probe fails. The prefix test is
// case-sensitive, so the lower-case spelling is probed.
TEST(DirValues, SystemDirOutsideTheWindowsDirIsProbed) {
  std::vector<std::string> probed;
  auto writable = [&](const std::string& dir) { probed.push_back(dir); return true; };
  auto readOnly = [&](const std::string& dir) { probed.push_back(dir); return false; };
  EXPECT_EQ(UsableSystemDir("C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS", readOnly), "C:\\WINDOWS\\SYSTEM");
  EXPECT_TRUE(probed.empty());
  EXPECT_EQ(UsableSystemDir("S:\\SYSTEM32", "C:\\WINDOWS", readOnly), "C:\\WINDOWS");
  EXPECT_EQ(UsableSystemDir("S:\\SYSTEM32", "C:\\WINDOWS", writable), "S:\\SYSTEM32");
  EXPECT_EQ(UsableSystemDir("c:\\windows\\system", "C:\\WINDOWS", readOnly), "C:\\WINDOWS");
  EXPECT_EQ(probed, (std::vector<std::string>{"S:\\SYSTEM32", "S:\\SYSTEM32", "c:\\windows\\system"}));
}

// A given SystemDrive wins. Otherwise the drive or UNC share of the Windows directory is used, and
// C: when there is none. Common Files avoids a doubled backslash after a root.
TEST(DirValues, DrivesAndProgramFiles) {
  EXPECT_EQ(SysDriveFrom("D:", "C:\\WINDOWS"), "D:");
  EXPECT_EQ(SysDriveFrom("", "E:\\WINNT"), "E:");
  EXPECT_EQ(SysDriveFrom("", "\\\\server\\share\\windows"), "\\\\server\\share");
  EXPECT_EQ(SysDriveFrom("", "WINDOWS"), "C:");
  EXPECT_EQ(SysDriveFrom("", ""), "C:");
  EXPECT_EQ(ProgramFilesFrom("", "D:"), "D:\\Program Files");
  EXPECT_EQ(ProgramFilesFrom("C:\\Programme", "D:"), "C:\\Programme");
  EXPECT_EQ(CommonFilesFrom("", "D:\\Program Files"), "D:\\Program Files\\Common Files");
  EXPECT_EQ(CommonFilesFrom("", "D:\\"), "D:\\Common Files");
  EXPECT_EQ(CommonFilesFrom("X:\\CF", "D:\\Program Files"), "X:\\CF");
}

// The value is bytes / 1048576, rounded up to a tenth. 943718 lies below 0.9 MB (943718.4) and
// gives 0.9, while 943719 gives 1.0. 0xFFFFFFFF gives 4096.0 without overflow.
TEST(MessageTokens, RequiredSpaceRoundsUpToTheNextTenth) {
  struct {
    uint32_t Bytes;
    const char* Text;
  } cases[] = {
      {0, "0.0"},          {1, "0.1"},           {1048576, "1.0"},      {1048577, "1.1"},
      {943718, "0.9"},     {943719, "1.0"},      {104857, "0.1"},       {104858, "0.2"},
      {2147483648u, "2048.0"}, {0xFFFFFFFFu, "4096.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(RequiredSpaceText(c.Bytes), c.Text) << c.Bytes;
}

// Every occurrence is replaced. Tokens in other case and unclosed tokens stay. A title that itself
// reads "[name]" is not replaced again.
TEST(MessageTokens, ReplacesEveryToken) {
  EXPECT_EQ(ExpandMessageTokensWith("[name] [name/ver]: [mb] MB, [mb] MB; [Name] [name", "Quaderon",
                                    "Quaderon 1.1", 1048577),
            "Quaderon Quaderon 1.1: 1.1 MB, 1.1 MB; [Name] [name");
  EXPECT_EQ(ExpandMessageTokensWith("[name]", "[name]", "v", 0), "[name]");
}

TEST(MessageTokens, TakeTheLoadedSetupData) {
  TSetupData data;
  data.Header.AppTitle = "Quaderon";
  data.Header.AppTitleWithVersion = "Quaderon 1.1";
  // 3 MB plus one byte rounds up to 3.1.
  data.TotalUnpackedSize = 3 * 1048576 + 1;
  EXPECT_EQ(ExpandMessageTokens("[name/ver] ([name]) braucht [mb] MB.", data), "Quaderon 1.1 (Quaderon) braucht 3.1 MB.");
}
