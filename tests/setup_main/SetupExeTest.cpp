// setup.exe as a user meets it before and around its background window: the
// refusals, the command line and the clean-up, read from its message boxes.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <fstream>

#include "GuiDriver.h"
#include "ProgMan.h"
#include "ProgManCommands.h"
#include "UndoLogReader.h"
#include "compile.h"

using namespace guidrv;

namespace {

std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

const std::string kSetupExe = WindowsPath(SETUP_EXE);

const char kMissing[] =
    "Die Datei SETUP.0 befindet sich nicht im Installationsverzeichnis. Bitte beheben Sie dieses "
    "Problem oder besorgen Sie sich eine neue Kopie des Programms.";
const char kIncompatible[] =
    "Die Setup-Dateien sind besch\xE4" "digt oder mit dieser Version von Setup nicht kompatibel. "
    "Bitte beheben Sie dieses Problem oder besorgen Sie sich eine neue Kopie des Programms.";
const char kDamaged[] =
    "Die Setup-Dateien sind besch\xE4" "digt. Bitte beheben Sie dieses Problem oder besorgen Sie "
    "\r\nsich eine neue Kopie des Programms.";

// Sets the Windows version that Wine reports to every setup.exe, and puts
// the previous setting back.
class TWineVersion {
 public:
  explicit TWineVersion(const char* version) {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\setup.exe", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
    char old[64] = "";
    DWORD size = sizeof old, type = 0;
    FHadOld = RegQueryValueExA(FKey, "Version", nullptr, &type, reinterpret_cast<BYTE*>(old),
                               &size) == ERROR_SUCCESS;
    FOld = old;
    if (version)
      RegSetValueExA(FKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                     DWORD(strlen(version) + 1));
    else
      RegDeleteValueA(FKey, "Version");
  }
  ~TWineVersion() {
    if (FHadOld)
      RegSetValueExA(FKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(FOld.c_str()),
                     DWORD(FOld.size() + 1));
    else
      RegDeleteValueA(FKey, "Version");
    RegCloseKey(FKey);
  }

