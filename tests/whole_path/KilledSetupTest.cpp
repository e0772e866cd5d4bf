// setup killed, the process ended from outside and not cancelled, at every
// entry of its journal during an installation that deletes, overwrites,
// makes folders, links, INI and registry entries and replaces an older
// uninstall registration. The next start of setup, from another folder and
// without a distribution, undoes it before anything else: the machine is as
// it was, every time. The same run failing at each entry instead is rolled
// back to the same machine.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <fstream>
#include <set>

#include "GuiDriver.h"
#include "HandMadeJournal.h"
#include "InstalledQuaderon.h"
#include "JournalFormat.h"
#include "KillAtFlush.h"
#include "MachineSnapshot.h"
#include "UnattendedSetup.h"
#include "WholePathSupport.h"
#include "compile.h"

namespace {

const char kTitle[] = "Quaderon-Abbruch 1.0";
const char kKey[] = "Software\\Quaderon-Abbruch";
const char kGroup[] = "Quaderon-Abbruch";
const DWORD RunTimeoutMs = 120000;
const DWORD ExitFailed = 1;
const char kJournalExt[] = ".jnl";
const char kRefusedExt[] = ".defekt";  // a journal refused whole, kept aside

const char kScript[] = R"(setup
    title = Quaderon-Abbruch
    title-with-version = Quaderon-Abbruch 1.0
    default-dir = {pf}\Quaderon-Abbruch
    default-group = Quaderon-Abbruch
    flags = write-uninstall-data use-app-dir replace-uninstall-keys
    file-time = 2026-01-01 12:00:00
install-delete
    pattern = {app}\..\Gemeinsam\*.old
install-delete
    pattern = {app}\..\Leer
    kind = empty-dir
install-delete
    pattern = {app}\..\Baum\*
    kind = files-and-subdirs
dir
    path = {app}\Daten
file
    source = spiel.txt
    target = {app}\Spiel.txt
file
    source = alt.dat
    target = {app}\..\Gemeinsam\alt.dat
    attributes = archive
file
    source = uninst.txt
    flags = uninstaller
icon
    link = {group}\Spiel
    target = {app}\Spiel.txt
icon
    link = {group}\Liesmich
    target = {app}\Spiel.txt
ini
    file = {app}\..\quaderon.ini
    section = Quaderon
    key = Pfad
    value = {app}
ini
    file = {app}\..\quaderon.ini
    section = Andere
    key = Vorhanden
    value = neu
ini
    file = {app}\abbruch.ini
    section = Neu
    key = Wert
    value = 1
registry
    root = HKCU
    key = Software\Quaderon-Abbruch\Werte
    value-name = Pfad
    type = string
    data = {app}
registry
    root = HKCU
    key = Software\Quaderon-Abbruch
    value-name = Bleibt
    type = dword
    data = 42
)";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void SetWriteTime(const std::string& path, uint64_t ticks) {
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME time = {DWORD(ticks), DWORD(ticks >> 32)};
  SetFileTime(h, nullptr, nullptr, &time);
  CloseHandle(h);
}

void SetString(HKEY root, const std::string& key, const char* name, const char* value) {
  HKEY h;
  RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
  RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
  RegCloseKey(h);
}

// setup's temporary folders ("vs-XXXXX.tmp") in the temporary folder.
int SetupTempFolders() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  int count = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(temp) + "vs-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// The kind of the newest whole entry of the journal that a killed setup left.
int LastKind() {
  for (const std::string& path : JournalsLeft()) {
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".jnl") != 0) continue;
    const TJournal journal = ParseJournal(ReadText(path));
    return journal.Entries.empty() ? 0 : journal.Entries.back().Kind;
  }
  return -1;
}

// Where setup keeps journals: the Windows folder's, or the temporary folder's.
std::string JournalFolderIn(bool windowsFolder) {
  char path[MAX_PATH];
  if (!windowsFolder) {
    GetTempPathA(MAX_PATH, path);
    return std::string(path) + "SetupJournal";
  }
  GetWindowsDirectoryA(path, MAX_PATH);
  return std::string(path) + "\\SetupJournal";
}

