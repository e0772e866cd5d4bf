// The deletion, directory, registration, file, icon, INI and registry steps
// run in-process in the run's order, with their records, and taken back: by
// the run's rollback after each step in turn, and by Undo in full-uninstall
// mode after all of them.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "BoxAnswerer.h"
#include "DDE.h"
#include "DirValues.h"
#include "Forms.h"
#include "IniEntries.h"
#include "JournalFormat.h"
#include "JournalRecovery.h"
#include "JournalWriter.h"
#include "Deletions.h"
#include "InstallFiles.h"
#include "InstallRun.h"
#include "Main.h"
#include "MachineSnapshot.h"
#include "ProgMan.h"
#include "ProgManCommands.h"
#include "ProgramIcons.h"
#include "RegistryEntries.h"
#include "Rollback.h"
#include "MakeDirectory.h"
#include "MsgBox.h"
#include "PathUtil.h"
#include "SysErrors.h"
#include "Undo.h"
#include "UninstallEntry.h"
#include "UninstallLog.h"
#include "WinFiles.h"
#include "WinRegIni.h"
#include "WinTestSupport.h"
#include "compile.h"

namespace {

const char kTitle[] = "Quaderon-Test 1.1";
const char kGroup[] = "Quaderon-Test";
const char kKey[] = "Software\\Quaderon-Test";
const char kOldKey[] = "Software\\Quaderon-Vorher";

RegistryItem Reg(const std::string& key, const std::string& name, uint8_t type,
                 const std::string& data, uint8_t options) {
  RegistryItem item;
  item.Root = rootCurrentUser;
  item.KeyPath = key;
  item.ValueName = name;
  item.DataType = type;
  item.Data = data;
  item.Options = options;
  return item;
}

IniItem Ini(const std::string& section, const std::string& key, const std::string& value,
            uint8_t options) {
  return IniItem{"{app}\\..\\quaderon.ini", section, key, value, 0, 0, options};
}

InstallDeleteItem Deletion(const std::string& pattern, uint8_t kind) {
  InstallDeleteItem item;
  item.Pattern = pattern;
  item.DeleteKind = kind;
  return item;
}

std::string ReadIni(const std::string& file, const std::string& section, const std::string& key) {
  char buf[256] = "";
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "<fehlt>", buf, sizeof buf, file.c_str());
  return buf;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RegString(HKEY root, const std::string& key, const std::string& name) {
  HKEY h;
  std::string value = "<fehlt>";
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return value;
  ReadRegString(h, name, value);
  RegCloseKey(h);
  return value;
}

void SetRegString(HKEY root, const std::string& key, const char* name, const char* value) {
  HKEY h;
  RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
  RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
  RegCloseKey(h);
}

class InstallStepsTest : public TPlatformTest {
 protected:
  void SetUp() override {
    TPlatformTest::SetUp();
    static TApplication app;
    CoInitialize(nullptr);
    CleanRegistry();
    SetRegString(HKEY_CURRENT_USER, kOldKey, "Bleibt", "alt");
    std::ofstream(Dir.File("quaderon.ini"), std::ios::binary) << "[Andere]\r\nVorhanden=alt\r\n";
    Setup.Dirs.TempDir = Dir.File("tmp");
    CreateDirectoryA(Setup.Dirs.TempDir.c_str(), nullptr);

    Setup.Dirs.InstallDir = Dir.File("App");
    Setup.Dirs.GroupName = kGroup;
    Setup.Dirs.SystemDir = SystemDirectory();
    FillShellFolders(Setup.Dirs, Setup.System.Version.IsNewShell, Setup.System.IsAdmin,
                     [this](int csidl) { return ShellFolderPath(Setup.System.Version, csidl); });
    GroupFolder = Setup.Dirs.CommonShellFolders[2] + "\\" + kGroup;
    RemoveTree(GroupFolder);

    Setup.Data = TSetupData();
    InstallHeader& h0 = Setup.Data.Header;
    h0.AppTitle = "Quaderon-Test";
    h0.AppTitleWithVersion = kTitle;
    h0.Options = hoWriteUninstallData;
    Setup.Data.DirItems.push_back(DirItem{"{app}\\Daten", 0, 0, 0});
    Setup.Data.IconItems.push_back(IconItem{"{group}\\Quaderon", "{app}\\Quaderon.exe", "/spiel",
                                           "{app}", "{app}\\Quaderon.ico", 0, 0, 1,
                                           icoStartMinimized});
    Setup.Data.IniItems = {
        Ini("Quaderon", "Pfad", "{app}",
            iniHasValue | iniDeleteEntryAtUninstall | iniDeleteSectionIfEmptyAtUninstall),
        Ini("Quaderon", "Version", "1.1", iniHasValue | iniDeleteEntryAtUninstall),
        Ini("Andere", "Vorhanden", "neu", iniHasValue | iniCreateOnlyIfMissing),
    };
    Setup.Data.RegistryItems = {
        Reg(kKey, "", rdtNone, "", regDeleteKeyAtUninstall),
        Reg(std::string(kKey) + "\\Werte", "Pfad", rdtString, "{app}",
            regDeleteValueAtUninstall | regDeleteKeyIfEmptyAtUninstall),
        Reg(std::string(kKey) + "\\Werte", "Zahl", rdtDWord, std::string("\x2A\0\0\0", 4),
            regDeleteValueAtUninstall),
        Reg(kOldKey, "Neu", rdtExpandString, "%TEMP%", regDeleteValueAtUninstall),
        Reg(kOldKey, "Bleibt", rdtString, "neu", regCreateOnlyIfMissing | regEmptyValueAtUninstall),
    };
    Setup.Data.Header.IniItemCount = int32_t(Setup.Data.IniItems.size());
    Setup.Data.Header.RegistryItemCount = int32_t(Setup.Data.RegistryItems.size());
    Setup.Data.NeedsGroup = true;
    ResetRun();
  }
  void TearDown() override {
    EndJournal();
    CleanRegistry();
    RemoveTree(GroupFolder);
    CoUninitialize();
    TPlatformTest::TearDown();
  }
  // A new run with its own journal, as setup starts one.
  void ResetRun() {
    Log.Clear();
    Setup.Results = decltype(Setup.Results)();
    Run = TInstallRun();
    Run.UndoLog = &Log;
    EndJournal();
    Journal = StartJournal();
    Run.Journal = Journal.get();
  }
  void EndJournal() {
    if (Journal) Journal->Finish();
    Journal.reset();
  }
  // The run killed: its journal stays unfinished, and what the process knew
  // is gone with it.
  void KillRun() {
    Journal.reset();
    Log.Records().clear();
    Run = TInstallRun();
  }
  void CleanRegistry() {
    DeleteRegKeyTree(Setup.System.Version, HKEY_CURRENT_USER, kKey);
    DeleteRegKeyTree(Setup.System.Version, HKEY_CURRENT_USER, kOldKey);
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
      for (int n = 1; n <= 3; ++n)
        DeleteRegKeyTree(Setup.System.Version, root, std::string(UninstallKeyPath) + "\\" + kTitle + "_vs" + std::to_string(n));
  }
  std::string Machine() {
    return DumpRegistryTree(HKEY_CURRENT_USER, kKey) + DumpRegistryTree(HKEY_CURRENT_USER, kOldKey) +
           DumpRegistryTree(HKEY_LOCAL_MACHINE, UninstallKeyPath) +
           DumpRegistryTree(HKEY_CURRENT_USER, UninstallKeyPath) + DumpFileTree(Dir.Path()) +
           DumpFileTree(GroupFolder);
  }
  // Files beside the application directory that the deletions remove (a
  // read-only one, an empty directory, a tree) and that the file step overwrites,
  // and a distribution that installs it and a new file.
  void AddFilesAndDeletions() {
    CreateDirectoryA(Dir.File("Gemeinsam").c_str(), nullptr);
    CreateDirectoryA(Dir.File("Leer").c_str(), nullptr);
    std::ofstream(Dir.File("Gemeinsam\\alt.dat"), std::ios::binary) << "vorher";
    std::ofstream(Dir.File("Gemeinsam\\weg.old"), std::ios::binary) << "alt";
    SetFileAttributesA(Dir.File("Gemeinsam\\weg.old").c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryA(Dir.File("Baum").c_str(), nullptr);
    CreateDirectoryA(Dir.File("Baum\\Ast").c_str(), nullptr);
    std::ofstream(Dir.File("Baum\\Blatt.txt"), std::ios::binary) << "oben";
    std::ofstream(Dir.File("Baum\\Ast\\Blatt.txt"), std::ios::binary) << "unten";
    Setup.Data.InstallDeleteItems = {Deletion("{app}\\..\\Gemeinsam\\*.old", dkFilesOnly),
                                    Deletion("{app}\\..\\Leer", dkEmptyDir),
                                    Deletion("{app}\\..\\Baum\\*", dkFilesAndSubdirs)};
    std::ofstream(Source.File("alt.dat"), std::ios::binary) << "nachher";
    std::ofstream(Source.File("Quaderon.exe"), std::ios::binary) << "MZ";
    setupc::CompileResult compiled = setupc::CompileSetup(
        "setup\n  title = Quaderon-Test\n"
        "file\n  source = alt.dat\n  target = {app}\\..\\Gemeinsam\\alt.dat\n"
        "file\n  source = Quaderon.exe\n  target = {app}\\Quaderon.exe\n",
        Source.Path(), Source.File("disk"), {});
    Setup.Data.FileItems = compiled.Data.FileItems;
    Setup.Data.FileLocations = compiled.Data.FileLocations;
    Setup.Dirs.SourceDir = Source.File("disk");
  }
  // The run's steps in its order.
  std::vector<std::pair<const char*, std::function<void()>>> Steps() {
    return {
        {"L\xF6schungen", [this] { DeleteBeforeInstalling(Setup, Run); }},
        {"Verzeichnisse", [this] { CreateDirectories(Setup, Run); }},
        {"Registrierung",
         [this] {
           ChooseUninstallFileNames(Run, Setup.Dirs.InstallDir);
           Run.UninstallEntryCreated = RegisterUninstallEntry(Setup, Run);
         }},
        {"Dateien", [this] { InstallFiles(Setup, Run); }},
        {"Programmsymbole", [this] { CreateProgramIcons(Setup, Run); }},
        {"INI", [this] { WriteIniEntries(Setup, Run); }},
        {"Registry", [this] { WriteRegistryEntries(Setup, Run); }},
    };
  }
  bool FailRun() { return RollBackInstallRun(Setup, Run); }
  // A journal as setup starts one, where a setup with this test's rights keeps it.
  std::unique_ptr<TJournalWriter> StartJournal() {
    const std::string folder = JournalFolder(Setup.System.IsAdmin);
    EXPECT_TRUE(MakeJournalFolder(folder, Setup.System));
    return std::make_unique<TJournalWriter>(folder, "Quaderon-Test", "", Setup.System.IsAdmin);
  }

  TScratchDir Dir, Source;
  std::string GroupFolder;
  TUndoChanges Log;
  TInstallRun Run;
  std::unique_ptr<TJournalWriter> Journal;
};

std::vector<std::string> KindsAndStrings(TUndoChanges& log) {
  std::vector<std::string> out;
  for (const TUndoRecord& r : log.Records()) {
    std::string line = std::to_string(r.Kind) + ":" + std::to_string(r.Flags);
    for (const std::string& s : UndoRecordStrings(r)) line += "|" + s;
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST_F(InstallStepsTest, IniAndRegistryWrittenAndRecordedInOrder) {
  WriteIniEntries(Setup, Run);
  WriteRegistryEntries(Setup, Run);
  std::string ini = Dir.File("App\\..\\quaderon.ini");
  EXPECT_EQ(ReadIni(ini, "Quaderon", "Pfad"), Setup.Dirs.InstallDir);
  EXPECT_EQ(ReadIni(ini, "Quaderon", "Version"), "1.1");
  EXPECT_EQ(ReadIni(ini, "Andere", "Vorhanden"), "alt");
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, std::string(kKey) + "\\Werte", "Pfad"), Setup.Dirs.InstallDir);
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, kOldKey, "Neu"), "%TEMP%");
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, kOldKey, "Bleibt"), "alt");

  const std::string hkcu = std::to_string(int32_t(rootCurrentUser));
  const std::string werte = std::string(kKey) + "\\Werte";
  std::vector<std::string> expected = {
      "5:1|" + ini + "|Quaderon",
      "4:0|" + ini + "|Quaderon|Pfad",
      "4:0|" + ini + "|Quaderon|Version",
      "6:" + hkcu + "|" + kKey,
      "8:" + hkcu + "|" + werte,
      "9:" + hkcu + "|" + werte + "|Pfad",
      "9:" + hkcu + "|" + werte + "|Zahl",
      "9:" + hkcu + "|" + kOldKey + "|Neu",
      "7:" + hkcu + "|" + kOldKey + "|Bleibt",
  };
  EXPECT_EQ(KindsAndStrings(Log), expected);
}

