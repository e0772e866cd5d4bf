// setup for administrators: "/SILENT" and "/VERYSILENT" install the
// distribution of Quaderon without a question, "/LOG=" writes what they did,
// and the exit code says how it ended.
#include <gtest/gtest.h>

#include "GuiDriver.h"
#include "InstalledQuaderon.h"
#include "UnattendedSetup.h"
#include "UserWalk.h"
#include "WholePathSupport.h"

namespace {

// The exit codes setup is expected to end with: 0 after a whole installation, 1 after a failed run
// that was taken back.
const DWORD ExitInstalled = 0, ExitFailed = 1;
const DWORD UninstallTimeoutMs = 60000;

DWORD ReadDword(HKEY root, const std::string& key, const char* name) {
  HKEY h;
  DWORD value = 0, size = sizeof value, type = 0;
  // A missing key or value, or a value that is not REG_DWORD, reads as 0, so a test expecting 1
  // fails on any of these.
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return 0;
  if (RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    value = 0;
  RegCloseKey(h);
  return value;
}

// The bytes of the files in dir that came from the setup data: all but the
// uninstaller's data file, which the run writes itself.
DWORD InstalledKiB(const std::string& dir) {
  WIN32_FIND_DATAA found;
  // Only the files at the top of dir are counted, by their low 32 bits of size; subfolders are
  // passed over, and unins000.dat is matched without regard to case.
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  uint64_t bytes = 0;
  if (h == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && lstrcmpiA(found.cFileName, "unins000.dat") != 0)
      bytes += found.nFileSizeLow;
  } while (FindNextFileA(h, &found));
  FindClose(h);
  // Rounds up to whole KiB: 1024 bytes give 1 and 1025 give 2; a missing folder gives 0. The
  // result is compared with the registration's EstimatedSize.
  return DWORD((bytes + 1023) / 1024);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A folder of its own for setup.exe and the slices of the given disks.
class Unattended : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = MakeSetupFolder();
    Log = Dir + "\\setup.log";
    // The state is taken before any disk is copied or setup runs, so each test can require the
    // machine to be back to exactly this at its end.
    Before = MachineState();
  }
  void TearDown() override { RemoveFolder(Dir); }

  // The :: prefix reaches the free functions, which these members of the same name would hide.
  void CopyDisk(const std::string& disk) { ::CopyDisk(disk, Dir); }
  DWORD RunSetup(const std::string& switches, bool& showedWindow, const std::string& program = "setup.exe") {
    return ::RunSetup(Dir, switches, Log, showedWindow, program);
  }

  std::string Dir, Log, Before;
};

}  // namespace

TEST_F(Unattended, VerySilentInstallsWhereToldShowsNothingAndLogsEveryStep) {
  CopyDisk(Disk1());
  CopyDisk(Disk2());
  // The space in the folder's name checks that /DIR in quotes keeps the whole path.
  std::string app = AppDir() + " unbeaufsichtigt";
  bool showed = true;
  EXPECT_EQ(RunSetup("/VERYSILENT \"/DIR=" + app + "\" /GROUP=Spiele\\Quaderon", showed), ExitInstalled);
  EXPECT_FALSE(showed) << "a window of /VERYSILENT";

  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, QuaderonKey, "Verzeichnis"), app);
  LinkInfo game;
  EXPECT_TRUE(ReadLink(GroupFolder("Spiele\\Quaderon") + "\\Quaderon.lnk", game));
  EXPECT_EQ(game.target, app + "\\Quaderon.exe");

  std::string log = ReadText(Log);
  // Lines that end with a path are matched without their line end, since the rest of the line is
  // not fixed.
  for (const std::string& line :
       {std::string(" Anwendung: Quaderon 1.0\r\n"), std::string(" Schritt: Extrahiere Dateien...\r\n"),
        " Eintrag: Datei entfernen \"" + app + "\\Quaderon.exe\"",
        std::string(" Eintrag: Registrierungsschl\xFCssel \"Software\\Quaderon\""),
        std::string(" Installation abgeschlossen.\r\n"), std::string(" Setup beendet, Exitcode 0.\r\n")})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;

  Registration reg = FindRegistration("Quaderon 1.0", app);
  ASSERT_NE(reg.root, nullptr);
  // Uninstalling through the registered command must leave the machine as SetUp found it.
  EXPECT_EQ(Uninstall(ReadString(reg.root, reg.key, "UninstallString"), nullptr), "");
  EXPECT_EQ(MachineState(), Before);
}