// A journal of the first version, the one that names no writer, as any
// program could write it into folder under name, with its folder of copies;
// the path of that folder, which the journal's name extends.
std::string PlantFirstVersionJournal(const std::string& folder, const std::string& name,
                                     const std::vector<std::string>& entries) {
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string copies = folder + "\\" + name;
  CreateDirectoryA(copies.c_str(), nullptr);
  std::string bytes = HeaderOfVersion(1) + HandMadeEntry(jkRun, {"Windows-Update", copies});
  for (const std::string& entry : entries) bytes += entry;
  WriteFile(copies + kJournalExt, bytes);
  return copies;
}

class KilledSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    Base = MakeSetupFolder();
    App = Base + "\\App";
    Disk = MakeSetupFolder();
    Elsewhere = MakeSetupFolder();
    CopyFileA(WindowsPath(SETUP_EXE).c_str(), (Elsewhere + "\\setup.exe").c_str(), FALSE);
    const std::string source = MakeSetupFolder();
    WriteFile(source + "\\spiel.txt", "neues Spiel");
    WriteFile(source + "\\alt.dat", "nachher");
    WriteFile(source + "\\uninst.txt", "MZ");
    setupc::CompileSetup(kScript, source, Disk, {});
    RemoveFolder(source);
    CopyFileA(WindowsPath(SETUP_EXE).c_str(), (Disk + "\\setup.exe").c_str(), FALSE);
    MakeTheMachine();
  }
  void TearDown() override {
    for (const std::string& dir : {Base, Disk, Elsewhere, Groups[0], Groups[1]}) RemoveFolder(dir);
    SHDeleteKeyA(HKEY_CURRENT_USER, kKey);
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
      for (const char* n : {"_vs1", "_vs2"})
        SHDeleteKeyA(root, (std::string(UninstallKeys) + "\\" + kTitle + n).c_str());
  }

  // What the installation finds: files it overwrites (hidden, of a time of
  // their own) and deletes (a system file), an empty folder and a tree
  // it removes, an INI file and a registry key it writes into, an older
  // registration it replaces and a link it overwrites.
  void MakeTheMachine() {
    for (const char* dir : {"\\Gemeinsam", "\\Leer", "\\Baum", "\\Baum\\Ast"})
      CreateDirectoryA((Base + dir).c_str(), nullptr);
    WriteFile(Base + "\\Gemeinsam\\alt.dat", "vorher");
    SetWriteTime(Base + "\\Gemeinsam\\alt.dat", 125000000000000000ull);
    SetFileAttributesA((Base + "\\Gemeinsam\\alt.dat").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    WriteFile(Base + "\\Gemeinsam\\weg.old", "alt");
    SetFileAttributesA((Base + "\\Gemeinsam\\weg.old").c_str(), FILE_ATTRIBUTE_SYSTEM);
    WriteFile(Base + "\\Baum\\Blatt.txt", "oben");
    WriteFile(Base + "\\Baum\\Ast\\Blatt.txt", "unten");
    WriteFile(Base + "\\quaderon.ini", "[Andere]\r\nVorhanden=alt\r\n");
    SetString(HKEY_CURRENT_USER, kKey, "Bleibt", "alt");
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      const std::string older = std::string(UninstallKeys) + "\\" + kTitle + "_vs1";
      SetString(root, older, "DisplayName", "die \xE4ltere");
      SetString(root, older + "\\Teil", "Zahl", "7");
    }
    for (int i = 0; i < 2; ++i) {
      Groups[i] = ProgramsFolder(i == 0) + "\\" + kGroup;
      CreateDirectoryA(Groups[i].c_str(), nullptr);
      WriteFile(Groups[i] + "\\Liesmich.lnk", "eine alte Verkn\xFCpfung");
    }
  }

  std::string Machine() {
    std::string out = DumpFileTree(Base) + DumpFileTree(Groups[0]) + DumpFileTree(Groups[1]) +
                      DumpRegistryTree(HKEY_CURRENT_USER, kKey);
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
      for (const char* n : {"_vs1", "_vs2"})
        out += DumpRegistryTree(root, std::string(UninstallKeys) + "\\" + kTitle + n);
    out += "setup's temporary folders: " + std::to_string(SetupTempFolders()) + "\n";
    for (const std::string& left : JournalsLeft()) out += "journal " + left + "\n";
    return out;
  }

  // The machine as killed, without what the next start clears after a
  // whole installation: setup's temporary folder and the journal.
  static std::string Installed(const std::string& killed) {
    const std::string temp = "setup's temporary folders: ";
    return killed.substr(0, killed.find(temp)) + temp + "0\n";
  }

  std::string Command() const {
    return "\"" + Disk + "\\setup.exe\" /VERYSILENT \"/DIR=" + App + "\" /GROUP=" + kGroup + " \"/LOG=" + Disk +
           "\\run.log\"";
  }

  // Kills setup at the point and starts it again elsewhere; the machine then.
  std::string KilledAndStartedAgain(const TKillPoint& at, std::string& killed) {
    TKillResult run;
    EXPECT_TRUE(RunKilledAt(Command(), Disk, at, RunTimeoutMs, run)) << at.Function;
    EXPECT_TRUE(run.Killed) << at.Function << " " << at.PathEnd << ": ended with " << run.ExitCode;
    killed = Machine();
    bool showed = true;
    EXPECT_EQ(RunSetup(Elsewhere, "/VERYSILENT", Elsewhere + "\\setup.log", showed), ExitFailed);
    return Machine();
  }

  std::string Base, App, Disk, Elsewhere, Groups[2];
};

}  // namespace

