// The install run in this process: an empty setup through the background
// window's phases, deletions and directories with their records, the names
// of the uninstall files, cancelling, and failures rolled back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "Install.h"
#include "InstallTestSupport.h"
#include "JournalWriter.h"
#include "MachineSnapshot.h"
#include "Main.h"

using namespace guidrv;

namespace {

// The status texts, in the order the phases show them.
const char kDirStatus[] = "Erstelle Verzeichnisse...";
const char kFileStatus[] = "Extrahiere Dateien...";
const char kSaveStatus[] = "Speichere Informationen f\xFCr die Deinstallation...";
const char kFailText[] =
    "Die Installation konnte nicht abgeschlossen werden.\r\n\r\nBitte beheben Sie den Fehler und "
    "f\xFChren Sie Setup erneut aus.";

// The background window with the wizard left out: its choices are set here.
class TTestMainForm : public TMainForm {
 public:
  using TMainForm::TMainForm;

 protected:
  // Left empty so that the choices the tests put into setup stand.
  void TakeWizardChoices() override {}
};

// Runs the install form on its own, as the background window would; made
// sees it before it is shown. The run has ended in its journal, whichever
// way: its end leaves nothing of it but the journal, which the end of setup
// removes.
void RunInstallForm(TInstallSetup& setup, const std::function<void(TInstallForm&)>& made = nullptr) {
  // RunInstallSteps runs the whole install before returning. Afterwards only this run's journal
  // may remain; NewJournal then lets the same setup run again, as the loops below need.
  TInstallForm form(setup);
  if (made) made(form);
  form.Show();
  form.RunInstallSteps();
  EXPECT_EQ(JournalsLeft(), std::vector<std::string>{setup.Journal->FileName()});
  setup.NewJournal();
}

struct TFailure {
  MessageBoxInfo error, failed;
};
// The error box comes after the run has done its work (a thousand names
// tried, on a busy machine): the wait ends when it shows, the bound is only
// for a run that never shows it.
const DWORD kErrorBoxBoundMs = 120000;

// Runs a setup that must fail with one error box: answers both boxes.
TFailure RunFailing(TInstallSetup& setup) {
  // The order matters: first the error box, then the "Error" box, which comes only after the first
  // has been answered.
  TFailure f;
  std::thread driver([&] {
    f.error = AnswerBox(IDOK, kErrorBoxBoundMs);
    f.failed = AnswerBox(IDOK);
  });
  RunInstallForm(setup);
  driver.join();
  return f;
}

// A failed run also posts a quit message, which TakeQuitMessage takes and reports.
void ExpectFailure(const TFailure& f, const std::string& message) {
  EXPECT_EQ(f.error.text, message);
  EXPECT_EQ(f.failed.text, kFailText);
  EXPECT_EQ(f.failed.caption, "Error");
  EXPECT_TRUE(TakeQuitMessage());
}

}  // namespace

// The full background window is run; with no files, the gauge maximum is 0 when the file step
// begins.
TEST(InstallRun, EmptySetupRunsToSuccessThroughThePhases) {
  TInstallSetup setup(hoWriteUninstallData);
  TStatusRecorder status;
  TTestMainForm form(setup);
  int32_t gaugeMax = -1;
  status.OnStatus = [&](const std::string& text) {
    if (text == kFileStatus) gaugeMax = form.Installation()->ProgressGauge.MaxValue();
  };
  App().Run(form);

  EXPECT_EQ(form.Step, 4);
  EXPECT_EQ(status.Texts, (std::vector<std::string>{kDirStatus, kFileStatus, kSaveStatus}));
  EXPECT_EQ(gaugeMax, 0);
  TSavedLog log = ReadSavedLog(setup.AppDir() + "\\unins000.dat");
  // The one record for the application directory adds 15 bytes plus the path and its terminating
  // zero to the empty log's 340 bytes.
  ASSERT_EQ(log.Bytes.size(), 340u + 15 + setup.AppDir().size() + 1);
  EXPECT_EQ(log.Bytes.substr(0, 8), "u111-32\x1A");
  EXPECT_EQ(log.Bytes.substr(12, 9), "\x08Quaderon");
  ASSERT_EQ(log.Count, 1);  // the application directory the run made
  EXPECT_EQ(log.Records[0].Kind, 1);
  EXPECT_EQ(log.Records[0].Flags, 2);
  EXPECT_EQ(log.Records[0].Data, setup.AppDir() + '\0');
}

