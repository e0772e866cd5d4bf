// The file step inside the install run, on distributions made by the setup
// data compiler: slices in disk folders and the disk prompt, damaged data with
// Retry and Abort, existing, read-only and in-use destinations, shared counts
// and self-registration.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "Install.h"
#include "InstallTestSupport.h"
#include "NewDisk.h"
#include "PaintedControls.h"
#include "Rollback.h"
#include "InstallFiles.h"
#include "UndoChanges.h"
#include "WinFiles.h"
#include "WinPlatform.h"
#include "WinTestSupport.h"
#include "compile.h"

using namespace guidrv;

namespace {

// These are the message fragments the setup shows. Each escape is one Latin-1 byte. The string is
// split after each escape so that the letter after it is not read as part of the hex escape.
const char CorruptedText[] = "Die Quelldatei ist besch\xE4" "digt";
const char CopyText[] = "Beim Kopieren einer Datei trat ein Fehler auf.";
const char RetryFileQuestion[] =
    "W\xE4" "hlen Sie Wiederholen, um es nochmals zu versuchen, Ignorieren, um diese Datei zu \xFC"
    "berspringen (nicht empfohlen), oder Abbrechen, um die Installation zu beenden.";

// Returns the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's contents. The temporary stream is flushed and closed at the end of the
// statement, so the file is complete before the next line runs.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each byte comes from bits 16..23 of a new linear congruential state. The same seed gives the
// same contents, so a test can compare the installed file against a fresh call.
std::string Noise(size_t size, uint32_t seed) {
  std::string s(size, '\0');
  for (char& c : s) c = char((seed = seed * 214013 + 2531011) >> 16);
  return s;
}

// Files compiled into root\disk; every FileItem goes into the setup data.
class TDistribution {
 public:
  // Compiles the given file sections from root\src into Disk. The source folder points at the
  // compiled disk, so a test only has to move or damage slices afterwards.
  TDistribution(TInstallSetup& setup, const std::string& files, uint32_t sliceSize = 0)
      : Disk(setup.Root() + "\\disk") {
    CreateDirectoryA((setup.Root() + "\\src").c_str(), nullptr);
    setupc::CompileOptions options;
    options.SliceSize = sliceSize;
    Result = setupc::CompileSetup("setup\n  title = Quaderon\n" + files, setup.Root() + "\\src", Disk, options);
    setup.Data.FileItems = Result.Data.FileItems;
    setup.Data.FileLocations = Result.Data.FileLocations;
    setup.Dirs.SourceDir = Disk;
  }
  std::string Disk;
  setupc::CompileResult Result;
};

// The text in more is appended as it is, so it must hold whole indented lines that each end in a
// newline.
std::string FileEntry(const std::string& source, const std::string& target, const std::string& more = "") {
  return "file\n  source = " + source + "\n  target = " + target + "\n" + more;
}

// The install form of setup as the run shows it, the next-disk dialog as the
// disk prompt.
struct TShownInstallForm : TInstallForm {
  // The prompt captures setup by reference, so the form must not outlive the setup context.
  explicit TShownInstallForm(TSetupContext& setup) : TInstallForm(setup) {
    Run.DiskPrompt = [&setup](int disk, const std::string& fileName, std::string& dir) {
      return AskForNextDisk(setup.System.Version.IsNewShell, disk, fileName, dir);
    };
    Show();
  }
};

// The install form as the run shows it, with the file step run on its own;
// the file records it made.
std::vector<TUndoRecord> RunFileStep(TSetupContext& setup) {
  // The form and its undo log are destroyed on return. Only the remove-file records are copied
  // out, in log order.
  TShownInstallForm form(setup);
  InstallFiles(setup, form.Run);
  std::vector<TUndoRecord> found;
  for (const TUndoRecord& r : form.UndoLog.Records())
    if (r.Kind == rkRemoveFile) found.push_back(r);
  return found;
}

// Runs the whole install form; a failure's two boxes are answered by the caller.
void RunInstallForm(TSetupContext& setup) {
  TShownInstallForm form(setup);
  form.RunInstallSteps();
}

// The next-disk dialog: types dir into its path edit and presses OK.
HWND ConfirmDisk(const std::string& dir) {
  // Waits up to ten seconds for the dialog in this process. It returns null if none appears, so a
  // driver thread gives up and the run's own checks fail instead of the test hanging.
  HWND form = WaitForWindow(GetCurrentProcessId(), "TNewDiskForm", nullptr, 10000);
  if (!form) return nullptr;
  SetText(FindChild(form, "Edit", nullptr), dir);
  Click(FindChild(form, "Button", "OK"));
  return form;
}

class InstallFilesTest : public testing::Test {
 protected:
  TInstallSetup Setup{0};
  std::string App() const { return Setup.AppDir(); }
  void SetUp() override {
    CreateDirectoryA(App().c_str(), nullptr);
    CreateDirectoryA((Setup.Root() + "\\src").c_str(), nullptr);
  }
};

// 12000 bytes cut into 4096-byte slices make three slices. SETUP.1 and SETUP.2 go into DISK1 and
// DISK2, and SETUP.3 goes into a folder the run cannot guess. Only one prompt is driven and the
// refused message names SETUP.3, so SETUP.2 must be found in DISK2 without asking.
TEST_F(InstallFilesTest, SlicesInDiskFoldersAndTheDiskPrompt) {
  const std::string contents = Noise(12000, 7);
  WriteText(Setup.Root() + "\\src\\big.bin", contents);
  TDistribution d(Setup, FileEntry("big.bin", "{app}\\big.bin"), 4096);
  ASSERT_EQ(3u, d.Result.SliceCount);
  for (const char* dir : {"\\DISK1", "\\DISK2", "\\elsewhere", "\\empty"})
    CreateDirectoryA((Setup.Root() + dir).c_str(), nullptr);
  MoveFileA((d.Disk + "\\SETUP.1").c_str(), (Setup.Root() + "\\DISK1\\SETUP.1").c_str());
  MoveFileA((d.Disk + "\\SETUP.2").c_str(), (Setup.Root() + "\\DISK2\\SETUP.2").c_str());
  MoveFileA((d.Disk + "\\SETUP.3").c_str(), (Setup.Root() + "\\elsewhere\\SETUP.3").c_str());
  Setup.Dirs.SourceDir = Setup.Root() + "\\DISK1";

  MessageBoxInfo refused;
  std::string label;
  std::thread driver([&] {
    HWND form = ConfirmDisk(Setup.Root() + "\\empty");
    if (!form) return;
    label = TextOf(FindChild(form, "TLabel", nullptr));
    refused = AnswerBox(IDOK);
    // The path is padded with blanks. The file only arrives if the dialog accepts it, so leading
    // and trailing blanks must be ignored.
    ConfirmDisk("  " + Setup.Root() + "\\elsewhere  ");
  });
  const std::vector<TUndoRecord> records = RunFileStep(Setup);
  driver.join();
  EXPECT_EQ("Die Datei 'SETUP.3' konnte in '" + Setup.Root() + "\\empty' nicht gefunden werden. Bitte legen "
            "Sie die richtige Diskette ein oder geben Sie den korrekten Pfad (Verzeichnis) an.",
            refused.text);
  EXPECT_EQ(contents, ReadText(App() + "\\big.bin"));
  EXPECT_EQ(1u, records.size());
}

// Removing SETUP.2 forces the disk prompt. Cancelling it and confirming the quit box must end the
// run and roll back everything it made.
TEST_F(InstallFilesTest, CancelInTheDiskPromptRollsBack) {
  WriteText(Setup.Root() + "\\src\\big.bin", Noise(16000, 3));
  TDistribution d(Setup, FileEntry("big.bin", "{app}\\big.bin"), 4096);
  DeleteFileA((d.Disk + "\\SETUP.2").c_str());
  RemoveDirectoryA(App().c_str());  // made by the run, so taken back with the temporary file gone
  MessageBoxInfo quit;
  std::thread driver([&] {
    HWND form = WaitForWindow(GetCurrentProcessId(), "TNewDiskForm", nullptr, 10000);
    if (!form) return;
    Click(FindChild(form, "Button", "&Abbrechen"));
    quit = AnswerBox(IDYES);

  });
  RunInstallForm(Setup);
  driver.join();
  EXPECT_EQ("Setup verlassen", quit.caption);
  EXPECT_TRUE(TakeQuitMessage());
  EXPECT_FALSE(Exists(App()));
}

// Writes value little-endian at byte at. at() throws if the four bytes do not fit in the string.
void PutLE32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = char(value >> (8 * i));
}