TEST_F(InstallStepsTest, ShellLinksInTheGroupWithRecordsAndTheUninstallIconRule) {
  struct Case {
    bool entryCreated;
    uint16_t options;
    bool uninstallIcon;
  } cases[] = {
      {true, hoWriteUninstallData, false},
      {false, hoWriteUninstallData, true},
      {true, hoWriteUninstallData | hoUninstallIconAlways, true},
      {false, 0, false},
  };
  for (const Case& c : cases) {
    ResetRun();
    RemoveTree(GroupFolder);
    Setup.Data.Header.Options = c.options;
    Run.UninstallEntryCreated = c.entryCreated;
    Run.UninstallExeName = Dir.File("App\\unins000.exe");
    CreateProgramIcons(Setup, Run);
    std::string link = GroupFolder + "\\Quaderon.lnk";
    EXPECT_TRUE(IsExistingPath(link));
    EXPECT_EQ(IsExistingPath(GroupFolder + "\\Uninstall Quaderon-Test.lnk"), c.uninstallIcon);
    std::vector<std::string> records = KindsAndStrings(Log);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], "1:18|" + GroupFolder);
    EXPECT_EQ(records[1], "2:32|" + link + "|");
    EXPECT_EQ(records[2], "2:32|" + GroupFolder + "\\Quaderon.pif|");
    EXPECT_EQ(records.size(), c.uninstallIcon ? 6u : 3u);
  }
}