TEST_F(KilledSetup, EveryKillIsUndoneAtTheNextStart) {
  const std::string before = Machine();
  const std::string command = Command();
  std::set<int> kinds;
  int kills = 0;
  for (int k = 1;; ++k) {
    TKillResult run;
    ASSERT_TRUE(RunKilledAtFlush(command, Disk, k, RunTimeoutMs, run)) << k;
    ASSERT_TRUE(run.Killed) << "ended by itself with " << run.ExitCode << " before its journal was finished";
    ++kills;
    const int kind = LastKind();
    kinds.insert(kind);
    const std::string killed = Machine();
    bool showed = true;
    const std::string log = Elsewhere + "\\setup.log";
    EXPECT_EQ(RunSetup(Elsewhere, "/VERYSILENT", log, showed), ExitFailed) << k;  // no SETUP.0 there
    EXPECT_FALSE(showed) << k;
    if (kind == jkRunFinished) {
      // Killed once the installation was whole: it stays; its journal goes,
      // and with it setup's temporary folder.
      EXPECT_NE(killed.find("\nSpiel.txt 11 "), std::string::npos) << killed << ReadText(Disk + "\\run.log");
      EXPECT_EQ(Machine(), Installed(killed));
      break;
    }
    EXPECT_EQ(Machine(), before) << "killed at flush " << k << ", entry kind " << kind;
    const std::string text = ReadText(log);
    if (kind > jkRun) {
      EXPECT_NE(text.find(" Die abgebrochene Installation wurde vollst\xE4ndig zur\xFC" "ckgenommen.\r\n"),
                std::string::npos)
          << k << "\n" << text;
    }
  }
  std::printf("killed at %d points, entry kinds at the kills:", kills);
  for (int kind : kinds) std::printf(" %d", kind);
  std::printf("\n");
  // One flush for each file the run installs.
  EXPECT_GE(kills, 25);
  for (int kind : {jkRunFinished, jkFileCreated, jkFileReplaced, jkFileDeleted, jkDirectoryCreated, jkDirectoryRemoved,
                   jkRegistryKeyCreated, jkRegistryValueSet, jkRegistryKeyDeleted, jkIniEntrySet})
    EXPECT_EQ(kinds.count(kind), 1u) << "no kill just after an entry of kind " << kind;
}

// The same run failing where it was killed: each write of its journal in
// turn fails, so the change it announces is not made, and the run ends with
// exit code 1, undone by its own journal through the same undo as a killed
// one: the machine is as it was, on the same comparison. A deletion whose
// copy cannot be announced is passed over, and a failed run-finished comes
// after the installation: those runs end whole, and the next point starts
// on a machine made afresh.
TEST_F(KilledSetup, EveryFailureIsRolledBackAsAKillIsUndone) {
  int failures = 0;
  for (int k = 1;; ++k) {
    const std::string before = Machine();
    TKillPoint at;
    at.PathEnd = kJournalExt;
    at.HandleArgument = true;
    at.K = k;
    at.Fail = true;
    TKillResult run;
    ASSERT_TRUE(RunKilledAt(Command(), Disk, at, RunTimeoutMs, run)) << k;
    if (!run.Failed) break;  // past the last write
    const std::string after = Machine();
    if (run.ExitCode == 0) {
      EXPECT_NE(after.find("\nSpiel.txt 11 "), std::string::npos) << k;
      EXPECT_EQ(after.find("journal "), std::string::npos) << k << "\n" << after;
      TearDown();
      SetUp();
      continue;
    }
    ++failures;
    EXPECT_EQ(run.ExitCode, ExitFailed) << k;
    EXPECT_EQ(after, before) << "failed at journal write " << k << "\n" << ReadText(Disk + "\\run.log");
  }
  std::printf("rolled back at %d points\n", failures);
  EXPECT_GE(failures, 20);
}