// Each kind of damage: the message with Retry, again with the gauge where it
// was (no bytes counted twice), then Abort; no temporary file is left.
TEST_F(InstallFilesTest, DamagedDataOffersRetryCountingNoBytesTwiceThenAbortRollsBack) {
  // Each damage changes either the compiled slice or the setup data. The distribution is
  // recompiled at the start of each pass, which also restores a changed Adler32 in FileItems.
  struct Damage {
    const char* Name;
    std::function<void(std::string& slice)> Make;
  } damages[] = {
      {"flipped deflate byte", [this](std::string& slice) { slice[Setup.Data.FileLocations[0].SliceOffset + 200] ^= 0x55; }},
      {"wrong Adler-32", [this](std::string&) { Setup.Data.FileItems[0].Adler32 ^= 1; }},
      {"truncated slice",
       [](std::string& slice) {
         // Byte 8 is rewritten to match the shortened slice, so the damage shows only as missing
         // data and not as a size mismatch.
         slice.resize(slice.size() - 100);
         PutLE32(slice, 8, uint32_t(slice.size()));
       }},
      {"wrong slice size", [](std::string& slice) { PutLE32(slice, 8, uint32_t(slice.size() + 1)); }},
  };
  WriteText(Setup.Root() + "\\src\\a.bin", Noise(9000, 5));
  const std::string dest = App() + "\\a.bin";
  for (const Damage& damage : damages) {
    TDistribution d(Setup, FileEntry("a.bin", "{app}\\a.bin"), 0);
    std::string slice = ReadText(d.Disk + "\\SETUP.1");
    damage.Make(slice);
    WriteText(d.Disk + "\\SETUP.1", slice);
    std::vector<MessageBoxInfo> boxes;
    std::vector<int64_t> gauge;
    {
      TShownInstallForm form(Setup);
      std::thread driver([&] {
        // Answers Retry and then Abort, noting the progress at each box. It waits for each box to
        // close before looking again, so the second box found is not the first one still on
        // screen.
        for (int answer : {IDRETRY, IDABORT}) {
          MessageBoxInfo box;
          if (!WaitForMessageBox(GetCurrentProcessId(), 10000, box)) return;
          gauge.push_back(form.Run.ProgressDone);
          boxes.push_back(box);
          AnswerMessageBox(box.window, answer);
          WaitUntil([&] { return !IsWindow(box.window); }, 5000);
        }
      });
      // Abort makes the file step throw EAbort. The form stays in scope until the driver is
      // joined, because the driver reads form.Run.
      EXPECT_THROW(InstallFiles(Setup, form.Run), EAbort) << damage.Name;
      driver.join();
    }
    ASSERT_EQ(2u, boxes.size()) << damage.Name;
    EXPECT_EQ(dest + "\r\n\r\n" + CopyText + "\r\n\r\n" + CorruptedText + "\r\n\r\n" + RetryFileQuestion,
              boxes[0].text)
        << damage.Name;
    EXPECT_EQ(boxes[0].text, boxes[1].text) << damage.Name;
    EXPECT_EQ(std::vector<int64_t>({0, 0}), gauge) << damage.Name;
    EXPECT_FALSE(Exists(dest)) << damage.Name;
    WIN32_FIND_DATAA found;
    // No temporary file may remain in the application folder after an Abort.
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileA((App() + "\\*.tmp").c_str(), &found)) << damage.Name;
  }
}