TEST(InstallRun, EmptyLogIsA340ByteFile) {
  // The directory exists before the run, so no directory record is written; the path with its zero
  // is expected at offset 76.
  TInstallSetup setup(hoWriteUninstallData | hoUseAppDir);
  CreateDirectoryA(setup.AppDir().c_str(), nullptr);
  RunInstallForm(setup);
  TSavedLog log = ReadSavedLog(setup.AppDir() + "\\unins000.dat");
  ASSERT_EQ(log.Bytes.size(), 340u);
  EXPECT_EQ(log.Count, 0);
  EXPECT_EQ(log.Bytes.substr(76, setup.AppDir().size() + 1), setup.AppDir() + '\0');
  // A successful run posts no quit message.
  EXPECT_FALSE(TakeQuitMessage());
}

TEST(InstallRun, WithoutUninstallDataOnlyTheDirectoryAndFileStepsShow) {
  // Without uninstall data there is no save status and no log; NoIcons with a group skips the icon
  // status, and IniItemCount 0 skips the INI status.
  TInstallSetup setup(0);
  setup.Data.Header.IniItemCount = 0;
  setup.NoIcons = true;
  setup.Data.NeedsGroup = true;
  TStatusRecorder status;
  RunInstallForm(setup);
  EXPECT_EQ(status.Texts, (std::vector<std::string>{kDirStatus, kFileStatus}));
  EXPECT_TRUE(Exists(setup.AppDir()));
  EXPECT_FALSE(Exists(setup.AppDir() + "\\unins000.dat"));
}

// The header's counts alone bring each step's status; icons show because NoIcons is not set.
TEST(InstallRun, StepsWithEntriesInTheHeaderShowTheirStatus) {
  TInstallSetup setup(0);
  setup.Data.NeedsGroup = true;
  setup.Data.Header.IniItemCount = 2;  // all dropped by the version filter
  setup.Data.Header.RegistryItemCount = 1;
  TStatusRecorder status;
  RunInstallForm(setup);
  EXPECT_EQ(status.Texts,
            (std::vector<std::string>{kDirStatus, kFileStatus, "Erstelle Programmsymbole...",
                                      "Erstelle INI-Eintr\xE4ge...",
                                      "Erstelle Registrierungseintr\xE4ge..."}));
}

TEST(InstallRun, DeletionsBeforeInstallingAndRecordedUninstallDeletions) {
  TInstallSetup setup(hoWriteUninstallData);
  const std::string app = setup.AppDir();
  CreateDirectoryA(app.c_str(), nullptr);
  MakeFile(app + "\\a.tmp");
  // The read-only file is deleted as well.
  MakeFile(app + "\\schreibgeschuetzt.tmp", FILE_ATTRIBUTE_READONLY);
  MakeFile(app + "\\bleibt.txt");
  for (const char* dir : {"\\cache1", "\\cache1\\tief", "\\leer", "\\voll", "\\andere"})
    CreateDirectoryA((app + dir).c_str(), nullptr);
  MakeFile(app + "\\cache1\\tief\\x.dat");
  MakeFile(app + "\\voll\\y.dat");
  MakeFile(app + "\\andere\\z.tmp");
  auto deletion = [](const char* pattern, uint8_t kind) {
    InstallDeleteItem item;
    item.Pattern = pattern;
    item.DeleteKind = kind;
    return item;
  };
  setup.Data.InstallDeleteItems = {deletion("{app}\\*.tmp", dkFilesOnly),
                                  deletion("{app}\\cache*", dkFilesAndSubdirs),
                                  deletion("{app}\\leer", dkEmptyDir),
                                  deletion("{app}\\voll", dkEmptyDir),
                                  deletion("{app}\\bleibt.txt", 7),
                                  // impossible paths are passed over like any failure
                                  deletion("Q:\\Spiele\\*", dkFilesAndSubdirs),
                                  deletion("{app}\\a<b|c", dkFilesOnly),
                                  deletion(("{app}" + std::string(300, 'x')).c_str(), dkEmptyDir),
                                  deletion("", dkFilesOnly)};
  // Uninstall deletions are only recorded in this run. The log lists them in reverse order, as the
  // data array below shows.
  const char* patterns[] = {"{app}\\*.log", "{app}\\daten", "{app}\\leer2"};
  for (uint8_t kind = 0; kind < 3; ++kind) {
    UninstallDeleteItem item;
    item.Pattern = patterns[kind];
    item.DeleteKind = kind;
    setup.Data.UninstallDeleteItems.push_back(item);
  }
  RunInstallForm(setup);

  EXPECT_FALSE(Exists(app + "\\a.tmp"));
  EXPECT_FALSE(Exists(app + "\\schreibgeschuetzt.tmp"));
  EXPECT_TRUE(Exists(app + "\\bleibt.txt"));
  EXPECT_FALSE(Exists(app + "\\cache1"));
  // The empty directory goes, but the one that holds a file stays.
  EXPECT_FALSE(Exists(app + "\\leer"));
  EXPECT_TRUE(Exists(app + "\\voll\\y.dat"));
  EXPECT_TRUE(Exists(app + "\\andere\\z.tmp"));  // no recursion for files only

  TSavedLog log = ReadSavedLog(app + "\\unins000.dat");
  ASSERT_EQ(log.Count, 3);
  const int32_t flags[] = {3, 13, 5};
  const char* data[] = {"\\leer2", "\\daten", "\\*.log"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log.Records[i].Kind, 1);
    EXPECT_EQ(log.Records[i].Flags, flags[i]);
    EXPECT_EQ(log.Records[i].Data, app + data[i] + '\0');
  }
}

