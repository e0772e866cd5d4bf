// The uninstaller as a user meets it: installed as unins000.exe beside a log
// that the install run's writer saved, it asks, removes what the log names,
// itself and its data file, and leaves its temporary copy, in a folder of its
// own, to the next restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "GuiDriver.h"
#include "UndoChanges.h"

using namespace guidrv;

namespace {

const char kKey[] = "Software\\QuaderonUninstallTest";
const DWORD kTimeout = 20000;
const DWORD kExitRemoved = 0, kExitFailed = 1, kExitNotWanted = 2, kExitRestartNeeded = 3;

std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool KeyExists(const char* key) {
  HKEY h;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

std::string PendingRenames() {
  HKEY h;
  std::string text;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0,
                    KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
    return text;
  DWORD size = 0;
  if (RegQueryValueExA(h, "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
    text.resize(size);
    RegQueryValueExA(h, "PendingFileRenameOperations", nullptr, nullptr,
                     reinterpret_cast<BYTE*>(&text[0]), &size);
  }
  RegCloseKey(h);
  return text;
}

// An installed Quaderon: its folder with the game, a registry key, and the
// uninstaller with the log of all three.
class Uninstaller : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken once: every case points TMP somewhere else.
    static const std::string temp = [] {
      char path[MAX_PATH];
      GetTempPathA(MAX_PATH, path);
      return std::string(path);
    }();
    static int n = 0;
    Root = temp + "uninst_test_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(n++);
    App = Root + "\\Quaderon";
    Tmp = Root + "\\tmp";
    CreateDirectoryA(Root.c_str(), nullptr);
    CreateDirectoryA(Tmp.c_str(), nullptr);
    CreateDirectoryA(App.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", Tmp.c_str());
    SetEnvironmentVariableA("TEMP", Tmp.c_str());
    HANDLE f = CreateFileA(Game().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(f);
    HKEY h;
    RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    RegCloseKey(h);
    ASSERT_TRUE(CopyFileA(WindowsPath(UNINSTALLER_EXE).c_str(), Exe().c_str(), FALSE));

    TUndoChanges log;
    log.AppId = "Quaderon";
    log.AppDir = App;
    log.AddRecord(rkRemoveDirectory, {App}, dfRemoveSelf);
    log.AddRecord(rkRemoveFile, {Game(), ""}, 0);
    log.AddRecord(rkRegistryKey, {kKey}, int32_t(0x80000001u));
    log.SaveToFile(Data());
  }
  void TearDown() override {
    EndProgram(Running);
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    Program rm;
    if (StartProgram("cmd /c rmdir /s /q \"" + Root + "\"", "", rm)) {
      WaitForExit(rm, kTimeout);
      EndProgram(rm);
    }
  }

  std::string Game() const { return App + "\\Quaderon.exe"; }
  std::string Exe() const { return App + "\\unins000.exe"; }
  std::string Data() const { return App + "\\unins000.dat"; }

  // Starts the uninstaller and answers its first box; returns that box.
  MessageBoxInfo StartAndAnswer(int answer) {
    MessageBoxInfo box;
    EXPECT_TRUE(StartProgram("\"" + Exe() + "\"", App, Running));
    EXPECT_TRUE(WaitForMessageBox(Running.pid, kTimeout, box));
    AnswerMessageBox(box.window, answer);
    return box;
  }

  // Runs the uninstaller with these switches and a log; returns its exit code.
  DWORD RunUnattended(const std::string& switches) {
    EXPECT_TRUE(StartProgram("\"" + Exe() + "\" " + switches + " \"/LOG=" + Log() + "\"", App, Running));
    return WaitForExit(Running, kTimeout);
  }
  std::string Log() const { return Root + "\\uninstall log.txt"; }
  std::string LogText() const {
    std::string text;
    HANDLE f = CreateFileA(Log().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    char buffer[4096];
    DWORD got = 0;
    while (f != INVALID_HANDLE_VALUE && ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0)
      text.append(buffer, got);
    CloseHandle(f);
    return text;
  }
  bool AnyBoxShown() { return FindTopWindow(0, "#32770", "Deinstallation") != nullptr; }

  void ExpectNothingRemoved() {
    EXPECT_TRUE(Exists(Game()));
    EXPECT_TRUE(Exists(Exe()));
    EXPECT_TRUE(Exists(Data()));
    EXPECT_TRUE(KeyExists(kKey));
  }

  std::string Root, App, Tmp;
  Program Running;
};

}  // namespace

TEST_F(Uninstaller, AsksThenRemovesEverythingAndItself) {
  MessageBoxInfo ask = StartAndAnswer(IDYES);
  EXPECT_EQ(ask.caption, "Deinstallation");
  EXPECT_EQ(ask.text, "M\xF6" "chten Sie Quaderon und alle zugeh\xF6rigen Komponenten vollst\xE4ndig entfernen?");
  EXPECT_EQ(WaitForExit(Running, kTimeout), kExitRemoved);

  // The copy in the temporary folder does the work and reports.
  MessageBoxInfo done;
  ASSERT_TRUE(WaitForMessageBox(0, kTimeout, done));
  EXPECT_EQ(done.text, "Quaderon wurde erfolgreich von Ihrem Computer entfernt.");
  EXPECT_FALSE(Exists(App)) << "the folder with the game, the uninstaller and its data";
  EXPECT_FALSE(KeyExists(kKey));
  AnswerMessageBox(done.window, IDOK);

  // The copy ran from a folder it made itself, named by 24 random hex
  // digits; both go at the next restart.
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((Tmp + "\\unins-*").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "the temporary copy's folder";
  FindClose(h);
  const std::string folder = found.cFileName;
  EXPECT_EQ(folder.find_first_not_of("0123456789abcdef", 6), std::string::npos) << folder;
  EXPECT_EQ(folder.size(), 30u) << folder;
  EXPECT_TRUE(Exists(Tmp + "\\" + folder + "\\unins000.exe"));
  const std::string pending = PendingRenames();
  EXPECT_NE(pending.find(folder + "\\unins000.exe"), std::string::npos) << "the copy is deleted at the next restart";
  EXPECT_NE(pending.find(folder + std::string(1, '\0')), std::string::npos) << "and its folder";
}

TEST_F(Uninstaller, NoChangesNothing) {
  StartAndAnswer(IDNO);
  EXPECT_EQ(WaitForExit(Running, kTimeout), kExitNotWanted);
  ExpectNothingRemoved();
}

TEST_F(Uninstaller, RefusesADamagedLogAndChangesNothing) {
  HANDLE f = CreateFileA(Data().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFilePointer(f, -1, nullptr, FILE_END);
  SetEndOfFile(f);
  CloseHandle(f);
  MessageBoxInfo box = StartAndAnswer(IDOK);
  EXPECT_EQ(box.text, "Die Deinstallationsdatei \"" + Data() +
                          "\" kann nicht verwendet werden:\r\nDie Deinstallationsdatei ist besch\xE4"
                          "digt.\r\n\r\nEs wurde nichts entfernt.");
  EXPECT_EQ(WaitForExit(Running, kTimeout), kExitFailed);
  ExpectNothingRemoved();
}

// Unattended: every question takes its default, no box is shown, and the
// exit code says how it ended.
TEST_F(Uninstaller, VerySilentRemovesEverythingAndEndsWithZero) {
  EXPECT_EQ(RunUnattended("/VERYSILENT"), kExitRemoved);
  EXPECT_FALSE(KeyExists(kKey));
  EXPECT_FALSE(Exists(Game()));
  EXPECT_TRUE(WaitUntil([&] { return !Exists(App); }, kTimeout)) << "the copy removes the rest";
  EXPECT_FALSE(AnyBoxShown());
  EXPECT_NE(LogText().find("Quaderon wurde erfolgreich von Ihrem Computer entfernt."), std::string::npos)
      << LogText();
  EXPECT_NE(LogText().find("Exit-Code 0"), std::string::npos) << LogText();
}

TEST_F(Uninstaller, SilentWithADamagedLogFailsWithOneAndChangesNothing) {
  HANDLE f = CreateFileA(Data().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFilePointer(f, -1, nullptr, FILE_END);
  SetEndOfFile(f);
  CloseHandle(f);
  EXPECT_EQ(RunUnattended("/SILENT"), kExitFailed);
  EXPECT_FALSE(AnyBoxShown());
  ExpectNothingRemoved();
  EXPECT_NE(LogText().find("besch\xE4" "digt"), std::string::npos) << LogText();
}

// A data file held open by another program goes at the next restart, and
// the exit code says that a restart completes the removal.
TEST_F(Uninstaller, DataFileInUseEndsWithThreeAndAPendingDeletion) {
  HANDLE held = CreateFileA(Data().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RunUnattended("/VERYSILENT"), kExitRestartNeeded);
  EXPECT_FALSE(Exists(Game()));
  EXPECT_NE(PendingRenames().find("unins000.dat"), std::string::npos);
  EXPECT_FALSE(AnyBoxShown());
  CloseHandle(held);
}