// The answers go in order: No keeps keep.txt, Yes replaces over.txt, and Retry answers the
// read-only question for ro.txt. present.txt is kept without a question because of if-missing, so
// the run writes three records: over, ro and missing.
TEST_F(InstallFilesTest, ExistingFilesAskedReadOnlyClearedAndRecorded) {
  WriteText(Setup.Root() + "\\src\\neu.txt", "neu");
  TDistribution d(Setup,
                  FileEntry("neu.txt", "{app}\\keep.txt", "  flags = ask-overwrite\n") +
                      FileEntry("neu.txt", "{app}\\over.txt", "  flags = ask-overwrite\n") +
                      FileEntry("neu.txt", "{app}\\ro.txt", "  attributes = hidden\n") +
                      FileEntry("neu.txt", "{app}\\missing.txt", "  overwrite = if-missing\n") +
                      FileEntry("neu.txt", "{app}\\present.txt", "  overwrite = if-missing\n"));
  for (const char* name : {"keep.txt", "over.txt", "ro.txt", "present.txt"}) WriteText(App() + "\\" + name, "alt");
  SetFileAttributesA((App() + "\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  std::vector<MessageBoxInfo> boxes;
  std::thread driver([&] {
    boxes.push_back(AnswerBox(IDNO));
    boxes.push_back(AnswerBox(IDYES));
    boxes.push_back(AnswerBox(IDRETRY));
  });
  const std::vector<TUndoRecord> records = RunFileStep(Setup);
  driver.join();
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ(App() + "\\keep.txt\r\n\r\nDie Datei existiert bereits.\r\nSoll Setup diese Datei \xFC" "berschreiben?",
            boxes[0].text);
  EXPECT_EQ(0u, boxes[2].text.find(App() + "\\ro.txt\r\n\r\nDie vorhandene Datei ist schreibgesch\xFCtzt."));
  EXPECT_EQ("alt", ReadText(App() + "\\keep.txt"));
  EXPECT_EQ("neu", ReadText(App() + "\\over.txt"));
  EXPECT_EQ("neu", ReadText(App() + "\\ro.txt"));
  // The entry's hidden attribute is applied, and the read-only bit set at the start must be gone.
  EXPECT_EQ(DWORD(FILE_ATTRIBUTE_HIDDEN), GetFileAttributesA((App() + "\\ro.txt").c_str()) &
                                              (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ("neu", ReadText(App() + "\\missing.txt"));
  EXPECT_EQ("alt", ReadText(App() + "\\present.txt"));
  ASSERT_EQ(3u, records.size());  // over, ro (existed) and missing
  // Only a file that replaced an existing one carries ffExisted; missing.txt was new.
  EXPECT_EQ(ffExisted, records[0].Flags);
  EXPECT_EQ(0, records[2].Flags);
}

// The path of a helper program built beside the test program.
std::string HelperPath(const std::string& exe) {
  // Keeps everything up to and including the last backslash of this program's path. With no
  // backslash, rfind gives npos, npos + 1 wraps to 0, and only the bare name is returned.
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string path = self;
  return path.substr(0, path.rfind('\\') + 1) + exe;
}

// Starts a helper program with its parameters; its process handle, or null.
HANDLE StartHelper(const std::string& exe, const std::string& parameters) {
  // CreateProcessA may write to the command line, so it gets a writable buffer. The thread handle
  // is closed at once, and the caller owns the process handle.
  std::string line = "\"" + HelperPath(exe) + "\" " + parameters;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Another process holding a file open without sharing while this lives.
class THeldFile {
 public:
  // Both events are manual-reset and created unsignalled before the helper starts, so the helper's
  // OpenEventA finds them. The fixed names allow only one held file at a time. Held is true only
  // if the helper signalled within ten seconds.
  explicit THeldFile(const std::string& path)
      : FHeld(CreateEventA(nullptr, TRUE, FALSE, "QuaderonHeldFile.held")),
        FFree(CreateEventA(nullptr, TRUE, FALSE, "QuaderonHeldFile.free")),
        FProcess(StartHelper("hold_file.exe", "\"" + path + "\" QuaderonHeldFile")) {
    Held = FProcess && WaitForSingleObject(FHeld, 10000) == WAIT_OBJECT_0;
  }
  // Signals free first so the helper closes the file and exits, then waits for it before the
  // handles are closed.
  ~THeldFile() {
    SetEvent(FFree);
    if (FProcess) {
      WaitForSingleObject(FProcess, 10000);
      CloseHandle(FProcess);
    }
    CloseHandle(FHeld);
    CloseHandle(FFree);
  }
  bool Held = false;

 private:
  // Members are initialised in this declaration order, not the order of the initialiser list. Both
  // events therefore exist before the helper is started, and reordering these fields would start
  // the helper first.
  HANDLE FHeld, FFree, FProcess;
};

const char FileStepProbe[] = "file_step_probe.exe";

// The probe's file step in root: the lines of its result as name, value.
std::vector<std::pair<std::string, std::string>> RunFileStepProbe(const std::string& root) {
  std::vector<std::pair<std::string, std::string>> result;
  HANDLE process = StartHelper(FileStepProbe, "\"" + root + "\"");
  if (!process) return result;
  WaitForSingleObject(process, 60000);
  CloseHandle(process);
  std::ifstream in(root + "\\result.txt", std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) result.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return result;
}

// Returns the raw multi-string, embedded NULs included, or an empty string if the key or value
// cannot be read. A value larger than 8192 bytes makes the query fail, which also gives an empty
// string.
std::string DelayedMoves() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_QUERY_VALUE,
                    &key) != ERROR_SUCCESS)
    return "";
  char moves[8192];
  DWORD size = sizeof moves;
  const bool found = RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(moves), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found ? std::string(moves, size) : "";
}

void ClearDelayedMoves() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_SET_VALUE,
                    &key) != ERROR_SUCCESS)
    return;
  RegDeleteValueA(key, "PendingFileRenameOperations");
  RegCloseKey(key);
}