// Wine's Program Manager makes an item only for an existing target and
// takes no parameters: the refused item shows the step's one error box, and
// unattended no box at all. The rollback takes the items back.
TEST_F(InstallStepsTest, ProgramManagerGroupWithoutTheNewShell) {
  Setup.System.Version.IsNewShell = false;
  CreateDirectoryA(Setup.Dirs.InstallDir.c_str(), nullptr);
  std::ofstream(Dir.File("App\\Quaderon.exe")) << "MZ";
  IconItem second = Setup.Data.IconItems[0];
  second.LinkPath = "Mit Parametern";
  Setup.Data.IconItems[0].Arguments = "";
  Setup.Data.IconItems.push_back(second);
  for (bool unattended : {false, true}) {
    SCOPED_TRACE(unattended);
    ResetRun();
    Run.UninstallEntryCreated = true;
    Setup.CmdLine.Silent = Setup.CmdLine.VerySilent = unattended;
    SetBoxesUnattended(unattended);
    std::vector<guidrv::MessageBoxInfo> boxes;
    {
      TBoxAnswerer answerer({IDOK});
      CreateProgramIcons(Setup, Run);
      boxes = answerer.Boxes();
    }
    Setup.CmdLine.Silent = Setup.CmdLine.VerySilent = false;
    SetBoxesUnattended(false);
    ASSERT_EQ(boxes.size(), unattended ? 0u : 1u);
    if (!unattended) {
      EXPECT_EQ(boxes[0].text, "DDE: Anweisung fehlgeschlagen.");
    }
    EXPECT_EQ(KindsAndStrings(Log), (std::vector<std::string>{std::string("3:0|") + kGroup + "|",
                                                              std::string("3:0|") + kGroup + "|Quaderon"}));
    TDDE dde;
    TProgManConversation progMan(dde);
    progMan.Open();
    EXPECT_NE(progMan.Request("GROUPS").find(kGroup), std::string::npos);
    std::string item = Setup.Dirs.UserShellFolders[2] + "\\" + kGroup + "\\Quaderon.lnk";
    EXPECT_TRUE(guidrv::WaitUntil([&] { return IsExistingPath(item); }, 5000));
    EXPECT_TRUE(FailRun());
    EXPECT_TRUE(guidrv::WaitUntil([&] { return !IsExistingPath(item); }, 5000)) << "the rollback takes the item back";
    // Wine's Program Manager describes no group, so none counts as empty.
    progMan.Execute(DeleteGroupCommand(kGroup), true);
  }
}