 private:
  HKEY FKey = nullptr;
  bool FHadOld = false;
  std::string FOld;
};

// A small setup description for Windows versions from..below (0: no limit).
std::string Description(uint32_t from = 0x04000400, uint32_t below = 0) {
  char range[80];
  snprintf(range, sizeof range, "    from = 0x%08X\n", unsigned(from));
  std::string text = std::string("setup\n    title = Quaderon\n    footer = Quaderon-Projekt\n") + range;
  if (below) {
    snprintf(range, sizeof range, "    below = 0x%08X\n", unsigned(below));
    text += range;
  }
  return text + "dir\n    path = {app}\\Daten\n";
}

setupc::CompileResult Compile(const std::string& dir, const std::string& description,
                              const std::string& singleFile = "", const std::string& prefix = "") {
  setupc::CompileOptions options;
  options.SingleFile = singleFile;
  options.Prefix = prefix;
  return setupc::CompileSetup(description, dir, dir, options);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

bool IsEmptyDir(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  int entries = 0;
  do {
    std::string n = found.cFileName;
    if (n != "." && n != "..") ++entries;
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return entries == 0;
}

// A fresh folder with a copy of setup.exe and an empty TMP of its own.
class SetupExe : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken once: every case points TMP somewhere else.
    static const std::string base = [] {
      char path[MAX_PATH];
      GetTempPathA(MAX_PATH, path);
      return std::string(path);
    }();
    static int n = 0;
    Dir = base + "setupexe_test_" + std::to_string(GetCurrentProcessId()) + "_" +
          std::to_string(n++);
    Tmp = Dir + "\\tmp";
    CreateDirectoryA(Dir.c_str(), nullptr);
    CreateDirectoryA(Tmp.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(kSetupExe.c_str(), (Dir + "\\setup.exe").c_str(), FALSE)) << kSetupExe;
    SetEnvironmentVariableA("TMP", Tmp.c_str());
    SetEnvironmentVariableA("TEMP", Tmp.c_str());
  }
  void TearDown() override {
    EndProgram(Running);
    std::string cmd = "cmd /c rmdir /s /q \"" + Dir + "\"";
    Program rm;
    if (StartProgram(cmd, "", rm)) {
      WaitForExit(rm, 10000);
      EndProgram(rm);
    }
  }

  // Runs setup with args and reads the first message box it shows; answers
  // it with OK and waits for the end. Records whether a background window
  // existed while the box was up.
  MessageBoxInfo RunToBox(const std::string& args) {
    MessageBoxInfo box;
    // A setup of the case before that is still there would hold the one
    // setup's place and answer for this one.
    EndProgram(Running);
    EXPECT_TRUE(StartProgram("\"" + Dir + "\\setup.exe\" " + args, Dir, Running));
    EXPECT_TRUE(WaitForMessageBox(Running.pid, 20000, box)) << args;
    BackgroundShown = FindTopWindow(Running.pid, "TMainForm", nullptr) != nullptr;
    Icon = StandardIconOf(box);
    AnswerMessageBox(box.window, IDOK);
    EXPECT_EQ(WaitForExit(Running, 20000), 0u);
    EXPECT_TRUE(IsEmptyDir(Tmp)) << "temporary files left behind";
    return box;
  }

  // Runs setup with args to its end; no message box may appear.
  void RunToEnd(const std::string& args) {
    EndProgram(Running);
    EXPECT_TRUE(StartProgram("\"" + Dir + "\\setup.exe\" " + args, Dir, Running));
    WalkWizard(args, nullptr);
    EXPECT_EQ(WaitForExit(Running, 20000), 0u);
    EXPECT_TRUE(IsEmptyDir(Tmp)) << "temporary directory left behind";
  }

  // Runs setup with args up to the wizard page with this caption and
  // returns the wizard; no message box may appear.
  HWND RunToPage(const std::string& args, const std::string& caption) {
    EXPECT_TRUE(StartProgram("\"" + Dir + "\\setup.exe\" " + args, Dir, Running));
    return WalkWizard(args, caption.c_str());
  }

  // Walks the wizard by its Next button until setup ends or shows a box,
  // or until the page captioned stopAt (null: through Finish).
  HWND WalkWizard(const std::string& args, const char* stopAt) {
    MessageBoxInfo box;
    HWND wizard = nullptr;
    WaitUntil([&] {
      if (WaitForSingleObject(Running.process, 0) == WAIT_OBJECT_0) return true;
      HWND shown = FindTopWindow(Running.pid, "#32770", nullptr);
      if (shown && ReadMessageBox(shown, box)) return true;
      wizard = FindTopWindow(Running.pid, "TWizardForm", nullptr);
      if (!wizard) return false;
      if (stopAt && IsShown(wizard) && TextOf(wizard) == stopAt) return true;
      for (const char* next : {"&Weiter >", "&Installieren", "&Beenden"})
        if (HWND b = FindChild(wizard, nullptr, next);
            b && IsShown(b) && IsWindowEnabled(b) && (!stopAt || strcmp(next, "&Beenden"))) {
          Click(b);
          break;
        }
      return false;
    }, 40000);
    EXPECT_EQ(box.text, "") << args;
    return wizard;
  }

  std::string Dir, Tmp;
  Program Running;
  bool BackgroundShown = false;
  LPCSTR Icon = nullptr;
};

}  // namespace

TEST_F(SetupExe, RefusesMissingBrokenAndForeignData) {
  struct Case {
    std::string setup0;  // empty: no SETUP.0
    const char* text;
  };
  Compile(Dir, Description());
  std::string badSignature = ReadFile(Dir + "\\SETUP.0");
  badSignature[7] = 0x1B;
  std::string damaged = ReadFile(Dir + "\\SETUP.0");
  damaged[damaged.size() - 1] ^= 0x55;
  for (const Case& c : {Case{"", kMissing}, Case{badSignature, kIncompatible},
                        Case{damaged, kDamaged}}) {
    DeleteFileA((Dir + "\\SETUP.0").c_str());
    if (!c.setup0.empty()) WriteFile(Dir + "\\SETUP.0", c.setup0);
    MessageBoxInfo box = RunToBox("");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(Icon, IDI_HAND);
    EXPECT_FALSE(BackgroundShown);
  }
}

TEST_F(SetupExe, RefusesWindowsVersionsOutsideTheRange) {
  struct Case {
    const char* version;  // null: Wine's default, an NT of version 6 or later
    uint32_t from, below;
    const char* text;
  } cases[] = {
      {"win95", 0x04000000, 0, "Dieses Programm kann nur unter Windows NT ausgef\xFChrt werden."},
      {nullptr, 0x00000400, 0, "Dieses Programm kann unter Windows NT nicht ausgef\xFChrt werden."},
      {"nt351", 0x04000400, 0, "Dieses Programm ben\xF6tigt Windows NT Version 4.0 oder h\xF6her."},
      {"win95", 0x0400040A, 0, "Dieses Programm ben\xF6tigt Windows Version 4.1 oder h\xF6her."},
      {nullptr, 0x03330333, 0x04000000,
       "Dieses Programm kann nicht unter Windows NT Version 4.0 oder h\xF6her installiert werden."},
      {"win95", 0x03330333, 0x00000400,
       "Dieses Programm kann nicht unter Windows Version 4.0 oder h\xF6her installiert werden."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TWineVersion version(c.version);
    Compile(Dir, Description(c.from, c.below));
    MessageBoxInfo box = RunToBox("");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, c.text);
    EXPECT_FALSE(BackgroundShown);
  }
}