// The system drive full: the copy of the file the run would overwrite cannot
// be made, so the file is not overwritten; unattended, the run fails with
// exit code 1 and takes back all it did.
TEST_F(KilledSetup, NoOverwriteWithoutItsCopy) {
  const std::string before = Machine();
  TKillPoint noCopy;
  noCopy.Function = "CopyFileA";
  noCopy.PathEnd = "\\alt.dat";
  noCopy.Arguments = 3;
  noCopy.Fail = true;
  TKillResult run;
  ASSERT_TRUE(RunKilledAt(Command(), Disk, noCopy, RunTimeoutMs, run));
  EXPECT_TRUE(run.Failed) << "no copy of the overwritten file was made";
  EXPECT_EQ(run.ExitCode, ExitFailed);
  EXPECT_EQ(Machine(), before) << ReadText(Disk + "\\run.log");
}

// Killed between its flushes, at the first and the last moments that leave
// anything: just after its temporary folder is made, and as its journal is
// deleted at the very end. Nothing stays for good.
TEST_F(KilledSetup, KillsAtTheFirstAndTheLastMomentsLeaveNothing) {
  const std::string before = Machine();
  TKillPoint tempMade;
  tempMade.Function = "CreateDirectoryA";
  tempMade.PathEnd = ".tmp";
  tempMade.AfterReturn = true;
  std::string killed;
  EXPECT_EQ(KilledAndStartedAgain(tempMade, killed), before) << killed;
  EXPECT_NE(killed.find("setup's temporary folders: 1"), std::string::npos) << "killed too early:\n" << killed;
  for (bool afterReturn : {false, true}) {
    TKillPoint journalGoes;
    journalGoes.Function = "DeleteFileA";
    journalGoes.PathEnd = kJournalExt;
    journalGoes.AfterReturn = afterReturn;
    const std::string after = KilledAndStartedAgain(journalGoes, killed);
    EXPECT_NE(killed.find("\nSpiel.txt 11 "), std::string::npos) << afterReturn << "\n" << killed;
    EXPECT_EQ(after, Installed(killed)) << afterReturn;
  }
}

// Started by a user, setup asks first: Abbrechen ends it and leaves the
// killed run for the next start, OK undoes it and goes on.
TEST_F(KilledSetup, AttendedStartTellsTheUserFirst) {
  const std::string before = Machine();
  TKillResult run;
  ASSERT_TRUE(RunKilledAtFlush("\"" + Disk + "\\setup.exe\" /VERYSILENT \"/DIR=" + App + "\"", Disk, 16,
                               RunTimeoutMs, run));
  ASSERT_TRUE(run.Killed);
  const std::string killed = Machine();
  ASSERT_NE(killed, before);
  for (int answer : {IDCANCEL, IDOK}) {
    guidrv::Program setup;
    ASSERT_TRUE(guidrv::StartProgram("\"" + Elsewhere + "\\setup.exe\"", Elsewhere, setup));
    guidrv::MessageBoxInfo box;
    ASSERT_TRUE(guidrv::WaitForMessageBox(setup.pid, RunTimeoutMs, box));
    EXPECT_NE(box.text.find("Eine Installation von \"Quaderon-Abbruch\" wurde abgebrochen"), std::string::npos)
        << box.text;
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(Machine(), killed) << "nothing undone before the answer";
    const HWND asked = box.window;
    guidrv::AnswerMessageBox(asked, answer);
    guidrv::WaitUntil([&] { return !IsWindow(asked); }, 5000);
    if (answer == IDOK) {
      // Undone; then this folder's missing distribution is reported.
      ASSERT_TRUE(guidrv::WaitForMessageBox(setup.pid, RunTimeoutMs, box));
      EXPECT_NE(box.text.find("SETUP.0"), std::string::npos) << box.text;
      EXPECT_EQ(Machine(), before);
      guidrv::AnswerMessageBox(box.window, IDOK);
    }
    EXPECT_NE(guidrv::WaitForExit(setup, RunTimeoutMs), DWORD(STILL_ACTIVE));
    guidrv::EndProgram(setup);
    EXPECT_EQ(Machine(), answer == IDOK ? before : killed);
  }
}