// A run that fails (or is cancelled) and a run that is killed, after each
// step in turn, are undone by the same journal: the machine is as it was,
// with the files the run overwrote and deleted back with their times, the
// INI entries and registry values it overwrote without uninstall flags
// back, and the value it left because it existed untouched; the journal
// goes with its copies.
TEST_F(InstallStepsTest, FailedOrKilledAfterEachStepTheMachineIsAsBefore) {
  AddFilesAndDeletions();
  Setup.Data.IniItems.push_back(Ini("Andere", "Vorhanden", "\xFC" "berschrieben", iniHasValue));
  SetRegString(HKEY_CURRENT_USER, kOldKey, "Ersetzt", "vorher");
  Setup.Data.RegistryItems.push_back(Reg(kOldKey, "Ersetzt", rdtString, "\xFC" "berschrieben", 0));
  Setup.Data.Header.Options |= hoReplaceUninstallKeys;
  const std::string before = Machine();
  auto steps = Steps();
  SetBoxesUnattended(true);  // the question after a kill answers itself
  for (bool killed : {false, true})
    for (size_t after = 1; after <= steps.size(); ++after) {
      const std::string ending = (killed ? "killed after " : "failed after ") + std::string(steps[after - 1].first);
      ResetRun();
      for (size_t i = 0; i < after; ++i) steps[i].second();
      EXPECT_NE(Machine(), before) << ending;
      if (killed) {
        KillRun();
        RecoverKilledRuns(Setup);
      } else {
        EXPECT_TRUE(FailRun()) << ending;
        EndJournal();
      }
      EXPECT_EQ(Machine(), before) << ending;
      EXPECT_EQ(JournalsLeft(), std::vector<std::string>()) << ending;
    }
  SetBoxesUnattended(false);
}

// A damaged journal is undone in nothing and kept under another name; one
// that a running setup holds stays as it is.
TEST_F(InstallStepsTest, DamagedJournalIsKeptAndOneInUseLeftAlone) {
  AddFilesAndDeletions();
  SetBoxesUnattended(true);
  DeleteBeforeInstalling(Setup, Run);
  CreateDirectories(Setup, Run);
  const std::string damaged = Journal->FileName();
  KillRun();
  const std::string afterRun = Machine();
  {
    std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(JournalHeaderSize + 6);
    file.put('\x7F');
  }
  RecoverKilledRuns(Setup);
  EXPECT_EQ(Machine(), afterRun);
  const std::string kept = damaged.substr(0, damaged.size() - 4) + ".defekt";
  EXPECT_TRUE(IsExistingPath(kept));
  EXPECT_FALSE(IsExistingPath(damaged));
  {
    const auto running = StartJournal();
    RecoverKilledRuns(Setup);
    EXPECT_TRUE(IsExistingPath(running->FileName()));
    running->Finish();
  }
  // The copies of what the damaged run deleted stay beside it, for whoever
  // reads it.
  const std::string copies = damaged.substr(0, damaged.size() - 4);
  std::vector<std::string> left{copies, kept};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(JournalsLeft(), left);
  DeleteFileA(kept.c_str());
  RemoveTree(copies);
  SetBoxesUnattended(false);
}

