// The directory values of the running system, and the helpers under older
// Windows versions (Wine's per-program version, set for the probe program).
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <string>

#include "DirValues.h"
#include "Directories.h"
#include "PathUtil.h"
#include "SetupErrors.h"
#include "SetupContext.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinPlatform.h"
#include "WinRegIni.h"
#include "WinTestSupport.h"

namespace {

// Fixture for tests that call InitDirectories against the live system; SetUp seeds the random
// generator from the tick count before every test.
class DirectoriesTest : public TPlatformTest {
protected:
  void SetUp() override {
    TPlatformTest::SetUp();
    SeedRandom(GetTickCount());
  }
  // InitDirectories creates a real temp directory, so it is removed here. The check for an empty
  // TempDir covers the test where creation fails. Resetting Setup.Dirs keeps one test's values out
  // of the next.
  void TearDown() override {
    if (!Setup.Dirs.TempDir.empty()) RemoveDirectoryA(Setup.Dirs.TempDir.c_str());
    Setup.Dirs = TSetupDirs();
    TPlatformTest::TearDown();
  }
};

}  // namespace

// Under the new shell, ProgramFilesPath stays at C: although SysDrive is overridden to Q:, so it
// does not follow SysDrive; compare the old-shell test, where it does.
TEST_F(DirectoriesTest, NewShell) {
  TEnvOverride drive("SystemDrive", "Q:");
  InitDirectories(Setup.Dirs, Setup.System);
  EXPECT_EQ(Setup.Dirs.WinDir, WindowsDirectory());
  EXPECT_EQ(Setup.Dirs.SystemDir, SystemDirectory());
  EXPECT_EQ(Setup.Dirs.SysDrive, "Q:");
  EXPECT_TRUE(SameText(Setup.Dirs.ProgramFilesPath, "C:\\Program Files")) << Setup.Dirs.ProgramFilesPath;
  EXPECT_TRUE(SameText(Setup.Dirs.CommonFilesPath, "C:\\Program Files\\Common Files")) << Setup.Dirs.CommonFilesPath;
  // Every folder must equal the system's path with a trailing backslash dropped unless the path is
  // a root. Every common folder must be non-empty.
  for (int i = 0; i < ShellFolderCount; ++i) {
    EXPECT_EQ(Setup.Dirs.UserShellFolders[i], DropSlashUnlessRoot(ShellFolderPath(Setup.System.Version, UserShellFolderIds[i]))) << i;
    EXPECT_EQ(Setup.Dirs.CommonShellFolders[i], DropSlashUnlessRoot(ShellFolderPath(Setup.System.Version, CommonShellFolderIds[i]))) << i;
    EXPECT_FALSE(Setup.Dirs.CommonShellFolders[i].empty()) << i;
  }
  // Index 2 is the programs folder that {group} builds on, and index 5 is the fonts folder;
  // FontsDir is taken from the user row.
  EXPECT_NE(Setup.Dirs.CommonShellFolders[2], Setup.Dirs.UserShellFolders[2]);
  EXPECT_EQ(Setup.Dirs.FontsDir, Setup.Dirs.UserShellFolders[5]);

  // The temp directory must exist, sit directly in the temp base directory and end in ".tmp".
  EXPECT_TRUE(IsExistingDir(Setup.Dirs.TempDir));
  EXPECT_EQ(DirectoryPart(Setup.Dirs.TempDir), TempBaseDirectory());
  EXPECT_EQ(Setup.Dirs.TempDir.compare(Setup.Dirs.TempDir.size() - 4, 4, ".tmp"), 0) << Setup.Dirs.TempDir;

  // With {app} set to "C:\\", the backslash after it is dropped, so "{app}\\{%SystemDrive}\\{tmp}"
  // gives "C:\\" + "Q:\\" + TempDir. An unset variable expands to nothing and leaves "\\x".
  Setup.Dirs.GroupName = "Quaderon";
  Setup.Dirs.InstallDir = "C:\\";
  EXPECT_EQ(ExpandConstants("{group}\\Quaderon.lnk", Setup.Dirs), Setup.Dirs.CommonShellFolders[2] + "\\Quaderon\\Quaderon.lnk");
  EXPECT_EQ(ExpandConstants("{userdesktop}|{fonts}", Setup.Dirs), Setup.Dirs.UserShellFolders[0] + "|" + Setup.Dirs.UserShellFolders[5]);
  EXPECT_EQ(ExpandConstants("{app}\\{%SystemDrive}\\{tmp}", Setup.Dirs), "C:\\Q:\\" + Setup.Dirs.TempDir);
  EXPECT_EQ(ExpandConstants("{%QUAD_NO_SUCH_VAR}\\x", Setup.Dirs), "\\x");
}