TEST_F(Unattended, SilentWithoutTheSecondDiskFailsRolledBack) {
  CopyDisk(Disk1());
  // RunSetup clears the flag before polling, so only a window actually seen makes it true.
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
  // A relative path is refused; unattended, the message is logged together with the OK given in
  // place of the user.
  EXPECT_EQ(RunSetup("/VERYSILENT /DIR=Spiele\\Quaderon", showed), ExitFailed);
  EXPECT_FALSE(showed);
  EXPECT_EQ(MachineState(), Before);
  std::string log = ReadText(Log);
  EXPECT_NE(log.find(" Meldung: Sie m\xFCssen einen vollst\xE4ndigen Pfad"), std::string::npos) << log;
  EXPECT_NE(log.find(" Antwort: OK\r\n"), std::string::npos) << log;
}

// One file to download, signed: nothing beside it, it finds its own data,
// installs unattended with a full entry in the list of programs, and the
// entry's quiet command takes it all back.
TEST_F(Unattended, SignedDownloadAloneInstallsAndItsQuietCommandRemovesIt) {
  // Only the signed program is in the folder, so setup must find its data inside its own file.
  ASSERT_TRUE(CopyFileA(SignedDownload().c_str(), (Dir + "\\QuaderonSetup.exe").c_str(), FALSE));
  bool showed = false;
  EXPECT_EQ(RunSetup("/SILENT", showed, "QuaderonSetup.exe"), ExitInstalled);
  EXPECT_NE(ReadText(Log).find(" Setup-Daten in der eigenen Programmdatei\r\n"), std::string::npos) << ReadText(Log);

  const std::string app = AppDir();
  Registration reg = FindRegistration("Quaderon 1.0", app);
  ASSERT_NE(reg.root, nullptr);
  const std::string quiet = ReadString(reg.root, reg.key, "QuietUninstallString");
  EXPECT_EQ(quiet, "\"" + app + "\\unins000.exe\" /SILENT");
  EXPECT_EQ(ReadString(reg.root, reg.key, "DisplayVersion"), "1.1");
  EXPECT_EQ(ReadString(reg.root, reg.key, "Publisher"), "Quaderon-Projekt");
  EXPECT_EQ(ReadString(reg.root, reg.key, "DisplayIcon"), app + "\\Quaderon.exe");
  EXPECT_EQ(ReadString(reg.root, reg.key, "InstallLocation"), app);
  EXPECT_EQ(ReadDword(reg.root, reg.key, "EstimatedSize"), InstalledKiB(app));
  EXPECT_EQ(ReadDword(reg.root, reg.key, "NoModify"), 1u);
  EXPECT_EQ(ReadDword(reg.root, reg.key, "NoRepair"), 1u);

  guidrv::Program uninstaller;
  ASSERT_TRUE(guidrv::StartProgram(quiet, "", uninstaller));
  EXPECT_EQ(guidrv::WaitForExit(uninstaller, UninstallTimeoutMs), 0u);
  guidrv::EndProgram(uninstaller);
  // Polls until the application folder is gone, up to the timeout, instead of checking it once
  // just after the uninstaller's exit.
  EXPECT_TRUE(guidrv::WaitUntil([&] { return !Exists(app); }, UninstallTimeoutMs));
  EXPECT_EQ(MachineState(), Before);
}