// A journal written by hand into folder, as a program of the user could
// plant one: its run entry and entries; the path of the journal.
std::string PlantJournal(const std::string& folder, const std::vector<TJournalEntry>& entries) {
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string copies = folder + "\\vs-PLANT";
  CreateDirectoryA(copies.c_str(), nullptr);
  std::string bytes = JournalHeaderBytes() + JournalEntryBytes({jkRun, 0, {"Windows-Update", copies, ""}});
  for (const TJournalEntry& entry : entries) bytes += JournalEntryBytes(entry);
  std::ofstream(copies + JournalExt, std::ios::binary) << bytes;
  return copies + JournalExt;
}

// Journals that no setup of this rights may undo, or that name what their
// writer never would, change nothing: one planted in the user's temporary
// folder (an administrator's setup reads only the Windows folder's), one
// naming a registry root that does not exist, and a folder of copies holding
// what the writer never makes there.
TEST_F(InstallStepsTest, PlantedAndBoundlessJournalsChangeNothing) {
  ASSERT_TRUE(Setup.System.IsAdmin) << "Wine runs every program as an administrator";
  SetBoxesUnattended(true);
  const std::string victim = Dir.File("opfer.sys");
  std::ofstream(victim, std::ios::binary) << "bleibt";
  const std::string planted =
      PlantJournal(TempBaseDirectory() + "SetupJournal", {{jkFileCreated, 0, {victim}}});
  const std::string boundless =
      PlantJournal(JournalFolder(true), {{jkFileCreated, 0, {victim}}, {jkRegistryKeyCreated, 0xA0, {"Software"}}});
  RecoverKilledRuns(Setup);
  EXPECT_TRUE(IsExistingPath(victim));
  EXPECT_TRUE(IsExistingPath(planted)) << "left alone";
  const std::string kept = boundless.substr(0, boundless.size() - 4) + ".defekt";
  EXPECT_TRUE(IsExistingPath(kept)) << "refused whole";
  DeleteFileA(kept.c_str());
  RemoveTree(DirectoryPart(planted) + "vs-PLANT");
  DeleteFileA(planted.c_str());

  // Copies without a journal (a run killed before it) go; of a folder of
  // copies only the names the writer makes there.
  const std::string orphan = JournalFolder(true) + "\\vs-0RPH0";
  CreateDirectoryA(orphan.c_str(), nullptr);
  std::ofstream(orphan + "\\vs-00001.bak", std::ios::binary) << "Kopie";
  const std::string foreign = JournalFolder(true) + "\\vs-PLANT\\fremd.dat";
  std::ofstream(foreign, std::ios::binary) << "nicht vom Setup";
  const std::string empty = PlantJournal(JournalFolder(true), {});
  RecoverKilledRuns(Setup);
  EXPECT_FALSE(IsExistingPath(empty));
  EXPECT_FALSE(IsExistingPath(orphan));
  EXPECT_TRUE(IsExistingPath(foreign)) << "only the names the writer makes go";
  RemoveTree(JournalFolder(true) + "\\vs-PLANT");
  SetBoxesUnattended(false);
}

