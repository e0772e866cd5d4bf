// setup for administrators: "/SILENT" and "/VERYSILENT" install the
// distribution of Quaderon without a question, "/LOG=" writes what they did,
// and the exit code says how it ended.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GuiDriver.h"
#include "InstalledQuaderon.h"
#include "UserWalk.h"
#include "WholePathSupport.h"

using namespace guidrv;

namespace {

const DWORD RunTimeoutMs = 120000;
const DWORD ExitInstalled = 0, ExitFailed = 1;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own with setup.exe and the slices of the given disks.
class Unattended : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int n = 0;
    Dir = std::string(temp) + "unattended_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(n++);
    CreateDirectoryA(Dir.c_str(), nullptr);
    Log = Dir + "\\setup.log";
    Before = MachineState();
  }
  void TearDown() override {
    Program rm;
    if (StartProgram("cmd /c rmdir /s /q \"" + Dir + "\"", "", rm)) {
      WaitForExit(rm, RunTimeoutMs);
      EndProgram(rm);
    }
  }

  void CopyDisk(const std::string& disk) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((disk + "\\*").c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << disk;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::string name = found.cFileName;
      ASSERT_TRUE(CopyFileA((disk + "\\" + name).c_str(), (Dir + "\\" + name).c_str(), FALSE)) << name;
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }

  // Runs setup with the switches; returns its exit code and whether it ever
  // showed a window.
  DWORD RunSetup(const std::string& switches, bool& showedWindow) {
    Program setup;
    EXPECT_TRUE(StartProgram("\"" + Dir + "\\setup.exe\" " + switches + " \"/LOG=" + Log + "\"", Dir, setup));
    showedWindow = false;
    WaitUntil([&] {
      showedWindow = showedWindow || !TopWindows(setup.pid, true).empty();
      return WaitForExit(setup, 0) != STILL_ACTIVE;
    }, RunTimeoutMs);
    DWORD code = WaitForExit(setup, 0);
    EndProgram(setup);
    return code;
  }

  std::string Dir, Log, Before;
};

}  // namespace

TEST_F(Unattended, VerySilentInstallsWhereToldShowsNothingAndLogsEveryStep) {
  CopyDisk(Disk1());
  CopyDisk(Disk2());
  std::string app = AppDir() + " unbeaufsichtigt";
  bool showed = true;
  EXPECT_EQ(RunSetup("/VERYSILENT \"/DIR=" + app + "\" /GROUP=Spiele\\Quaderon", showed), ExitInstalled);
  EXPECT_FALSE(showed) << "a window of /VERYSILENT";

  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, QuaderonKey, "Verzeichnis"), app);
  LinkInfo game;
  EXPECT_TRUE(ReadLink(GroupFolder("Spiele\\Quaderon") + "\\Quaderon.lnk", game));
  EXPECT_EQ(game.target, app + "\\Quaderon.exe");

  std::string log = ReadText(Log);
  for (const std::string& line :
       {std::string(" Anwendung: Quaderon 1.0\r\n"), std::string(" Schritt: Extrahiere Dateien...\r\n"),
        " Eintrag: Datei entfernen \"" + app + "\\Quaderon.exe\"",
        std::string(" Eintrag: Registrierungsschl\xFCssel \"Software\\Quaderon\""),
        std::string(" Installation abgeschlossen.\r\n"), std::string(" Setup beendet, Exitcode 0.\r\n")})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;

  Registration reg = FindRegistration("Quaderon 1.0", app);
  ASSERT_NE(reg.root, nullptr);
  EXPECT_EQ(Uninstall(ReadString(reg.root, reg.key, "UninstallString"), nullptr), "");
  EXPECT_EQ(MachineState(), Before);
}

TEST_F(Unattended, SilentWithoutTheSecondDiskFailsRolledBack) {
  CopyDisk(Disk1());
  bool showed = false;
  EXPECT_EQ(RunSetup("/SILENT", showed), ExitFailed);
  EXPECT_TRUE(showed) << "the progress form of /SILENT";
  EXPECT_EQ(MachineState(), Before);
  std::string log = ReadText(Log);
  for (const char* line : {" Diskette 2 fehlt: Die Datei 'SETUP.2' wurde nicht gefunden.\r\n",
                           " Alle \xC4nderungen wurden zur\xFC" "ckgenommen.\r\n", " Setup beendet, Exitcode 1.\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;
}

TEST_F(Unattended, SilentRefusesADirectoryTheWizardWouldRefuse) {
  CopyDisk(Disk1());
  bool showed = true;
  EXPECT_EQ(RunSetup("/VERYSILENT /DIR=Spiele\\Quaderon", showed), ExitFailed);
  EXPECT_FALSE(showed);
  EXPECT_EQ(MachineState(), Before);
  std::string log = ReadText(Log);
  EXPECT_NE(log.find(" Meldung: Sie m\xFCssen einen vollst\xE4ndigen Pfad"), std::string::npos) << log;
  EXPECT_NE(log.find(" Antwort: OK\r\n"), std::string::npos) << log;
}