TEST_F(SetupExe, RefusesWin32sBeforeAnything) {
  TWineVersion version("win31");
  MessageBoxInfo box = RunToBox("");
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.text, "Dieses Programm kann unter Win32s nicht ausgef\xFChrt werden.");
  EXPECT_FALSE(BackgroundShown);
}

TEST_F(SetupExe, SlSwitchOnlyInUpperCaseWithThreeParameters) {
  WriteFile(Dir + "\\vorspann.bin", std::string(100, 'x'));
  setupc::CompileResult single =
      Compile(Dir, Description(), "paket.bin", Dir + "\\vorspann.bin");
  ASSERT_EQ(single.DataOffset, 100u);
  std::string data = "\"" + Dir + "\\paket.bin\" ";
  std::string offsets = std::to_string(single.DataOffset) + " " + std::to_string(single.FileDataOffset);
  RunToEnd("/SL " + data + offsets + " /DIR=C:\\x /group=y");

  MessageBoxInfo box = RunToBox("/sl " + data + offsets);
  EXPECT_EQ(box.text, kMissing);
  box = RunToBox("/SL " + data + "100");
  EXPECT_EQ(box.text, kMissing);
  box = RunToBox("/SL " + data + "12x 0");
  EXPECT_EQ(box.caption, "Fehler");
  EXPECT_EQ(box.text, "'12x' is not a valid integer value.");
}

TEST_F(SetupExe, RunsThroughAndRemovesItsTemporaryDirectory) {
  Compile(Dir, Description());
  RunToEnd("");
}

// The old shell through the whole program: the group made by the Program
// Manager, its items there, and all of them recorded in the uninstall data.
// There is no list of removable programs, so the uninstaller gets an icon.
TEST_F(SetupExe, ProgramManagerGroupOnTheOldShell) {
  TWineVersion version("nt351");
  const std::string title = "Quaderon PM " + std::to_string(GetCurrentProcessId());
  WriteFile(Dir + "\\Quaderon.exe", "MZ");
  Compile(Dir, "setup\n    title = " + title + "\n    from = 0x03330400\n"
               "    default-dir = {pf}\\Quaderon\n    default-group = " + title + "\n"
               "    flags = write-uninstall-data use-app-dir\n"
               "file\n    source = Quaderon.exe\n    target = {app}\\Quaderon.exe\n"
               "file\n    source = Quaderon.exe\n    flags = uninstaller\n"
               "icon\n    link = {group}\\Quaderon\n    target = {app}\\Quaderon.exe\n");
  const std::string app = Dir + "\\App";
  RunToEnd("/DIR=" + app);

  TDDE dde;
  TProgManConversation progMan(dde);
  EXPECT_NE(progMan.Request("GROUPS").find(title), std::string::npos);
  char programs[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE);
  const std::string uninstallItem = "Uninstall " + title;
  for (const std::string& item : {std::string("Quaderon"), uninstallItem}) {
    const std::string link = std::string(programs) + "\\" + title + "\\" + item + ".lnk";
    EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES; },
                          5000)) << link;
  }
  std::vector<std::vector<std::string>> groupRecords;
  for (const TUndoRecord& r : ParseUndoLog(ReadFile(app + "\\unins000.dat")).Records)
    if (r.Kind == rkProgramGroup) groupRecords.push_back(UndoRecordStrings(r));
  EXPECT_EQ(groupRecords, (std::vector<std::vector<std::string>>{
                              {title, ""}, {title, "Quaderon"}, {title, uninstallItem}}));
  progMan.Execute(DeleteGroupCommand(title), true);
}