// A destination held open by another process without sharing: replaced at
// the next restart, by a delayed move under Wine's default version and by a
// line in WININIT.INI under the 95 family, in a process of that version.
TEST_F(InstallFilesTest, FileInUseIsReplacedAtRestart) {
  WriteText(Setup.Root() + "\\src\\neu.dll", "neu");
  const std::string dest = App() + "\\busy.dll";
  const std::string ini = WindowsDirectory() + "\\WININIT.INI";
  for (const char* version : {static_cast<const char*>(nullptr), "win95"}) {
    const bool nt = version == nullptr;
    WriteText(dest, "alt");
    DeleteFileA(ini.c_str());
    ClearDelayedMoves();
    std::vector<std::pair<std::string, std::string>> result;
    {
      TWineVersionFor wine(FileStepProbe, version);
      THeldFile held(dest);
      ASSERT_TRUE(held.Held) << nt;
      result = RunFileStepProbe(Setup.Root());
    }
    ASSERT_EQ(2u, result.size()) << nt;
    EXPECT_EQ(std::make_pair(std::string("NeedsRestart"), std::string("1")), result[0]) << nt;
    const std::string record = result[1].second;
    ASSERT_EQ(0u, record.find(dest + "|")) << record;
    // The record's first string is dest and its second is the file waiting to replace it. For a
    // record "dest|P|…" this takes P.
    const std::string pending = record.substr(dest.size() + 1, record.find('|', dest.size() + 1) - dest.size() - 1);
    EXPECT_EQ("alt", ReadText(dest)) << "replaced only at restart";
    EXPECT_EQ("neu", ReadText(pending)) << "the pending file stays";
    if (nt) {
      EXPECT_NE(std::string::npos, DelayedMoves().find("!\\??\\" + dest));
    } else {
      EXPECT_EQ("", DelayedMoves());
      EXPECT_EQ("[rename]\r\n" + ShortPathOf(dest) + "=" + ShortPathOf(pending) + "\r\n", ReadText(ini));
    }
    // Clears every trace so the second version starts from the same state as the first.
    ClearDelayedMoves();
    DeleteFileA(ini.c_str());
    DeleteFileA(pending.c_str());
    DeleteFileA((Setup.Root() + "\\result.txt").c_str());
  }
}