// Two setups at once: while one waits at its question about a killed run,
// a second one says that another setup is running and ends, changing
// nothing; the first then undoes the killed run alone.
TEST_F(KilledSetup, ASecondSetupWaitsForTheFirst) {
  const std::string before = Machine();
  TKillResult run;
  ASSERT_TRUE(RunKilledAtFlush(Command(), Disk, 16, RunTimeoutMs, run));
  ASSERT_TRUE(run.Killed);
  const std::string killed = Machine();
  guidrv::Program first;
  ASSERT_TRUE(guidrv::StartProgram("\"" + Elsewhere + "\\setup.exe\"", Elsewhere, first));
  guidrv::MessageBoxInfo box;
  if (guidrv::WaitForMessageBox(first.pid, RunTimeoutMs, box)) {
    EXPECT_NE(box.text.find("Eine Installation von"), std::string::npos) << box.text;
    const std::string log = Disk + "\\second.log";
    bool showed = true;
    EXPECT_EQ(RunSetup(Disk, "/VERYSILENT \"/DIR=" + App + "\" /GROUP=" + kGroup, log, showed), ExitFailed);
    EXPECT_NE(ReadText(log).find("Ein anderes Setup wird gerade ausgef\xFChrt."), std::string::npos) << ReadText(log);
    EXPECT_EQ(Machine(), killed) << "the second setup changed the machine";
    const HWND asked = box.window;
    guidrv::AnswerMessageBox(asked, IDOK);
    guidrv::WaitUntil([&] { return !IsWindow(asked); }, 5000);
    if (guidrv::WaitForMessageBox(first.pid, RunTimeoutMs, box)) {
      EXPECT_NE(box.text.find("SETUP.0"), std::string::npos) << box.text;  // no distribution there
      guidrv::AnswerMessageBox(box.window, IDOK);
    }
    EXPECT_NE(guidrv::WaitForExit(first, RunTimeoutMs), DWORD(STILL_ACTIVE));
  } else {
    ADD_FAILURE() << "the first setup asked nothing";
  }
  guidrv::EndProgram(first);
  EXPECT_EQ(Machine(), before);
}

// Journals that a program of the user could plant, in the first version
// (still read, naming no writer): one in the user's temporary folder, which
// an administrator's setup does not read, and one in the Windows folder's
// that also names a registry root that does not exist, refused whole. The
// next start changes nothing but keeping the refused one aside.
TEST_F(KilledSetup, PlantedJournalsChangeNothing) {
  const uint32_t NoSuchRoot = 0x800000A0;
  const uint32_t CurrentUser = 0x80000001;
  const std::string victim = Base + "\\opfer.sys", driver = Base + "\\treiber.sys";
  WriteFile(victim, "bleibt");
  WriteFile(driver, "bleibt");
  const std::string planted = PlantFirstVersionJournal(
      JournalFolderIn(false), "vs-PLNT1",
      {HandMadeEntry(jkFileCreated, {victim}), HandMadeEntry(jkRegistryKeyCreated, {kKey}, CurrentUser)});
  const std::string boundless = PlantFirstVersionJournal(
      JournalFolderIn(true), "vs-PLNT2",
      {HandMadeEntry(jkFileCreated, {driver}), HandMadeEntry(jkRegistryKeyCreated, {kKey}, NoSuchRoot)});
  const std::string before = Machine();
  const std::string log = Elsewhere + "\\setup.log";
  bool showed = true;
  EXPECT_EQ(RunSetup(Elsewhere, "/VERYSILENT", log, showed), ExitFailed);  // no SETUP.0 there
  std::string expected = before;
  const std::string journal = boundless + kJournalExt;
  expected.replace(expected.find(journal), journal.size(), boundless + kRefusedExt);
  EXPECT_EQ(Machine(), expected) << ReadText(log);
  for (const std::string& copies : {planted, boundless}) {
    for (const char* ext : {kJournalExt, kRefusedExt}) DeleteFileA((copies + ext).c_str());
    RemoveFolder(copies);
  }
}