TEST(InstallRun, DirectoryEntriesByTheirOptions) {
  TInstallSetup setup(hoWriteUninstallData);
  const std::string app = setup.AppDir();
  CreateDirectoryA(app.c_str(), nullptr);
  CreateDirectoryA((app + "\\alt").c_str(), nullptr);
  CreateDirectoryA((app + "\\vorhanden").c_str(), nullptr);
  auto dirItem = [](const std::string& path, uint8_t options) {
    DirItem item;
    item.DirPath = path;
    item.Options = options;
    return item;
  };
  // Of these, only the claimed existing folder and the two levels the run makes are recorded; the
  // existing folder without a claim, the claimed drive root, the one kept at uninstall and the one
  // deleted after setup leave no record.
  setup.Data.DirItems = {dirItem("{app}\\alt\\", doClaimIfExisting),
                        dirItem("{app}\\vorhanden", 0),
                        dirItem("C:\\", doClaimIfExisting),
                        dirItem("{app}\\neu\\tief", 0),
                        dirItem("{app}\\bleibend", doKeepAtUninstall),
                        dirItem("{app}\\spaeter\\weg", doDeleteAfterSetup)};
  RunInstallForm(setup);

  for (const char* dir : {"\\neu\\tief", "\\bleibend", "\\spaeter\\weg"})
    EXPECT_TRUE(Exists(app + dir)) << dir;
  EXPECT_EQ(setup.Results.DeleteAfterSetupDirs,
            (std::vector<std::string>{app + "\\spaeter", app + "\\spaeter\\weg"}));
  // FinishSetup removes DeleteAfterSetupDirs, the inner directory before the outer one.
  FinishSetup(setup);  // both go, the inner one first
  EXPECT_FALSE(Exists(app + "\\spaeter"));
  TSavedLog log = ReadSavedLog(app + "\\unins000.dat");
  ASSERT_EQ(log.Count, 3);
  // The claimed folder existed: the uninstaller removes it, a rollback not.
  const struct {
    const char* dir;
    int32_t flags;
  } records[] = {{"\\alt", 3}, {"\\neu", 2}, {"\\neu\\tief", 2}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log.Records[i].Flags, records[i].flags);
    EXPECT_EQ(log.Records[i].Data, app + records[i].dir + '\0');
  }
}

// Number 000 is taken by the .exe, so 001 serves both files; the unrelated 002 does not matter. A
// count of -1 means no unins000.dat was written.
TEST(InstallRun, UninstallFileNamesTakeTheFirstFreeNumber) {
  TInstallSetup setup(hoWriteUninstallData);
  const std::string app = setup.AppDir();
  CreateDirectoryA(app.c_str(), nullptr);
  MakeFile(app + "\\unins000.exe");
  MakeFile(app + "\\unins002.dat");
  RunInstallForm(setup);
  EXPECT_EQ(ReadSavedLog(app + "\\unins001.dat").Count, 0);
  EXPECT_EQ(ReadSavedLog(app + "\\unins000.dat").Count, -1);
}

TEST(InstallRun, AllThousandNamesTakenFailsAndRollsBack) {
  TInstallSetup setup(hoWriteUninstallData);
  const std::string app = setup.AppDir();
  CreateDirectoryA(app.c_str(), nullptr);
  char name[32];
  // Each number from 000 to 999 gets one file, .exe for odd and .x for even numbers; a number
  // counts as taken by either.
  for (int n = 0; n < 1000; ++n) {
    snprintf(name, sizeof name, "\\unins%03d.%s", n, n % 2 ? "exe" : "x");
    MakeFile(app + name);
  }
  DirItem made;
  made.DirPath = "{app}\\neu\\tief";
  setup.Data.DirItems = {made};
  TFailure f = RunFailing(setup);
  ExpectFailure(f,
                "Das Zielverzeichnis enth\xE4lt zu viele Dateieintr\xE4ge, Setup kann keine neuen "
                "Dateien mehr erstellen.");
  EXPECT_EQ(f.error.caption, "Setup");
  // The directories made by the failed run are rolled back, while the 1000 files that were there
  // before stay.
  EXPECT_FALSE(Exists(app + "\\neu"));
  EXPECT_TRUE(Exists(app + "\\unins999.exe"));
}