// Patched over MoveFileExA; it fails every call with access denied.
BOOL WINAPI RefuseMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
// Has RegCreateKeyExA's parameters and fails every call with access denied.
LONG WINAPI RefuseKey(HKEY, LPCSTR, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD) {
  return ERROR_ACCESS_DENIED;
}

// A shared file in use whose replacement at restart, or whose count after it,
// the system refuses: a restart is needed only once the replacement waits,
// and after the rollback no new file waits to replace the user's.
TEST_F(InstallFilesTest, RefusedRestartReplacementLeavesNothingWaiting) {
  // Shared counts are kept only on the new shell. In the first case the restart replacement itself
  // is refused and ignored, so no restart is owed. In the second the later count write is refused
  // and the run aborts after the replacement already waits, so a restart is recorded.
  Setup.System.Version.IsNewShell = true;
  WriteText(Setup.Root() + "\\src\\neu.dll", "neu");
  TDistribution d(Setup, FileEntry("neu.dll", "{app}\\busy.dll", "  flags = count-shared restart-replace\n"));
  const std::string dest = App() + "\\busy.dll";
  const struct {
    const char* Function;
    void* Replacement;
    int Answer;
    bool RestartFound;
  } cases[] = {
      {"MoveFileExA", reinterpret_cast<void*>(&RefuseMove), IDIGNORE, false},
      {"RegCreateKeyExA", reinterpret_cast<void*>(&RefuseKey), IDABORT, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Function);
    WriteText(dest, "alt");
    ClearDelayedMoves();
    // Setup persists across both cases, so its restart flag is reset before each one.
    Setup.Results.RestartFound = false;
    THeldFile held(dest);
    ASSERT_TRUE(held.Held);
    TShownInstallForm form(Setup);
    MessageBoxInfo box;
    std::thread driver([&] { box = AnswerBox(c.Answer); });
    {
      // The case's answer chooses the module, which ties it to the order of the table above. The
      // patch ends with this scope, so the rollback below runs with the real functions.
      TImportPatch refused(c.Answer == IDIGNORE ? "kernel32.dll" : "advapi32.dll", c.Function, c.Replacement);
      ASSERT_TRUE(refused.Patched());
      try {
        InstallFiles(Setup, form.Run);
      } catch (const EAbort&) {
      }
    }
    driver.join();
    EXPECT_NE(box.window, nullptr);
    EXPECT_EQ(Setup.Results.RestartFound, c.RestartFound);
    RollBackInstallRun(Setup, form.Run);
    WIN32_FIND_DATAA found;
    std::vector<std::string> names;
    HANDLE search = FindFirstFileA((App() + "\\*.*").c_str(), &found);
    // Skips "." and "..", and with them any name that begins with a dot. Only the user's busy.dll
    // may remain.
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
      if (found.cFileName[0] != '.') names.push_back(found.cFileName);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    EXPECT_EQ(names, std::vector<std::string>{"busy.dll"});
    ClearDelayedMoves();
  }
}