BOOL WINAPI RefuseCopyFile(LPCSTR, LPCSTR, BOOL) {
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// The system drive full: no copy of what the run would overwrite or delete
// can be made, so nothing is overwritten or deleted. The file step offers
// Wiederholen and Abbrechen; Abbrechen rolls back.
TEST_F(InstallStepsTest, NoChangeWithoutItsCopy) {
  AddFilesAndDeletions();
  const std::string before = Machine();
  TImportPatch noCopies("kernel32.dll", "CopyFileA", reinterpret_cast<void*>(&RefuseCopyFile));
  ASSERT_TRUE(noCopies.Patched());
  DeleteBeforeInstalling(Setup, Run);
  EXPECT_TRUE(IsExistingPath(Dir.File("Gemeinsam\\weg.old"))) << "deleted without its copy";
  CreateDirectories(Setup, Run);
  {
    TBoxAnswerer answerer({IDRETRY, IDABORT});
    EXPECT_THROW(InstallFiles(Setup, Run), EAbort);
    ASSERT_EQ(answerer.Boxes().size(), 2u);
    EXPECT_NE(answerer.Boxes()[0].text.find("Beim Sichern der vorhandenen Datei trat ein Fehler auf."),
              std::string::npos)
        << answerer.Boxes()[0].text;
  }
  EXPECT_EQ(ReadFileText(Dir.File("Gemeinsam\\alt.dat")), "vorher");
  EXPECT_TRUE(FailRun());
  EndJournal();
  EXPECT_EQ(Machine(), before);
}

int JournalFlushes = 0;
BOOL WINAPI CountFlush(HANDLE) {
  ++JournalFlushes;
  return TRUE;
}

// One journal write for each file, whether new, overwritten or overwritten
// after its read-only flag was cleared: the copy, the temporary file and
// the destination go in one write, and the flag goes only after it.
TEST_F(InstallStepsTest, OneJournalWriteForEachFile) {
  AddFilesAndDeletions();
  const std::string readOnly = Dir.File("Gemeinsam\\alt.dat");
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string before = Machine();
  CreateDirectories(Setup, Run);
  JournalFlushes = 0;
  {
    TImportPatch counted("kernel32.dll", "FlushFileBuffers", reinterpret_cast<void*>(&CountFlush));
    ASSERT_TRUE(counted.Patched());
    TBoxAnswerer answerer({IDRETRY});  // clears the read-only flag
    InstallFiles(Setup, Run);
    EXPECT_EQ(answerer.Boxes().size(), 1u);
  }
  EXPECT_EQ(ReadFileText(readOnly), "nachher");
  EXPECT_EQ(JournalFlushes, int(Setup.Data.FileItems.size()));
  EXPECT_TRUE(FailRun());
  EXPECT_EQ(Machine(), before) << "the read-only file back as it was";
}

UINT WINAPI RefuseDdeInitialize(LPDWORD, PFNCALLBACK, DWORD, DWORD) { return DMLERR_SYS_ERROR; }

// Without a DDE client the rest of the rollback still runs: the records, and
// the files overwritten and deleted put back.
TEST_F(InstallStepsTest, RollbackWithoutADdeClientStillPutsEverythingBack) {
  Setup.Data.RegistryItems.back().Options = regCreateOnlyIfMissing;
  AddFilesAndDeletions();
  const std::string before = Machine();
  for (auto& step : Steps()) step.second();
  TImportPatch noDde("user32.dll", "DdeInitializeA", reinterpret_cast<void*>(&RefuseDdeInitialize));
  ASSERT_TRUE(noDde.Patched());
  EXPECT_NO_THROW(FailRun());
  EXPECT_EQ(Machine(), before);
}

// A delete-after-setup file that replaced the user's: the rollback puts the
// user's back, and the end of setup leaves it there.
TEST_F(InstallStepsTest, RestoredFileIsNotDeletedAtTheEndOfSetup) {
  AddFilesAndDeletions();
  for (FileItem& item : Setup.Data.FileItems) item.Options |= foDeleteAfterSetup;
  const std::string before = Machine();
  DeleteBeforeInstalling(Setup, Run);
  CreateDirectories(Setup, Run);
  InstallFiles(Setup, Run);
  EXPECT_TRUE(FailRun());
  FinishSetup(Setup);
  CreateDirectoryA(Setup.Dirs.TempDir.c_str(), nullptr);  // the end of setup removes it
  EXPECT_EQ(Machine(), before);
}

// Empty folders that existed and that the run claimed (a directory with
// claim-if-existing, the Start-menu group) stay after a rollback.
TEST_F(InstallStepsTest, RollbackKeepsEmptyFoldersThatExistedBefore) {
  Setup.Data.RegistryItems.back().Options = regCreateOnlyIfMissing;
  CreateDirectoryA(Setup.Dirs.InstallDir.c_str(), nullptr);
  CreateDirectoryA(Dir.File("App\\Daten").c_str(), nullptr);
  CreateDirectoryA(GroupFolder.c_str(), nullptr);
  Setup.Data.DirItems[0].Options = doClaimIfExisting;
  const std::string before = Machine();
  for (auto& step : Steps()) step.second();
  EXPECT_TRUE(FailRun());
  EXPECT_EQ(Machine(), before);
}

LONG WINAPI RefuseRegSetValue(HKEY, LPCSTR, DWORD, DWORD, const BYTE*, DWORD) { return ERROR_ACCESS_DENIED; }

// The uninstall registration taken back whole: older registrations that
// replace-older-keys deleted come back, and an entry whose values the system
// refuses does not stay half made.
TEST_F(InstallStepsTest, RollbackPutsBackReplacedRegistrationsAndLeavesNoHalfEntry) {
  const HKEY root = Setup.System.IsAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  for (const char* n : {"_vs1", "_vs2"}) {
    HKEY h;
    const std::string entry = std::string(UninstallKeyPath) + "\\" + kTitle + n;
    RegCreateKeyExA(root, (entry + "\\Teil").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
    RegSetValueExA(h, "Zahl", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\x07\0\0\0"), 4);
    RegCloseKey(h);
    RegCreateKeyExA(root, entry.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
    RegSetValueExA(h, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(n), 5);
    RegCloseKey(h);
  }
  Setup.Data.Header.Options |= hoReplaceUninstallKeys;
  const std::string before = Machine();
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    ResetRun();
    CreateDirectories(Setup, Run);
    ChooseUninstallFileNames(Run, Setup.Dirs.InstallDir);
    if (refused) {
      TImportPatch noValues("advapi32.dll", "RegSetValueExA", reinterpret_cast<void*>(&RefuseRegSetValue));
      ASSERT_TRUE(noValues.Patched());
      EXPECT_THROW(RegisterUninstallEntry(Setup, Run), Exception);
    } else {
      EXPECT_TRUE(RegisterUninstallEntry(Setup, Run));
    }
    EXPECT_NE(Machine(), before);
    EXPECT_TRUE(FailRun());
    EXPECT_EQ(Machine(), before);
  }
}

// An INI file name and a registry key the system refuses, between good
// entries: Retry asks again, Ignore goes on with the next entry, Abort rolls
// back; the box holds the system's reason, and nothing is written besides the
// named files and keys.
TEST_F(InstallStepsTest, RefusedIniAndRegistryEntriesOfferRetryIgnoreAndAbort) {
  const std::string badKey = std::string(kKey) + "\\" + std::string(300, 'k');
  const std::string badIni = Dir.File("falsch|name.ini");
  Setup.Data.IniItems.insert(Setup.Data.IniItems.begin() + 1,
                            IniItem{badIni, "Quaderon", "Pfad", "{app}", 0, 0, iniHasValue | iniDeleteEntryAtUninstall});
  Setup.Data.RegistryItems.insert(Setup.Data.RegistryItems.begin() + 1,
                                 Reg(badKey, "Wert", rdtString, "x", regDeleteValueAtUninstall));
  Setup.Data.RegistryItems.back().Options = regCreateOnlyIfMissing;
  // The system's own reasons, asked the same way.
  HKEY key;
  const LONG keyCode = RegCreateKeyExA(HKEY_CURRENT_USER, badKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                       &key, nullptr);
  ASSERT_NE(ERROR_SUCCESS, keyCode);
  ASSERT_FALSE(WritePrivateProfileStringA("Quaderon", "Pfad", "x", badIni.c_str()));
  const DWORD iniCode = GetLastError();
  ASSERT_FALSE(SysErrorMessage(iniCode).empty() || SysErrorMessage(DWORD(keyCode)).empty());
  const std::string iniBox = "Fehler beim erstellen eines Ini-Eintrages in Inidatei " + badIni + ".\r\n" +
                             SysErrorMessage(iniCode) + ".\r\n\r\n" + RetryOrIgnoreQuestion;
  const std::string registryBox = "Fehler beim Erstellen des Registrierungsschl\xFCssels: HKEY_CURRENT_USER\\" +
                                  badKey + "\r\n" + SysErrorMessage(DWORD(keyCode)) + ".\r\n\r\n" +
                                  RetryOrIgnoreQuestion;
  const std::string before = Machine();
  const std::string good = std::string(kKey) + "\\Werte";

  std::vector<guidrv::MessageBoxInfo> boxes;
  {
    TBoxAnswerer answerer({IDRETRY, IDIGNORE, IDRETRY, IDIGNORE});
    WriteIniEntries(Setup, Run);
    WriteRegistryEntries(Setup, Run);
    boxes = answerer.Boxes();
  }
  ASSERT_EQ(4u, boxes.size());
  EXPECT_EQ(iniBox, boxes[0].text);
  EXPECT_EQ(iniBox, boxes[1].text);
  EXPECT_EQ(registryBox, boxes[2].text);
  EXPECT_EQ(registryBox, boxes[3].text);
  // The entries after the refused ones were written.
  EXPECT_EQ(ReadIni(Dir.File("App\\..\\quaderon.ini"), "Quaderon", "Version"), "1.1");
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, good, "Pfad"), Setup.Dirs.InstallDir);
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, kOldKey, "Neu"), "%TEMP%");
  EXPECT_TRUE(FailRun());
  EXPECT_EQ(Machine(), before);

  ResetRun();
  {
    TBoxAnswerer answerer({IDIGNORE, IDABORT});
    WriteIniEntries(Setup, Run);
    EXPECT_THROW(WriteRegistryEntries(Setup, Run), EAbort);
    EXPECT_EQ(2u, answerer.Boxes().size());
  }
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kOldKey, 0, KEY_QUERY_VALUE, &key));
  EXPECT_FALSE(RegValuePresent(key, "Neu")) << "no entry after the aborted one";
  RegCloseKey(key);
  EXPECT_TRUE(FailRun());
  EXPECT_EQ(Machine(), before);
}

