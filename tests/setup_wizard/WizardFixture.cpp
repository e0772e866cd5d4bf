/*
 * Shared helpers for the wizard tests: one application object for the whole process, a temporary
 * folder that builds and later deletes its own tree, a setup context filled from a few test
 * settings, and a runner that drives the wizard from a second thread. RunWizard's callback and the
 * wizdrv helpers run on that thread while the test thread sits in the application's message loop,
 * so they act only through window handles, clicks and message boxes.
 */
#include "WizardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <thread>

#include "SetupContext.h"
#include "WinFiles.h"
#include "WinPlatform.h"

using namespace guidrv;

// Created on the first call and then shared by every test; the tests call it before making any
// form.
TApplication& App() {
  static TApplication app;
  return app;
}

namespace {
// Deletes depth first and ignores failures; attributes are reset before each delete because a
// read-only entry cannot be deleted.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((path + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = path + "\\" + name;
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(full);
      else
        DeleteFileA(full.c_str());
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  RemoveDirectoryA(path.c_str());
}
}  // namespace

// GetTempFileNameA with 0 creates an empty file of a unique name; replacing that file with a
// directory keeps the name unique.
TTempFolder::TTempFolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  char name[MAX_PATH];
  GetTempFileNameA(base, "wiz", 0, name);
  DeleteFileA(name);
  CreateDirectoryA(name, nullptr);
  char full[MAX_PATH];
  GetFullPathNameA(name, MAX_PATH, full, nullptr);
  FPath = full;
}

TTempFolder::~TTempFolder() {
  // Tests make the folder the current directory, and a directory that is the process's current
  // directory cannot be removed.
  SetCurrentDirectoryA("C:\\");
  RemoveTree(FPath);
}

// Creates each level in turn, so Basis\Gamma\Tief makes Basis, then Gamma, then Tief; levels that
// already exist stay, attributes go only to the last level, and its full path is returned.
std::string TTempFolder::Make(const std::string& relative, DWORD attributes) const {
  std::string path = FPath;
  size_t start = 0;
  do {
    size_t end = relative.find('\\', start);
    path += "\\" + relative.substr(start, end - start);
    CreateDirectoryA(path.c_str(), nullptr);
    start = end == std::string::npos ? end : end + 1;
  } while (start != std::string::npos);
  if (attributes) SetFileAttributesA(path.c_str(), attributes);
  return path;
}

TSetupContext WizardContext(const TWizardSetup& s, const TTempFolder& folder) {
  TSetupContext setup;
  setup.System = DetectPlatform();
  InstallHeader& h = setup.Data.Header;
  h.AppTitle = "Quaderon";
  h.AppTitleWithVersion = "Quaderon 1.1";
  h.FooterText = "Quaderon-Projekt";
  h.BackgroundColor = 0x800000;
  h.Options = s.Options;
  h.DefaultAppDir = s.DefaultAppDir.empty() ? folder.Path() + "\\Neu\\Quaderon" : s.DefaultAppDir;
  h.DefaultGroup = "Quaderon";
  if (s.License) setup.Data.LicenseText = "Lizenz\r\nZeile zwei";
  if (s.InfoBefore) setup.Data.InfoBeforeText = "Vorher";
  if (s.InfoAfter) setup.Data.InfoAfterText = "Nachher";
  setup.Data.NeedsGroup = s.NeedsGroup;
  setup.Data.NeedsRestart = s.NeedsRestart;
  setup.Data.TotalUnpackedSize = s.TotalUnpackedSize;
  setup.Dirs.WinDir = WindowsDirectory();
  setup.Dirs.SysDrive = "C:";
  std::string programs = folder.Make("Programme");
  // Every shell folder points at the one Programme folder inside the temporary folder.
  for (int i = 0; i < ShellFolderCount; ++i) setup.Dirs.CommonShellFolders[i] = programs;
  return setup;
}

std::ostream& operator<<(std::ostream& out, const TPageView& v) {
  return out << "[" << v.Caption << " | " << v.Back << " | " << v.Next << " | " << v.Cancel << "]";
}

void RunWizard(TSetupMainForm& form, const std::function<void(TWizardForm&)>& drive) {
  std::thread driver([&] {
    if (WaitUntil([&] {
          return form.Wizard() && IsShown(form.Wizard()->Handle()) &&
                 IsShown(form.Wizard()->NextButton.Handle()) && !TextOf(form.Wizard()->Handle()).empty();
        }, 30000))
      drive(*form.Wizard());
    else
      ADD_FAILURE() << "the wizard did not show";
    // Whatever the test left open ends here.
    WaitUntil([&] {
      MessageBoxInfo box;
      if (WaitForMessageBox(GetCurrentProcessId(), 50, box)) AnswerMessageBox(box.window, IDYES);
      if (IsWindowVisible(form.Handle())) PostClose(form.Handle());
      return !IsWindowVisible(form.Handle());
    }, 10000);
  });
  App().Run(form);
  driver.join();
}

namespace wizdrv {

namespace {
std::string CaptionIfShown(TControl& c) { return IsShown(c.Handle()) ? TextOf(c.Handle()) : ""; }
}  // namespace

TPageView ViewOf(TWizardForm& w) {
  return {IsShown(w.Handle()) ? TextOf(w.Handle()) : "", CaptionIfShown(w.BackButton),
          CaptionIfShown(w.NextButton), CaptionIfShown(w.CancelButton)};
}

// Waits up to 3 s for the window title to change, the wizard to hide or a box to appear, then 50
// ms more; if none of these happens it returns anyway.
void Press(TButton& button) {
  HWND wizard = GetAncestor(button.Handle(), GA_ROOT);
  std::string before = TextOf(wizard);
  Click(button.Handle());
  // Settled: the page changed, the wizard hid, or a box came up.
  WaitUntil([&] {
    MessageBoxInfo box;
    return TextOf(wizard) != before || !IsShown(wizard) ||
           WaitForMessageBox(GetCurrentProcessId(), 0, box);
  }, 3000);
  Sleep(50);
}

bool WaitForCaption(TWizardForm& w, const std::string& caption) {
  return WaitUntil([&] { return IsShown(w.Handle()) && TextOf(w.Handle()) == caption; }, 5000);
}

bool HasFocus(const TControl& c) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  // Focus is kept per thread, so it is asked of the control's own thread rather than the calling
  // one.
  return GetGUIThreadInfo(GetWindowThreadProcessId(c.Handle(), nullptr), &info) &&
         info.hwndFocus == c.Handle();
}

MessageBoxInfo Answer(int button, LPCSTR* icon) {
  MessageBoxInfo box;
  // If no box comes within 5 s, nothing is answered.
  if (WaitForMessageBox(GetCurrentProcessId(), 5000, box)) {
    if (icon) *icon = StandardIconOf(box);
    // A box without that button (a warning has only OK) gets its first one.
    bool has = std::find(box.buttonIds.begin(), box.buttonIds.end(), button) != box.buttonIds.end();
    AnswerMessageBox(box.window, has || box.buttonIds.empty() ? button : box.buttonIds[0]);
    // Waiting for the box to close keeps the next step from finding the same box again.
    WaitUntil([&] { return !IsWindow(box.window); }, 5000);
  }
  return box;
}

}  // namespace wizdrv
