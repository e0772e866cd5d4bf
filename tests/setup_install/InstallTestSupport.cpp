/*
 * Builds what the install tests share: a setup context rooted in a scratch folder beside the test
 * program, a hook that records the install form's status texts, small file helpers, a reader for
 * the saved log, and helpers that answer a message box or take away the quit message.
 * TInstallSetup deletes and remakes the scratch folder when built and removes it when destroyed,
 * finishing any open journal first. TStatusRecorder publishes itself through a file-level pointer
 * that the thread's call-window hook reads, so one recorder at a time is seen, on the thread that
 * made it.
 */
#include "InstallTestSupport.h"

#include <fstream>
#include <iterator>

#include "JournalWriter.h"
#include "PaintedControls.h"
#include "SetupContext.h"
#include "WinPlatform.h"

using namespace guidrv;

TApplication& App() {
  static TApplication app;
  return app;
}

// The application object is built before any form the setup may open.
TInstallSetup::TInstallSetup(uint16_t options) {
  ::App();
  System = DetectPlatform();
  // Without the new shell the run makes no uninstall registration, whose
  // record and registry key the registration's own tests look at.
  System.Version.IsNewShell = false;
  System.IsAdmin = HasAdminRights(System.Version);
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  FRoot = self;
  // Cuts the module path at its last backslash; C:\t\run.exe becomes C:\t, then
  // C:\t\install_scratch.
  FRoot.resize(FRoot.rfind('\\'));
  FRoot += "\\install_scratch";
  // Clears what a run left behind when its destructor did not run.
  RemoveTree(FRoot);
  CreateDirectoryA(FRoot.c_str(), nullptr);
  Data.Header.AppTitle = "Quaderon";
  Data.Header.Options = options;
  Dirs.InstallDir = AppDir();
  Dirs.TempDir = FRoot + "\\tmp";
  CreateDirectoryA(Dirs.TempDir.c_str(), nullptr);
  NewJournal();
}

TInstallSetup::~TInstallSetup() {
  // The end of setup may have finished it already.
  if (Journal) Journal->Finish();
  RemoveTree(FRoot);
}

void TInstallSetup::NewJournal() {
  // The earlier run's journal is finished before the pointer lets it go.
  if (Journal) Journal->Finish();
  const std::string folder = JournalFolder(System.IsAdmin);
  MakeJournalFolder(folder, System);
  Journal = std::make_shared<TJournalWriter>(folder, Data.Header.AppTitle, "", System.IsAdmin);
}

namespace {
TStatusRecorder* Recorder = nullptr;

// The status line is the install form's first label, 8 pixels from the top.
bool IsStatusLine(HWND w) {
  HWND parent = GetParent(w);
  if (!parent || ClassOf(parent) != "TInstallForm" || ClassOf(w) != "TLabel") return false;
  RECT r;
  GetWindowRect(w, &r);
  // Maps the two screen corners into the form's client coordinates, so top 8 is measured inside
  // the form.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r.top == 8;
}

LRESULT CALLBACK SeeSetText(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && Recorder && msg->message == WM_SETTEXT && IsStatusLine(msg->hwnd)) {
    // The text is copied here, while the sender's buffer is still valid.
    std::string text = reinterpret_cast<const char*>(msg->lParam);
    Recorder->Texts.push_back(text);
    if (Recorder->OnStatus) Recorder->OnStatus(text);
  }
  // Passes the message on, so the window and other hooks still see it.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

TStatusRecorder::TStatusRecorder()
    : FHook(SetWindowsHookExA(WH_CALLWNDPROC, SeeSetText, nullptr, GetCurrentThreadId())) {
  Recorder = this;
}

TStatusRecorder::~TStatusRecorder() {
  Recorder = nullptr;
  UnhookWindowsHookEx(FHook);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeFile(const std::string& path, DWORD attributes) {
  std::ofstream(path, std::ios::binary) << "x";
  SetFileAttributesA(path.c_str(), attributes);
}

namespace {
uint32_t LittleEndian(const std::string& b, size_t at, int size) {
  uint32_t v = 0;
  // Reads from the highest byte down; bytes 34 12 with size 2 give 0x1234.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + i]);
  return v;
}
}  // namespace

TSavedLog ReadSavedLog(const std::string& path) {
  TSavedLog log;
  std::ifstream in(path, std::ios::binary);
  log.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Shorter than the 340-byte header: only Bytes is filled and Count stays -1.
  if (log.Bytes.size() < 340) return log;
  log.Count = int32_t(LittleEndian(log.Bytes, 8, 4));
  // Each record is a 15-byte head (flags at 8, kind at 12, data length at 13) and then its data; a
  // short last record's data is cut by substr.
  for (size_t at = 340; at + 15 <= log.Bytes.size();) {
    TSavedRecord r;
    r.Flags = int32_t(LittleEndian(log.Bytes, at + 8, 4));
    r.Kind = uint8_t(log.Bytes[at + 12]);
    size_t n = LittleEndian(log.Bytes, at + 13, 2);
    r.Data = log.Bytes.substr(at + 15, n);
    log.Records.push_back(r);
    at += 15 + n;
  }
  return log;
}

MessageBoxInfo AnswerBox(int answer, DWORD timeoutMs) {
  MessageBoxInfo box;
  if (WaitForMessageBox(GetCurrentProcessId(), timeoutMs, box)) {
    AnswerMessageBox(box.window, answer);
    // The box is gone before the test goes on.
    WaitUntil([&] { return !IsWindow(box.window); }, 5000);
  }
  return box;
}

bool TakeQuitMessage() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}