TEST(InstallRun, CancelAnsweredNoGoesOnAndYesUndoesSilently) {
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    TInstallSetup setup(hoWriteUninstallData);
    const std::string app = setup.AppDir();
    CreateDirectoryA(app.c_str(), nullptr);
    DirItem made;
    made.DirPath = "{app}\\neu\\tief";
    setup.Data.DirItems = {made};
    TStatusRecorder status;
    // Cancel is pressed once the directories are made.
    TInstallForm* running = nullptr;
    // The close is posted when the file step begins, that is, after the directories are made;
    // running is set through made before the form is shown.
    status.OnStatus = [&running](const std::string& text) {
      if (text == kFileStatus) PostMessageA(running->Handle(), WM_CLOSE, 0, 0);
    };
    MessageBoxInfo question, after;
    std::thread driver([&] {
      question = AnswerBox(answer);
      // A box that is not expected gets 1.5 seconds; a null window means none appeared.
      after = AnswerBox(IDOK, 1500);
    });
    RunInstallForm(setup, [&running](TInstallForm& made) { running = &made; });
    driver.join();
    EXPECT_EQ(question.caption, "Setup verlassen");
    EXPECT_EQ(after.window, nullptr);  // nothing else is shown
    EXPECT_TRUE(Exists(app));          // it existed before the run
    EXPECT_EQ(Exists(app + "\\neu\\tief"), answer == IDNO);
    EXPECT_EQ(Exists(app + "\\unins000.dat"), answer == IDNO);
    // Only the Yes answer, which undoes the run, ends setup with a quit message.
    EXPECT_EQ(TakeQuitMessage(), answer == IDYES);
  }
}

TEST(InstallRun, ImpossibleDirectoriesFailAndLeaveNothingHalfMade) {
  TInstallSetup setup(hoWriteUninstallData);
  std::string deep = "{app}\\ok";
  // Each segment adds nine characters, 360 in all after {app}\ok, past MAX_PATH.
  for (int i = 0; i < 40; ++i) deep += "\\abcdefgh";
  const std::string invalid = "{app}\\ok\\a<b|c", missingDrive = "Q:\\Spiele\\Quaderon";
  for (const std::string& bad : {invalid, deep, missingDrive}) {
    SCOPED_TRACE(bad);
    // The application directory is removed each round, so a rollback must take it away again,
    // together with "gut", which was made before the failure.
    RemoveTree(setup.AppDir());
    DirItem good, impossible;
    good.DirPath = "{app}\\gut";
    impossible.DirPath = bad;
    setup.Data.DirItems = {good, impossible};
    TStatusRecorder status;
    TFailure f = RunFailing(setup);
    std::string shown = f.error.text;
    const std::string prefix = "Setup konnte das Verzeichnis ", suffix = " nicht erstellen.";
    ASSERT_GT(shown.size(), prefix.size() + suffix.size());
    EXPECT_EQ(shown.substr(0, prefix.size()), prefix);
    EXPECT_EQ(shown.substr(shown.size() - suffix.size()), suffix);
    EXPECT_EQ(f.failed.text, kFailText);
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_FALSE(Exists(setup.AppDir())) << "left behind";
    EXPECT_FALSE(Exists(setup.AppDir() + "\\unins000.dat"));
  }
}

TEST(InstallRun, GaugeCountsStoredSizesIconsAndEntries) {
  TInstallSetup setup(0);
  // Read from the form as made, before the steps (the file step would look
  // for the files' data).
  auto gaugeMaxOf = [&setup] { return TInstallForm(setup).ProgressGauge.MaxValue(); };
  FileItem file;
  file.StoredSize = 5000;
  setup.Data.FileItems = {file, file};
  setup.Data.IconItems.resize(3);
  setup.Data.IniItems.resize(4);
  // Two stored sizes of 5000 give 10000; the rest comes from the three icons and the four INI
  // entries.
  EXPECT_EQ(gaugeMaxOf(), 10000 + 3000 + 1000);
  // Sizes beyond the gauge's 32 bits are scaled down, not wrapped.
  file.StoredSize = 0xF0000000u;
  setup.Data.FileItems = {file, file, file};
  setup.Data.IconItems.clear();
  setup.Data.IniItems.clear();
  int32_t scaled = gaugeMaxOf();
  // Three times 0xF0000000 is 0x2D0000000; wrapped to 32 bits it would be 0xD0000000, negative as
  // an int32, so a scaled value above 0x40000000 shows no wrap.
  EXPECT_GT(scaled, 0x40000000);
}