namespace {

// Counts the end-session queries that reach the top-level windows of this
// process: the sign of a restart asked for.
class TEndSessionWatch {
 public:
  TEndSessionWatch() {
    WNDCLASSA c = {};
    c.lpfnWndProc = Proc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = "EndSessionWatch";
    RegisterClassA(&c);
    FWindow = CreateWindowA("EndSessionWatch", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            c.hInstance, nullptr);
    Queries = 0;
  }
  ~TEndSessionWatch() { DestroyWindow(FWindow); }
  static inline int Queries = 0;

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_QUERYENDSESSION) {
      ++Queries;
      return FALSE;
    }
    return DefWindowProcA(w, msg, wp, lp);
  }
  HWND FWindow = nullptr;
};

// Text files open in the editor while it lives, as on a usual machine (the
// test prefix may lack the association; Wine reads it from the machine's
// classes only).
class TTextFilesOpenInEditor {
 public:
  TTextFilesOpenInEditor() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ".txt", 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return;
    }
    FMade = RegSetValueA(HKEY_LOCAL_MACHINE, FKey, REG_SZ, "txtfile", 7) == ERROR_SUCCESS;
  }
  ~TTextFilesOpenInEditor() {
    if (FMade) RegDeleteKeyA(HKEY_LOCAL_MACHINE, FKey);
  }

 private:
  const char* FKey = "Software\\Classes\\.txt";
  bool FMade = false;
};

bool ButtonChecked(HWND wizard, const char* caption) {
  return SendMessageA(FindChild(wizard, nullptr, caption), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

// The finished page's two choices, acted on by setup.exe: the readme opened
// only when its box stays checked; the restart asked for only on Yes.
TEST_F(SetupExe, FinishedPageChoices) {
  const char readmeCheck[] = "Ja, ich m\xF6" "chte die Readme-Datei jetzt lesen";
  const char yes[] = "&Ja, Computer jetzt neu starten", no[] = "&Nein, Computer wird sp\xE4ter neu gestartet";
  WriteFile(Dir + "\\liesmich.txt", "Bitte lesen.");
  TTextFilesOpenInEditor association;
  struct Case {
    const char* setupFlags;
    const char* choice;  // the control clicked before Finish; null: none
    bool readmeOpened, restartAsked;
  } cases[] = {
      {"use-app-dir", nullptr, true, false},
      {"use-app-dir", readmeCheck, false, false},
      {"use-app-dir restart-always", nullptr, false, true},
      {"use-app-dir restart-always", no, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setupFlags) + " / " + (c.choice ? c.choice : "-"));
    Compile(Dir, std::string("setup\n    title = Quaderon\n    default-dir = {pf}\\Quaderon\n"
                             "    flags = ") + c.setupFlags +
                     "\nfile\n    source = liesmich.txt\n    target = {app}\\liesmich.txt\n"
                     "    flags = readme-file\n");
    const std::string app = Dir + "\\App" + std::to_string(&c - cases);
    TEndSessionWatch watch;
    HWND wizard = RunToPage("/DIR=" + app, "Setup abgeschlossen");
    ASSERT_NE(wizard, nullptr);
    bool restart = strstr(c.setupFlags, "restart") != nullptr;
    EXPECT_EQ(IsShown(FindChild(wizard, nullptr, readmeCheck)), !restart);
    EXPECT_EQ(IsShown(FindChild(wizard, nullptr, yes)), restart);
    EXPECT_EQ(IsShown(FindChild(wizard, nullptr, no)), restart);
    if (c.choice) {
      Click(FindChild(wizard, nullptr, c.choice));
      WaitUntil([&] { return ButtonChecked(wizard, c.choice) != (c.choice == readmeCheck); }, 2000);
    }
    Click(FindChild(wizard, nullptr, "&Beenden"));
    EXPECT_EQ(WaitForExit(Running, 20000), 0u);
    HWND readme = nullptr;
    WaitUntil([&] { return (readme = FindTopWindow(0, "Notepad", nullptr)) != nullptr; },
              c.readmeOpened ? 10000 : 2000);
    if (readme) {
      EXPECT_NE(TextOf(readme).find("liesmich"), std::string::npos) << TextOf(readme);
      DWORD pid = 0;
      GetWindowThreadProcessId(readme, &pid);
      Program editor{OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid), pid};
      EndProgram(editor);
    }
    EXPECT_EQ(readme != nullptr, c.readmeOpened);
    WaitUntil([] { return TEndSessionWatch::Queries > 0; }, c.restartAsked ? 10000 : 500);
    EXPECT_EQ(TEndSessionWatch::Queries > 0, c.restartAsked);
  }
}

