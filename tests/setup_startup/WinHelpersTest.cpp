// The Windows helpers against Wine's real file system, environment, registry
// and INI files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "PathUtil.h"
#include "SetupContext.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinPlatform.h"
#include "WinRegIni.h"
#include "WinTestSupport.h"

namespace {

// Writes content to path, replacing any existing file. The ASSERT leaves only this helper, so the
// calling test goes on after a failed create.
void PutFile(const std::string& path, const std::string& content) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  DWORD written;
  WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(h);
}

using PlatformTest = TPlatformTest;

}  // namespace

TEST_F(PlatformTest, DefaultWineIsAModernNT) {
  EXPECT_TRUE(Setup.System.Version.IsNT);
  EXPECT_FALSE(Setup.System.IsWin32s);
  EXPECT_TRUE(Setup.System.Version.IsNewShell);
  EXPECT_GE(Setup.System.Version.WinVersion, 0x0500);
  EXPECT_TRUE(Setup.System.IsAdmin);  // root under Wine opens the service control manager
  Setup.System.Version.IsNT = false;
  // The test expects rights to be reported even when the version is marked as not NT.
  EXPECT_TRUE(HasAdminRights(Setup.System.Version));
}

TEST_F(PlatformTest, AttributesAndExistence) {
  TScratchDir dir;
  std::string file = dir.File("a.txt");
  PutFile(file, "x");
  EXPECT_TRUE(IsExistingDir(dir.Path()));
  // A trailing backslash is accepted.
  EXPECT_TRUE(IsExistingDir(dir.Path() + "\\"));
  EXPECT_TRUE(IsExistingPath(file));
  EXPECT_FALSE(IsExistingDir(file));
  EXPECT_FALSE(IsExistingPath(dir.File("missing")));
  // An empty path counts as missing.
  EXPECT_FALSE(IsExistingPath(""));
  EXPECT_TRUE(IsExistingDir("C:\\"));
  EXPECT_TRUE(IsExistingDir("\\"));  // the root of the current drive
  // QuietAttributes returns the attribute bits, so a plain file has no directory bit.
  EXPECT_EQ(QuietAttributes(file) & FILE_ATTRIBUTE_DIRECTORY, 0);

  // No drive behind the letter: -1, and the caller's error mode comes back.
  SetErrorMode(SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(QuietAttributes("Q:\\"), -1);
  EXPECT_EQ(QuietAttributes("Q:\\setup.0"), -1);
  // SetErrorMode returns the previous mode, so this reads back the mode QuietAttributes left
  // behind and resets it to 0.
  EXPECT_EQ(SetErrorMode(0), static_cast<UINT>(SEM_NOOPENFILEERRORBOX));
}

TEST_F(PlatformTest, ShortPaths) {
  TScratchDir dir;
  // The name has spaces, so its short form must differ from it.
  std::string longDir = dir.File("Langer Verzeichnisname");
  ASSERT_TRUE(CreateDirectoryA(longDir.c_str(), nullptr));
  std::string shortDir = ShortPathOf(longDir);
  EXPECT_NE(shortDir, longDir);
  EXPECT_EQ(shortDir.find(' '), std::string::npos) << shortDir;
  EXPECT_TRUE(IsExistingDir(shortDir)) << shortDir;
  // For a path that does not exist, ShortPathOf returns its input unchanged.
  EXPECT_EQ(ShortPathOf(dir.File("gibt es nicht")), dir.File("gibt es nicht"));
}

TEST_F(PlatformTest, EnvironmentValuesOfAnyLength) {
  // Lengths on both sides of 255/256, plus one far longer, check that EnvValue returns the whole
  // value whatever its size.
  for (size_t length : {1u, 254u, 255u, 256u, 5000u}) {
    std::string value(length, 'v');
    // A non-ASCII first byte checks that the value passes through byte for byte.
    value[0] = '\xe4';
    TEnvOverride var("QUAD_HELPER_TEST", value.c_str());
    EXPECT_EQ(EnvValue("QUAD_HELPER_TEST"), value) << length;
  }
  TEnvOverride none("QUAD_HELPER_TEST", nullptr);
  // A removed variable reads as an empty string.
  EXPECT_EQ(EnvValue("QUAD_HELPER_TEST"), "");
}

TEST_F(PlatformTest, SystemDirectories) {
  std::string win = WindowsDirectory(), sys = SystemDirectory();
  // Wine's default prefix has Windows in C:\windows. The comparison ignores case.
  EXPECT_TRUE(SameText(win, "C:\\windows")) << win;
  EXPECT_TRUE(IsExistingDir(sys)) << sys;
  // The system directory must lie inside the Windows directory.
  EXPECT_EQ(sys.compare(0, win.size(), win), 0) << sys;
}

TEST_F(PlatformTest, TempBaseDirectoryFallsBack) {
  TScratchDir tmp, temp;
  std::string missing = tmp.File("missing");
  {
    TEnvOverride a("TMP", tmp.Path().c_str()), b("TEMP", temp.Path().c_str());
    // TMP is used first when it names an existing directory, and the result gets a trailing
    // backslash.
    EXPECT_EQ(TempBaseDirectory(), tmp.Path() + "\\");
  }
  {
    // A missing TMP falls through to TEMP. A TEMP value that already ends in a backslash gets no
    // second one.
    TEnvOverride a("TMP", missing.c_str()), b("TEMP", (temp.Path() + "\\").c_str());
    EXPECT_EQ(TempBaseDirectory(), temp.Path() + "\\");
  }
  {
    TEnvOverride a("TMP", missing.c_str()), b("TEMP", nullptr);
    // With neither variable usable, the Windows directory is used.
    EXPECT_EQ(TempBaseDirectory(), WindowsDirectory() + "\\");
  }
  {
    SetCurrentDirectoryA(tmp.Path().c_str());
    TEnvOverride a("TMP", "."), b("TEMP", nullptr);
    // "." resolves against the current directory, here tmp. SameText is used because the case of
    // the resolved path may differ.
    EXPECT_TRUE(SameText(TempBaseDirectory(), tmp.Path() + "\\")) << TempBaseDirectory();
    // Moves the current directory out of tmp before the scratch directories are removed at scope
    // end.
    SetCurrentDirectoryA(WindowsDirectory().c_str());
  }
}

TEST_F(PlatformTest, ShellFolders) {
  for (int csidl : {0x02, 0x10, 0x17, 0x14}) {
    std::string path = ShellFolderPath(Setup.System.Version, csidl);
    EXPECT_TRUE(IsExistingDir(path)) << csidl << ": " << path;
  }
  // Folder 0x14 resolves to the Fonts folder under the Windows directory.
  EXPECT_TRUE(SameText(ShellFolderPath(Setup.System.Version, 0x14), WindowsDirectory() + "\\Fonts"));
  // A folder number that ShellFolderPath does not resolve yields an empty string.
  EXPECT_EQ(ShellFolderPath(Setup.System.Version, 0x7F), "");
  Setup.System.Version.IsNewShell = false;
  // Without the new shell, even a folder resolved above yields an empty string.
  EXPECT_EQ(ShellFolderPath(Setup.System.Version, 0x02), "");
}

TEST_F(PlatformTest, UniqueTempNamesSkipWhatExists) {
  TScratchDir dir;
  SeedRandom(7);
  std::string first = MakeUniqueTempName(dir.Path(), ".tmp");
  // The name's length is the directory, a backslash and 12 characters: "vs-" (3), five digits (5)
  // and ".tmp" (4).
  ASSERT_EQ(first.size(), dir.Path().size() + 1 + 12) << first;
  EXPECT_EQ(first.compare(0, dir.Path().size() + 4, dir.Path() + "\\vs-"), 0) << first;
  PutFile(first, "");
  // Reseeding repeats the first run's draws, so a different name can only come from skipping the
  // file that now exists.
  SeedRandom(7);
  std::string second = MakeUniqueTempName(dir.Path() + "\\", ".tmp");
  EXPECT_NE(second, first);
  // A directory at the second name checks that directories also count as taken.
  ASSERT_TRUE(CreateDirectoryA(second.c_str(), nullptr));
  SeedRandom(7);
  std::string third = MakeUniqueTempName(dir.Path(), ".tmp");
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  // The third name is free on disk.
  EXPECT_FALSE(IsExistingPath(third));
}

TEST_F(PlatformTest, ProbingForAWritableDirectoryLeavesNothing) {
  TScratchDir dir;
  // The probe succeeds in an existing folder, and the search below then finds no leftover .tmp
  // file.
  EXPECT_TRUE(CanCreateFileIn(dir.Path()));
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(dir.File("*.tmp").c_str(), &found);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE) << found.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
  // A folder that does not exist gives false.
  EXPECT_FALSE(CanCreateFileIn(dir.File("missing")));
}

