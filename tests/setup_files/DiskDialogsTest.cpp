// The folder browser of the next-disk dialog on the old shell: the
// select-directory form with its drive and directory lists, on its own and
// from the dialog's Browse button.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <thread>

#include "Forms.h"
#include "GuiDriver.h"
#include "NewDisk.h"
#include "PaintedControls.h"
#include "SelDir.h"
#include "SetupContext.h"
#include "WinTestSupport.h"

using namespace guidrv;

namespace {

const char BrowseTitle[] = "Bitte geben Sie den Pfad der n\xE4" "chsten Diskette ein.";

// Waits up to 10 seconds for a window of this process with the form's class and caption; each
// driver thread stops at once when it gets null back.
HWND WaitForSelDirForm() { return WaitForWindow(GetCurrentProcessId(), "TSelDirForm", "Verzeichnisauswahl", 10000); }

// Selects the folder name in the form's directory list and opens it by
// Enter; the form's edit once it has followed.
std::string OpenFolder(HWND form, const std::string& name) {
  HWND list = FindChild(form, "ListBox", nullptr);
  HWND edit = FindChild(form, "Edit", nullptr);
  // The edit's text before the Enter, so that the wait below ends on the change and not straight
  // away.
  const std::string before = TextOf(edit);
  // A start index of -1 searches the whole list; the match ignores case, so "disk2" finds the
  // folder created as "Disk2".
  const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
  PressKey(list, VK_RETURN);
  // After 5 seconds without a change the edit's unchanged text is returned and the caller's
  // comparison fails.
  WaitUntil([&] { return TextOf(edit) != before; }, 5000);
  return TextOf(edit);
}

class DiskDialogsTest : public TPlatformTest {
 protected:
  void SetUp() override {
    TPlatformTest::SetUp();
    // One application object, made on the first test and kept for every test after it.
    static TApplication application;
    // The old-shell flag that each test passes to BrowseForDirectory or AskForNextDisk.
    Setup.System.Version.IsNewShell = false;
    CreateDirectoryA(Dir.File("Disk2").c_str(), nullptr);
  }
  TScratchDir Dir;
};

TEST_F(DiskDialogsTest, SelectDirectoryFormFollowsTheListAndReturnsTheEdit) {
  std::string opened, label, followed, dir = Dir.Path();
  // The form is modal, so a second thread drives it while this thread is blocked in the call
  // below; join comes only after the call returns.
  std::thread driver([&] {
    HWND form = WaitForSelDirForm();
    if (!form) return;
    opened = TextOf(FindChild(form, "Edit", nullptr));
    label = TextOf(FindChild(form, "TLabel", nullptr));
    followed = OpenFolder(form, "disk2");
    Click(FindChild(form, "Button", "OK"));
  });
  // The directory is passed in as the proposal and comes back as the choice.
  const bool chosen = BrowseForDirectory(Setup.System.Version.IsNewShell, dir, nullptr);
  driver.join();
  EXPECT_TRUE(SameText(Dir.Path(), opened)) << opened;
  EXPECT_EQ(BrowseTitle, label);
  EXPECT_TRUE(SameText(Dir.File("Disk2"), followed)) << followed;
  EXPECT_TRUE(chosen);
  // On OK the directory holds the edit's text exactly as the driver read it.
  EXPECT_EQ(followed, dir);
}

TEST_F(DiskDialogsTest, SelectDirectoryFormCancelledOrOpenedAtAMissingDirectory) {
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  // A directory that does not exist: the form opens at the process's current directory instead, as
  // the last check expects.
  std::string opened, dir = Dir.File("fehlt");
  std::thread driver([&] {
    HWND form = WaitForSelDirForm();
    if (!form) return;
    opened = TextOf(FindChild(form, "Edit", nullptr));
    Click(FindChild(form, "Button", "&Abbrechen"));
  });
  const bool chosen = BrowseForDirectory(Setup.System.Version.IsNewShell, dir, nullptr);
  driver.join();
  EXPECT_FALSE(chosen);
  // Cancelling leaves the caller's directory untouched.
  EXPECT_EQ(Dir.File("fehlt"), dir);
  EXPECT_TRUE(SameText(current, opened)) << opened;
}

TEST_F(DiskDialogsTest, BrowseInTheNextDiskDialogFillsItsPath) {
  // The file the dialog asks for, put in the folder the driver browses to.
  std::ofstream(Dir.File("Disk2\\SETUP.2")) << "x";
  std::string pathAfterBrowse;
  std::thread driver([&] {
    HWND disk = WaitForWindow(GetCurrentProcessId(), "TNewDiskForm", nullptr, 10000);
    if (!disk) return;
    Click(FindChild(disk, "Button", "&Durchsuchen..."));
    HWND form = WaitForSelDirForm();
    if (!form) return;
    if (!SameText(Dir.File("Disk2"), OpenFolder(form, "disk2"))) return;
    Click(FindChild(form, "Button", "OK"));
    // The disk dialog's edit is read only after the form has gone, once the browsed path has been
    // written back.
    WaitUntil([&] { return !IsWindow(form); }, 5000);
    pathAfterBrowse = TextOf(FindChild(disk, "Edit", nullptr));
    Click(FindChild(disk, "Button", "OK"));
  });
  std::string dir = Dir.Path();
  const bool confirmed = AskForNextDisk(Setup.System.Version.IsNewShell, 2, "SETUP.2", dir);
  driver.join();
  EXPECT_TRUE(SameText(Dir.File("Disk2"), pathAfterBrowse)) << pathAfterBrowse;
  EXPECT_TRUE(confirmed);
  // The returned path ends in a backslash, unlike the edit's text.
  EXPECT_TRUE(SameText(Dir.File("Disk2\\"), dir)) << dir;
}

}  // namespace