// Unattended, a needed restart is neither done nor asked about: the exit code
// and the log tell it. A parameter setup does not know is ignored, and named
// in the log.
TEST_F(SetupExe, UnattendedTellsANeededRestartByItsExitCode) {
  const std::string log = Dir + "\\setup.log";
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    DeleteFileA(log.c_str());
    Compile(Dir, std::string("setup\n    title = Quaderon\n    default-dir = {pf}\\Quaderon\n"
                             "    flags = use-app-dir") +
                     (restart ? " restart-always\n" : "\n"));
    TEndSessionWatch watch;
    ASSERT_TRUE(StartProgram("\"" + Dir + "\\setup.exe\" /SILENT /SILNET \"/DIR=" + Dir + "\\App\" \"/LOG=" + log + "\"",
                             Dir, Running));
    EXPECT_EQ(WaitForExit(Running, 20000), restart ? 3u : 0u);
    const std::string text = ReadFile(log);
    EXPECT_EQ(text.find(" Ein Neustart des Computers ist erforderlich.\r\n") != std::string::npos, restart)
        << text;
    EXPECT_NE(text.find(restart ? "Exitcode 3." : "Exitcode 0."), std::string::npos) << text;
    EXPECT_NE(text.find(" Unbekannter Parameter ignoriert: /SILNET\r\n"), std::string::npos) << text;
    WaitUntil([] { return TEndSessionWatch::Queries > 0; }, 1000);
    EXPECT_EQ(TEndSessionWatch::Queries, 0) << "restarted unattended";
  }
}

namespace {

// Presses Next and reads the refusal it brings (answered with OK), or ""
// when the wizard went on to the page captioned next.
std::string RefusalOfNext(DWORD pid, HWND wizard, const std::string& next) {
  Click(FindChild(wizard, nullptr, "&Weiter >"));
  MessageBoxInfo box;
  WaitUntil([&] {
    HWND shown = FindTopWindow(pid, "#32770", nullptr);
    return (shown && ReadMessageBox(shown, box)) || TextOf(wizard) == next;
  }, 10000);
  if (box.window) AnswerMessageBox(box.window, IDOK);
  return box.text;
}

HWND NthEdit(HWND wizard, size_t n) {
  std::vector<HWND> edits;
  for (HWND c : Children(wizard))
    if (ClassOf(c) == "Edit") edits.push_back(c);
  return n < edits.size() ? edits[n] : nullptr;
}

}  // namespace

// The characters a directory or group name may not hold depend on the
// Windows version setup.exe is shown: before 4.0 it refuses more.
TEST_F(SetupExe, CharactersRefusedByTheWindowsVersion) {
  const std::string dirPage = "Zielverzeichnis w\xE4hlen", groupPage = "Programmgruppe w\xE4hlen";
  const std::string oldDirChars =
      "Verzeichnisnamen d\xFCrfen keines der folgenden Zeichen enthalten:\r\n\r\n"
      "/ : * ? \" < > | , ( ) [ ]";
  const std::string oldGroupChars =
      "Der Gruppenname darf keines der folgenden Zeichen enthalten:\r\n\r\n"
      "\\ / : * ? \" < > | ,";
  const struct {
    const char* version;  // null: Wine's default, an NT of version 6 or later
    std::string dirRefusal, groupRefusal;
  } cases[] = {{nullptr, "", ""}, {"win95", "", ""}, {"nt351", oldDirChars, oldGroupChars}};
  WriteFile(Dir + "\\Quaderon.exe", "MZ");
  Compile(Dir, "setup\n    title = Quaderon\n    from = 0x03330400\n"
               "    default-dir = {pf}\\Quaderon\n    default-group = Quaderon\n"
               "    flags = use-app-dir\n"
               "file\n    source = Quaderon.exe\n    target = {app}\\Quaderon.exe\n"
               "icon\n    link = {group}\\Quaderon\n    target = {app}\\Quaderon.exe\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version ? c.version : "default");
    TWineVersion version(c.version);
    HWND wizard = RunToPage("", dirPage);
    ASSERT_NE(wizard, nullptr);
    SetText(NthEdit(wizard, 0), Dir + "\\Spiele (neu)");
    EXPECT_EQ(RefusalOfNext(Running.pid, wizard, groupPage), c.dirRefusal);
    if (TextOf(wizard) != groupPage) {
      SetText(NthEdit(wizard, 0), Dir + "\\Spiele");
      EXPECT_EQ(RefusalOfNext(Running.pid, wizard, groupPage), "");
    }
    SetText(NthEdit(wizard, 1), "Spiele\\Neu");
    EXPECT_EQ(RefusalOfNext(Running.pid, wizard, "Bereit zur Installation"), c.groupRefusal);
    EndProgram(Running);
  }
}