// ---- Registry

namespace {

// Created under HKEY_CURRENT_USER for each test. TearDown deletes the whole tree.
const char* const TestKeyPath = "Software\\QuaderonHelperTest";

class RegistryTest : public PlatformTest {
protected:
  // Each test gets the key freshly created with full access in Key. The ASSERT stops the test if
  // creation fails.
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TestKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // The handle is closed before the tree under it is deleted.
    RegCloseKey(Key);
    DeleteRegKeyTree(Setup.System.Version, HKEY_CURRENT_USER, TestKeyPath);
    PlatformTest::TearDown();
  }
  // The byte count is passed exactly as given, so whether a stored string carries a NUL depends on
  // the data the caller builds.
  void Set(const char* name, DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetValueExA(Key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }
  HKEY Key = nullptr;
};

// Being able to open the key for query is the existence test.
bool KeyExists(HKEY root, const std::string& path) {
  HKEY h;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

}  // namespace

TEST_F(RegistryTest, ReadRegString) {
  std::string longText(1000, 'L');
  // The values cover a string with a NUL, without one ("bare", "unterminated"), a long string, and
  // types that are not strings.
  Set("sz", REG_SZ, std::string("Programme\0", 10));
  Set("expand", REG_EXPAND_SZ, std::string("%WINDIR%\\x\0", 11));
  Set("empty", REG_SZ, std::string("\0", 1));
  Set("bare", REG_SZ, "");
  Set("unterminated", REG_SZ, "abc");
  Set("long", REG_SZ, longText + '\0');
  Set("dword", REG_DWORD, std::string("\1\0\0\0", 4));
  Set("binary", REG_BINARY, "abc");
  struct {
    const char* Name;
    bool Ok;
    std::string Value;
  } cases[] = {
      {"sz", true, "Programme"},  {"expand", true, "%WINDIR%\\x"}, {"empty", true, ""},
      {"bare", true, ""},         {"unterminated", true, "abc"},  {"long", true, longText},
      {"dword", false, ""},       {"binary", false, ""},          {"missing", false, ""},
  };
  for (const auto& c : cases) {
    // value starts as "old", so the check shows that ReadRegString also sets it to "" when it
    // fails.
    std::string value = "old";
    EXPECT_EQ(ReadRegString(Key, c.Name, value), c.Ok) << c.Name;
    EXPECT_EQ(value, c.Value) << c.Name;
  }
}

TEST_F(RegistryTest, RegValuePresent) {
  Set("named", REG_SZ, std::string("x\0", 2));
  EXPECT_TRUE(RegValuePresent(Key, "named"));
  EXPECT_FALSE(RegValuePresent(Key, "other"));
  EXPECT_FALSE(RegValuePresent(Key, ""));  // the unnamed value is not set
  Set("", REG_SZ, std::string("\0", 1));
  EXPECT_TRUE(RegValuePresent(Key, ""));
  ASSERT_EQ(RegDeleteValueA(Key, ""), ERROR_SUCCESS);
  EXPECT_FALSE(RegValuePresent(Key, ""));
}

TEST_F(RegistryTest, DeleteRegKeyTree) {
  // Tree has subkeys nested up to three levels, each holding a value. Keep is a sibling that must
  // survive the delete.
  const char* const paths[] = {"Tree\\A\\A1\\A11", "Tree\\A\\A2", "Tree\\B", "Tree\\C\\C1", "Keep"};
  for (const char* path : paths) {
    HKEY h;
    ASSERT_EQ(RegCreateKeyExA(Key, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
    RegSetValueExA(h, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    RegCloseKey(h);
  }
  EXPECT_TRUE(DeleteRegKeyTree(Setup.System.Version, Key, "Tree"));
  EXPECT_FALSE(KeyExists(Key, "Tree"));
  EXPECT_TRUE(KeyExists(Key, "Keep"));
  // A second delete reports false because Tree is already gone.
  EXPECT_FALSE(DeleteRegKeyTree(Setup.System.Version, Key, "Tree"));
}

TEST_F(RegistryTest, CurrentVersionStrings) {
  // Wine's default paths are compared ignoring case. On failure the actual value is streamed.
  EXPECT_TRUE(SameText(ProgramFilesFromRegistry(Setup.System.Version), "C:\\Program Files")) << ProgramFilesFromRegistry(Setup.System.Version);
  EXPECT_TRUE(SameText(CommonFilesFromRegistry(Setup.System.Version), "C:\\Program Files\\Common Files")) << CommonFilesFromRegistry(Setup.System.Version);
  // A missing value reads as "".
  EXPECT_EQ(CurrentVersionString(Setup.System.Version, "QuaderonNoSuchValue"), "");
  Setup.System.Version.IsNewShell = false;
  // Without the new shell the result is "".
  EXPECT_EQ(ProgramFilesFromRegistry(Setup.System.Version), "");
}

// ---- INI files

TEST_F(PlatformTest, IniEntriesInAFile) {
  TScratchDir dir;
  std::string ini = dir.File("test.ini");
  for (const char* value : {"Wert", "x1234x", "x5678x", "", "a longer value"})
    EXPECT_TRUE(WriteIniEntry("Abschnitt", value[0] ? value : "leer", value, ini)) << value;
  for (const char* key : {"Wert", "x1234x", "x5678x", "leer", "a longer value"})
    EXPECT_TRUE(IniEntryPresent("Abschnitt", key, ini)) << key;
  EXPECT_FALSE(IniEntryPresent("Abschnitt", "fehlt", ini));
  EXPECT_FALSE(IniEntryPresent("Anderer", "Wert", ini));
  // A file that does not exist holds no entries.
  EXPECT_FALSE(IniEntryPresent("Abschnitt", "Wert", dir.File("none.ini")));
  // Writing into a folder that does not exist fails.
  EXPECT_FALSE(WriteIniEntry("A", "k", "v", dir.File("missing\\x.ini")));
}

TEST_F(PlatformTest, IniEntriesInTheWindowsProfile) {
  const char* section = "QuaderonHelperTest";
  // An empty file name means the Windows profile, as the read-back from win.ini below shows.
  EXPECT_FALSE(IniEntryPresent(section, "Key", ""));
  EXPECT_TRUE(WriteIniEntry(section, "Key", "x1234x", ""));
  EXPECT_TRUE(IniEntryPresent(section, "Key", ""));
  char buf[32];
  GetPrivateProfileStringA(section, "Key", "", buf, sizeof buf, "win.ini");
  EXPECT_STREQ(buf, "x1234x");
  // A null key and value remove the whole section, leaving the profile as it was.
  WriteProfileStringA(section, nullptr, nullptr);
  EXPECT_FALSE(IniEntryPresent(section, "Key", ""));
}
