// setup for administrators: "/SILENT" and "/VERYSILENT" install the
// distribution of Quaderon without a question, "/LOG=" writes what they did,
// and the exit code says how it ended.
#include <gtest/gtest.h>

#include "InstalledQuaderon.h"
#include "UnattendedSetup.h"
#include "UserWalk.h"
#include "WholePathSupport.h"

namespace {

const DWORD ExitInstalled = 0, ExitFailed = 1;

// A folder of its own for setup.exe and the slices of the given disks.
class Unattended : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = MakeSetupFolder();
    Log = Dir + "\\setup.log";
    Before = MachineState();
  }
  void TearDown() override { RemoveFolder(Dir); }

  void CopyDisk(const std::string& disk) { ::CopyDisk(disk, Dir); }
  DWORD RunSetup(const std::string& switches, bool& showedWindow) {
    return ::RunSetup(Dir, switches, Log, showedWindow);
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