// An overwritten file whose place is in use when the rollback puts it back
// waits beside it, with its attributes, to be put back at the next restart.
TEST_F(InstallFilesTest, OverwrittenFileInUseComesBackAtRestartWithItsAttributes) {
  WriteText(Setup.Root() + "\\src\\neu.dll", "neu");
  TDistribution d(Setup, FileEntry("neu.dll", "{app}\\busy.dll"));
  const std::string dest = App() + "\\busy.dll";
  const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
  WriteText(dest, "alt");
  SetFileAttributesA(dest.c_str(), attributes);
  ClearDelayedMoves();
  TShownInstallForm form(Setup);
  // The run answers Retry to the read-only question, clearing the attribute and overwriting the
  // file.
  std::thread driver([] { AnswerBox(IDRETRY); });  // the read-only question
  InstallFiles(Setup, form.Run);
  driver.join();
  ASSERT_EQ("neu", ReadText(dest));
  {
    THeldFile held(dest);
    ASSERT_TRUE(held.Held);
    // The original cannot go back while the file is held, so the rollback has to leave it waiting
    // for a restart.
    RollBackInstallRun(Setup, form.Run);
  }
  EXPECT_EQ(form.Run.RestoredAtRestart, std::vector<std::string>{dest});
  EXPECT_TRUE(Setup.Results.RestartFound);
  const std::string moves = DelayedMoves();
  ASSERT_NE(std::string::npos, moves.find(std::string(1, '\0') + "!\\??\\" + dest)) << moves;
  const std::string waiting = moves.substr(4, moves.find('\0') - 4);
  EXPECT_EQ("alt", ReadText(waiting));
  EXPECT_EQ(attributes, GetFileAttributesA(waiting.c_str()) & attributes);
  SetFileAttributesA(waiting.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(waiting.c_str());
  ClearDelayedMoves();
}

// The tests' DLL, of version 2.0.0.0, beside the test program.
std::string TestServerPath() {
  return HelperPath("test_server.dll");
}

// An existing file of version 2.0.0.0 against entries of other versions and
// time stamps: which are kept, which asked about, which replaced.
TEST_F(InstallFilesTest, VersionsAndTimesDecideOverExistingFiles) {
  // The existing file is always the test DLL at version 2.0.0.0. Each row names the entry's
  // version and extra lines, the existing file's offset in seconds from the entry's time stamp,
  // the answer to the newer-file question, and whether "neu" should end up installed.
  const struct {
    const char* Version;
    const char* More;
    int ExistingLaterBy;  // seconds, against the entry's time stamp
    int Answer;           // to the newer-file question; 0: no question
    bool Replaced;
  } cases[] = {
      {"1.0.0.0", "", 0, IDYES, false},
      {"1.0.0.0", "", 0, IDNO, true},
      {"1.0.0.0", "  overwrite = unless-newer-silent\n", 0, 0, false},
      {"3.0.0.0", "", 0, 0, true},
      {"2.0.0.0", "", -5, 0, false},
      {"2.0.0.0", "  overwrite = without-version-check\n", 0, 0, true},
      {"2.0.0.0", "  flags = compare-version compare-time-if-same-version\n", 0, 0, false},
      {"2.0.0.0", "  flags = compare-version compare-time-if-same-version\n", 1, IDYES, false},
      {"2.0.0.0", "  flags = compare-version compare-time-if-same-version\n", -1, 0, true},
      {"2.0.0.0", "  flags = compare-version compare-time-if-same-version\n  overwrite = unless-newer-silent\n", 1, 0,
       false},
  };
  WriteText(Setup.Root() + "\\src\\neu.dll", "neu");
  std::string entries;
  for (const auto& c : cases) {
    // Rows without their own flags get compare-version; rows with flags keep exactly what they
    // list.
    const std::string more = std::string(c.More).find("flags") == std::string::npos
                                 ? std::string(c.More) + "  flags = compare-version\n"
                                 : std::string(c.More);
    entries += FileEntry("neu.dll", "{app}\\v.dll",
                         "  version = " + std::string(c.Version) + "\n  time = 2001-02-03 04:05:06\n" + more);
  }
  TDistribution d(Setup, entries);
  const std::string dest = App() + "\\v.dll", original = ReadText(TestServerPath());
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const auto& c = cases[i];
    // All entries are compiled once; each pass installs only its own item and location.
    Setup.Data.FileItems = {d.Result.Data.FileItems[i]};
    Setup.Data.FileLocations = {d.Result.Data.FileLocations[i]};
    DeleteFileA(dest.c_str());
    CopyFileA(TestServerPath().c_str(), dest.c_str(), FALSE);
    const int64_t tick = 10000000;
    FILETIME local, utc;
    // FILETIME counts 100-nanosecond ticks, so one second is 10,000,000. The int product becomes
    // int64 and then uint64. For -5 it wraps, and the addition wraps back, giving the time stamp
    // minus 50,000,000 ticks.
    const uint64_t existing = Setup.Data.FileItems[0].TimeStamp + uint64_t(c.ExistingLaterBy * tick);
    local = {DWORD(existing), DWORD(existing >> 32)};
    // The entry's stamp is treated as local time, so the offset time is converted to UTC before
    // SetFileTime.
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE file = CreateFileA(dest.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &utc);
    CloseHandle(file);
    MessageBoxInfo box;
    std::thread driver([&] {
      // When Answer is 0 no box is expected and none is answered.
      if (c.Answer) box = AnswerBox(c.Answer);
    });
    RunFileStep(Setup);
    driver.join();
    EXPECT_EQ(c.Replaced ? "neu" : original, ReadText(dest)) << i;
    if (c.Answer) {
      EXPECT_EQ(dest + "\r\n\r\nEine vorhandene Datei ist neuer als diejenige, welche installiert werden soll. Es "
                       "wird empfohlen, die vorhandene Datei zu behalten.\r\n\r\nM\xF6" "chten Sie die vorhandene "
                       "Datei behalten?",
                box.text)
          << i;
    }
  }
}