namespace {

// The uninstaller's side: the saved log read back by the file's layout.
void LoadUndoFile(const std::string& path, TUndoChanges& log) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), size_t(UndoHeaderSize));
  auto number = [&](size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
  };
  size_t at = UndoHeaderSize;
  for (uint32_t n = number(uhRecordCount.Offset, 4); n > 0; --n) {
    TUndoRecord record;
    record.Flags = int32_t(number(at + urFlags.Offset, 4));
    record.Kind = uint8_t(bytes[at + urKind.Offset]);
    uint32_t length = number(at + urDataLength.Offset, 2);
    record.Data = bytes.substr(at + UndoRecordHeaderSize, length);
    log.Records().push_back(record);
    at += UndoRecordHeaderSize + length;
  }
}

}  // namespace

TEST_F(InstallStepsTest, FullUninstallOfTheSavedLog) {
  Setup.Data.RegistryItems.back().Options = regCreateOnlyIfMissing;
  const std::string before = Machine();
  for (bool groupKeepsAFile : {false, true}) {
    ResetRun();
    for (auto& step : Steps()) step.second();
    Log.SaveToFile(Run.UninstallDataName);
    std::string ownFile = GroupFolder + "\\Notizen.txt";
    if (groupKeepsAFile) std::ofstream(ownFile) << "vom Benutzer";
    TUndoChanges saved;
    LoadUndoFile(Run.UninstallDataName, saved);
    EXPECT_EQ(saved.Records().size(), Log.Records().size());
    // The uninstaller removes its own data file.
    DeleteFileA(Run.UninstallDataName.c_str());
    EXPECT_TRUE(Undo(saved, Setup.System.Version));
    if (groupKeepsAFile) {
      EXPECT_TRUE(IsExistingPath(ownFile));
      const std::string group = DumpFileTree(GroupFolder);
      EXPECT_EQ(group.find("<" + GroupFolder + ">\nNotizen.txt 12 32 "), 0u) << group;
      EXPECT_EQ(group.find('\n', group.find('\n') + 1), group.size() - 1) << "one file only: " << group;
      EXPECT_EQ(group.substr(group.size() - 10), " AAABBF59\n") << group;
      RemoveTree(GroupFolder);
    }
    EXPECT_EQ(Machine(), before) << (groupKeepsAFile ? "group with a file" : "empty group");
  }
}