TEST_F(DirectoriesTest, OldShellAndWindows95Rules) {
  // Wine gives every new process its own SystemDrive, so these rules are
  // checked here, with the flags set by hand.
  TEnvOverride drive("SystemDrive", "Q:");
  // With IsNewShell cleared, every shell folder is empty and FontsDir falls back to SystemDir. The
  // program files paths are then built from SysDrive.
  Setup.System.Version.IsNewShell = false;
  InitDirectories(Setup.Dirs, Setup.System);
  EXPECT_EQ(Setup.Dirs.SysDrive, "Q:");
  EXPECT_EQ(Setup.Dirs.ProgramFilesPath, "Q:\\Program Files");  // the registry is not asked
  EXPECT_EQ(Setup.Dirs.CommonFilesPath, "Q:\\Program Files\\Common Files");
  for (int i = 0; i < ShellFolderCount; ++i)
    EXPECT_TRUE(Setup.Dirs.UserShellFolders[i].empty() && Setup.Dirs.CommonShellFolders[i].empty()) << i;
  EXPECT_EQ(Setup.Dirs.FontsDir, Setup.Dirs.SystemDir);
  // The second InitDirectories overwrites TempDir, and TearDown removes only the last directory,
  // so the first one is removed here.
  RemoveDirectoryA(Setup.Dirs.TempDir.c_str());

  // With IsNT cleared, the Q: override is not used and the drive comes back as C:.
  Setup.System.Version.IsNT = false;
  InitDirectories(Setup.Dirs, Setup.System);
  EXPECT_EQ(Setup.Dirs.SysDrive, "C:");  // SystemDrive is an NT variable
}

TEST_F(DirectoriesTest, TempDirThatCannotBeCreated) {
  // An existing directory in which nobody, not even root, creates anything.
  ASSERT_TRUE(IsExistingDir("Z:\\proc"));
  TEnvOverride tmp("TMP", "Z:\\proc");
  try {
    // Reaching the next line means a directory was created inside Z:\proc, which counts as a
    // failure.
    InitDirectories(Setup.Dirs, Setup.System);
    ADD_FAILURE() << "created " << Setup.Dirs.TempDir;
  } catch (const Exception& e) {
    std::string text = e.what();
    // The message is the prefix, then five characters of the generated name, then the 21
    // characters ".tmp nicht erstellen.". This is checked by total length, since the name part
    // differs from run to run.
    std::string prefix = "Setup konnte das Verzeichnis Z:\\proc\\vs-";
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    EXPECT_EQ(text.size(), prefix.size() + 5 + 21) << text;
    EXPECT_EQ(text.compare(text.size() - 21, 21, ".tmp nicht erstellen."), 0) << text;
  }
  // A failed creation must leave TempDir empty, so TearDown removes nothing.
  EXPECT_TRUE(Setup.Dirs.TempDir.empty());
}