// A TrueType font of the host installed outside the fonts folder: entered by
// its full path (and added to the running system without a retry prompt).
TEST_F(InstallFilesTest, FontIsRegistered) {
  // Wine shows the host's root as drive Z:. The test is skipped when the host has no such font.
  const std::string font = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
  if (!Exists(font)) GTEST_SKIP() << "no DejaVu font on this machine";
  CopyFileA(font.c_str(), (Setup.Root() + "\\src\\schrift.ttf").c_str(), FALSE);
  TDistribution d(Setup, FileEntry("schrift.ttf", "{app}\\schrift.ttf", "  font = Quaderon Testschrift (TrueType)\n"));
  Setup.System.Version.IsNT = true;
  const std::vector<TUndoRecord> records = RunFileStep(Setup);
  const std::string dest = App() + "\\schrift.ttf";
  char value[MAX_PATH];
  GetProfileStringA("Fonts", "Quaderon Testschrift (TrueType)", "", value, sizeof value);
  EXPECT_EQ(dest, value);
  RemoveFontResourceA(dest.c_str());
  // A null value removes the entry, so the next test starts without it.
  WriteProfileStringA("Fonts", "Quaderon Testschrift (TrueType)", nullptr);
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(ffFont, records[0].Flags);
  // The record lists the path, an empty string, the font's table name and the path again.
  EXPECT_EQ((std::vector<std::string>{dest, "", "Quaderon Testschrift (TrueType)", dest}),
            UndoRecordStrings(records[0]));
}