// Folders that were there before the installation stay at uninstall: the
// common desktop that a link went to (a folder of Windows, kept also when an
// older log names it for removal) and a group folder made by another; a
// folder the setup data claims goes.
TEST_F(InstallStepsTest, FullUninstallLeavesFoldersThatExistedBefore) {
  Setup.Data.RegistryItems.back().Options = regCreateOnlyIfMissing;
  const std::string desktop = Setup.Dirs.CommonShellFolders[0];
  ASSERT_FALSE(desktop.empty());
  for (const std::string& dir : {desktop, GroupFolder, Setup.Dirs.InstallDir, Dir.File("App\\Daten")})
    CreateDirectoryA(dir.c_str(), nullptr);
  Setup.Data.DirItems[0].Options = doClaimIfExisting;
  Setup.Data.IconItems.push_back(
      IconItem{"{commondesktop}\\Quaderon", "{app}\\Quaderon.exe", "", "", "", 0, 0, 1, 0});
  for (auto& step : Steps()) step.second();
  ASSERT_TRUE(IsExistingPath(desktop + "\\Quaderon.lnk"));
  Log.AddRecord(rkRemoveDirectory, {desktop}, dfUninstallOnly | dfRemoveSelf | dfNotifyShell);
  DeleteFileA(Run.UninstallDataName.c_str());  // the uninstaller's part
  EXPECT_TRUE(Undo(Log, Setup.System.Version));
  EXPECT_TRUE(IsExistingDir(desktop));
  EXPECT_FALSE(IsExistingPath(desktop + "\\Quaderon.lnk"));
  EXPECT_TRUE(IsExistingDir(GroupFolder));
  EXPECT_FALSE(IsExistingPath(Dir.File("App\\Daten")));
  RemoveTree(GroupFolder);
}

// An INI file in the application's folder that the run created goes once the
// uninstall has left it blank, and the folder with it; the one that existed
// before stays.
TEST_F(InstallStepsTest, FullUninstallRemovesTheIniFileItCreated) {
  Setup.Data.RegistryItems.back().Options = regCreateOnlyIfMissing;
  for (IniItem& item : Setup.Data.IniItems)
    if (item.Section == "Quaderon") item.IniFile = "{app}\\quaderon.ini";
  const std::string before = Machine();
  for (auto& step : Steps()) step.second();
  ASSERT_TRUE(IsExistingPath(Dir.File("App\\quaderon.ini")));
  DeleteFileA(Run.UninstallDataName.c_str());  // the uninstaller's part
  EXPECT_TRUE(Undo(Log, Setup.System.Version));
  EXPECT_EQ(Machine(), before);
}