namespace {

// The probe program must lie beside the running test program. Its name is also the key of the
// per-program Wine settings checked in the NT4 test.
const char* const ProbeName = "setup_probe.exe";

using TReport = std::map<std::string, std::string>;

// Runs the probe under the given Wine version (nullptr: the prefix's own)
// with extra parameters and returns its report.
TReport RunProbe(const char* version, const std::string& args = "") {
  TReport report;
  TScratchDir dir;
  std::string out = dir.File("report.txt");
  // The probe's Param0 is compared with this directory in the command-line test.
  std::string exe = DirectoryPart(GetParam(0)) + ProbeName;
  std::string line = "\"" + exe + "\" \"" + out + "\" " + args;
  // The version setting lives until RunProbe returns; the NT4 test checks that the per-program
  // registry key is gone afterwards.
  TWineVersionFor wineVersion(ProbeName, version);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  // CreateProcessA may write into the command-line buffer, so it gets the string's own storage
  // rather than a const pointer.
  if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "cannot start " << exe;
    return report;
  }
  // After a timeout the handles are still closed and whatever report exists is read.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::ifstream in(out);
  // Each report line is split at its first '='. Lines without one are skipped, and a repeated key
  // keeps its last value.
  for (std::string entry; std::getline(in, entry);) {
    size_t eq = entry.find('=');
    if (eq != std::string::npos) report[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  EXPECT_FALSE(report.empty()) << "no report from " << exe << " under " << (version ? version : "default");
  return report;
}

// The report value for a constant whose expansion raised the internal error: "error:" followed by
// the exception text.
const char* const C100 = "error:Interner Fehler C100";

}  // namespace

// WinVersion is major and minor as two hex bytes: 3.51 gives 03 33. Without the new shell, {fonts}
// falls back to {sys} and each shell-folder constant fails.
TEST(OlderWindows, NT351HasNoNewShell) {
  TReport r = RunProbe("nt351");
  EXPECT_EQ(r["IsNT"], "1");
  EXPECT_EQ(r["IsWin32s"], "0");
  EXPECT_EQ(r["WinVersion"], "0333");
  EXPECT_EQ(r["IsNewShell"], "0");
  EXPECT_EQ(r["IsAdmin"], "1");
  EXPECT_FALSE(r["{sys}"].empty());
  EXPECT_EQ(r["{fonts}"], r["{sys}"]);
  for (const char* name : {"{group}", "{userdesktop}", "{commonprograms}", "{sendto}"}) EXPECT_EQ(r[name], C100) << name;
}

// Windows 95 is not NT but has the new shell, so every shell-folder constant and {fonts} must
// expand to a value without an error.
TEST(OlderWindows, Windows95) {
  TReport r = RunProbe("win95");
  EXPECT_EQ(r["IsNT"], "0");
  EXPECT_EQ(r["IsWin32s"], "0");
  EXPECT_EQ(r["WinVersion"], "0400");
  EXPECT_EQ(r["IsNewShell"], "1");
  EXPECT_EQ(r["IsAdmin"], "1");
  EXPECT_TRUE(SameText(r["{pf}"], "C:\\Program Files")) << r["{pf}"];
  for (const char* name : {"{group}", "{userdesktop}", "{commonprograms}", "{sendto}", "{fonts}"})
    EXPECT_TRUE(!r[name].empty() && r[name].compare(0, 6, "error:") != 0) << name << ": " << r[name];
}

TEST(OlderWindows, Win32sIsRecognised) {
  TReport r = RunProbe("win31");
  EXPECT_EQ(r["IsWin32s"], "1");
  EXPECT_EQ(r["IsNT"], "0");
  EXPECT_EQ(r["IsNewShell"], "0");
}

TEST(OlderWindows, NT4HasTheNewShell) {
  TReport r = RunProbe("nt40");
  EXPECT_EQ(r["IsNT"], "1");
  EXPECT_EQ(r["WinVersion"], "0400");
  EXPECT_EQ(r["IsNewShell"], "1");
  // The probe chooses no group name, so {group} is the common programs folder plus a lone
  // backslash.
  EXPECT_EQ(r["{group}"], r["{commonprograms}"] + "\\");  // no group name chosen
  HKEY h;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\setup_probe.exe", 0, KEY_QUERY_VALUE, &h),
            ERROR_SUCCESS);
}

TEST(CommandLine, ParametersOfTheProcess) {
  // The empty quoted argument is not counted: the report path, the setup path and /dir= give 3,
  // and Param4 is empty. The /dir= value carries a non-ASCII byte, which must come through
  // unchanged.
  TReport r = RunProbe(nullptr, "\"C:\\My Files\\setup.0\" \"\" /dir=C:\\Spi\xe4le");
  EXPECT_EQ(r["CountParams"], "3");
  EXPECT_TRUE(SameText(DirectoryPart(r["Param0"]), DirectoryPart(GetParam(0)))) << r["Param0"];
  EXPECT_EQ(r["Param2"], "C:\\My Files\\setup.0");
  EXPECT_EQ(r["Param3"], "/dir=C:\\Spi\xe4le");
  EXPECT_EQ(r["Param4"], "");
}