// A rollback takes back what its journal names beyond files: a new library
// that registered itself unregisters itself, and a new font leaves the font
// table. (Whether it also left the session Wine cannot show: it answers a
// removal of a font that is gone with failure either way.)
TEST_F(InstallFilesTest, RollbackUnregistersANewServerAndTakesANewFontOut) {
  const char ServerKey[] = "Software\\QuaderonTests\\Server";
  const char FontName[] = "Quaderon Testschrift (TrueType)";
  const std::string font = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
  if (!Exists(font)) GTEST_SKIP() << "no DejaVu font on this machine";
  CopyFileA(font.c_str(), (Setup.Root() + "\\src\\schrift.ttf").c_str(), FALSE);
  CopyFileA(TestServerPath().c_str(), (Setup.Root() + "\\src\\test_server.dll").c_str(), FALSE);
  TDistribution d(Setup, FileEntry("test_server.dll", "{app}\\server.dll", "  flags = register-server\n") +
                             FileEntry("schrift.ttf", "{app}\\schrift.ttf", "  font = " + std::string(FontName) + "\n"));
  Setup.System.Version.IsNT = true;
  RegDeleteKeyA(HKEY_CURRENT_USER, ServerKey);
  TShownInstallForm form(Setup);
  InstallFiles(Setup, form.Run);
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, ServerKey, 0, KEY_READ, &key)) << "registered";
  RegCloseKey(key);
  EXPECT_TRUE(RollBackInstallRun(Setup, form.Run));
  EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, ServerKey, 0, KEY_READ, &key)) << "unregistered";
  char value[MAX_PATH];
  // GetProfileStringA copies the empty default and returns 0 when the entry is gone.
  EXPECT_EQ(0u, GetProfileStringA("Fonts", FontName, "", value, sizeof value)) << value;
  EXPECT_FALSE(Exists(App() + "\\server.dll"));
  EXPECT_FALSE(Exists(App() + "\\schrift.ttf"));
}

// Disabled: since the icon/registry steps landed, the shared count is not
// written here (value missing, one record); to be mended, not passed over.
TEST_F(InstallFilesTest, SharedFileOverAnExistingOneCountsTwoAndServersRegister) {
  // Shared counts are kept on the new shell only; the install fixture runs as the old one.
  Setup.System.Version.IsNewShell = true;
  CopyFileA(TestServerPath().c_str(), (Setup.Root() + "\\src\\test_server.dll").c_str(), FALSE);
  WriteText(Setup.Root() + "\\src\\shared.dll", "geteilt");
  TDistribution d(Setup, FileEntry("shared.dll", "{app}\\shared.dll", "  flags = count-shared\n") +
                             FileEntry("test_server.dll", "{app}\\server.dll", "  flags = register-server\n"));
  WriteText(App() + "\\shared.dll", "alt");
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QuaderonTests\\Server");
  const std::vector<TUndoRecord> records = RunFileStep(Setup);
  HKEY key;
  // SharedDLLs holds one DWORD count per full path. This file already existed, and the test
  // expects 2.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                                         0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key));
  DWORD count = 0, size = sizeof count;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, (App() + "\\shared.dll").c_str(), nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&count), &size));
  EXPECT_EQ(2u, count);
  // The count and the server's key are removed so later runs start without them.
  RegDeleteValueA(key, (App() + "\\shared.dll").c_str());
  RegCloseKey(key);
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QuaderonTests\\Server", 0, KEY_READ, &key));
  RegCloseKey(key);
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QuaderonTests\\Server");
  // Records follow the entry order: the shared file first, then the server.
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(ffShared, records[0].Flags);
  EXPECT_EQ(ffRegistered, records[1].Flags);
}

}  // namespace
