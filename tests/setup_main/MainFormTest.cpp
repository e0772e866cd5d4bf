// The background window in this process, with the wizard and install form
// left out: its gradient, title and footer, the cancel question, the about
// box, the phases after the installation and the clean-up.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include "ChildFrm.h"
#include "Directories.h"
#include "GuiDriver.h"
#include "Main.h"
#include "MsgBox.h"
#include "SetupContext.h"
#include "SetupWriter.h"
#include "SysErrors.h"
#include "WinPlatform.h"

using namespace guidrv;

namespace {

// Drives TMainForm, the setup background window, in the test process through a subclass that can
// keep the wizard out, set the finished page's readme choice and replace the installation run with
// a posted step message. Window tests run the form's message loop with App().Run while a driver
// thread waits for paint or message boxes, answers them and, where needed, closes the form. The
// TApplication is made once and shared. PaintedClient and InkIn turn screen captures into checks
// on colors and text bounds. The last test calls InitializeSetup and FinishSetup on a context with
// no window.
TApplication& App() {
  static TApplication app;
  return app;
}

class TTestMainForm : public TMainForm {
 public:
  using TMainForm::TMainForm;
  // While true, ShowWizard only runs the hook and never calls the base, so no wizard appears.
  bool StayInWizard = true;
  bool OpenReadme = false;
  bool SkipInstallRun = false;  // for files that have no data to extract
  std::function<void()> OnShowWizard;

 protected:
  void ShowWizard() override {
    if (OnShowWizard) OnShowWizard();
    if (!StayInWizard) TMainForm::ShowWizard();
  }
  void FinishedChoices(bool&, bool& openReadme) override { openReadme = OpenReadme; }
  // Posting the step message alone lets the form advance to its next phase without extracting
  // anything.
  void RunInstallation() override {
    if (SkipInstallRun)
      PostStepMessage();
    else
      TMainForm::RunInstallation();
  }
};

TSetupContext MainContext(int32_t color, uint16_t options) {
  TSetupContext setup;
  setup.Data.Header.AppTitle = "Quaderon";
  setup.Data.Header.FooterText = "Quaderon-Projekt";
  setup.Data.Header.BackgroundColor = color;
  setup.Data.Header.Options = options;
  return setup;
}

// Answers the box that comes up with answer and returns it.
MessageBoxInfo Answer(int answer, LPCSTR* icon = nullptr) {
  MessageBoxInfo box;
  // Waits up to 10 seconds; if no box shows, an empty MessageBoxInfo is returned and nothing is
  // answered.
  if (WaitForMessageBox(GetCurrentProcessId(), 10000, box)) {
    if (icon) *icon = StandardIconOf(box);
    AnswerMessageBox(box.window, answer);
    // Waiting for the box to go keeps the next Answer call from finding the same box again.
    WaitUntil([&] { return !IsWindow(box.window); }, 5000);
  }
  return box;
}

// Captures the client area once it shows color at (x, y) and is still.
Capture PaintedClient(HWND w, int x, int y, COLORREF color) {
  Capture cap;
  // Waiting for the expected color keeps the capture from being taken before the background is
  // painted.
  CaptureSettled(w, cap, 10000, [&](const Capture& c) { return c.At(x, y) == color; });
  return cap;
}

struct Ink {
  int white = 0, black = 0, top = INT_MAX, bottom = -1, right = -1;
};
// Scans the half-open rectangle; pure white pixels are counted and set the bounds, pure black ones
// are only counted as shadow.
Ink InkIn(const Capture& cap, int left, int top, int right, int bottom) {
  Ink ink;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      COLORREF c = cap.At(x, y);
      if (c == RGB(0, 0, 0)) ++ink.black;
      if (c != RGB(255, 255, 255)) continue;
      ++ink.white;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

}  // namespace

TEST(MainForm, GradientTitleFooterAndTheCancelQuestion) {
  App();
  // COLORREF is 0x00BBGGRR, so 0xFF0000 is pure blue.
  TSetupContext setup = MainContext(0xFF0000, 0);  // blue
  TTestMainForm form(setup);
  EXPECT_EQ(SetupBackground(), &form);
  EXPECT_NE(form.GetPalette(), nullptr);
  Capture cap;
  MessageBoxInfo refused, accepted;
  bool stayedOpen = false;
  // Run below blocks in the message loop, so every user action comes from this thread.
  std::thread driver([&] {
    cap = PaintedClient(form.Handle(), 600, 1, RGB(0, 0, 255));
    PostClose(form.Handle());
    // Answering No must leave the form open; the second close, answered Yes, ends Run.
    refused = Answer(IDNO);
    Sleep(200);
    stayedOpen = IsShown(form.Handle());
    PostClose(form.Handle());
    accepted = Answer(IDYES);
  });
  App().Run(form);
  driver.join();

  ASSERT_GT(cap.width, 800);
  int w = cap.width, h = cap.height;
  for (int i = 0; i < 63; ++i) {
    // The gradient has 63 bands; band i starts at MulDiv(h, i, 63) and its blue is 255 * (255 -
    // 4i) / 255, e.g. 255 for i = 0 and 7 for i = 62. Sampling at three quarters of the width
    // keeps clear of the title; bands empty on a short client are skipped.
    int top = MulDiv(h, i, 63), bottom = std::min(h, MulDiv(h, i + 1, 63));
    if (top >= bottom) continue;
    EXPECT_EQ(cap.At(w * 3 / 4, (top + bottom) / 2), RGB(0, 0, 255 * (255 - 4 * i) / 255)) << i;
  }
  // Title: big white letters with a black shadow, inside the 8-pixel margin.
  Ink title = InkIn(cap, 0, 0, w / 2, 100);
  EXPECT_GT(title.white, 200);
  EXPECT_GT(title.black, 200);
  EXPECT_GE(title.top, 8);
  EXPECT_GT(title.bottom - title.top, 20);
  // Footer: small white letters with a shadow at the bottom right.
  Ink footer = InkIn(cap, w - 250, h - 40, w, h);
  EXPECT_GT(footer.white, 20);
  EXPECT_GT(footer.black, 20);
  // The lowest white row must lie between h - 11 and h - 7, just inside the margin.
  EXPECT_LE(footer.bottom, h - 7);
  EXPECT_GT(footer.bottom, h - 12);
  EXPECT_LE(footer.right, w - 7);
  EXPECT_GT(footer.right, w - 14);

  EXPECT_EQ(refused.caption, "Setup verlassen");
  EXPECT_EQ(refused.text,
            "Setup wurde nicht abgeschlossen. Wenn Sie Setup jetzt abbrechen, wird das Programm "
            "nicht installiert.\r\n\r\nUm die Installation abzuschlie\xDF" "en, k\xF6nnen Sie "
            "Setup zu einem sp\xE4teren Zeitpunkt erneut ausf\xFChren.\r\n\r\nM\xF6" "chten Sie "
            "Setup abbrechen?");
  EXPECT_EQ(refused.defaultButtonId, IDNO);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(accepted.caption, "Setup verlassen");
  EXPECT_TRUE(form.ClosingAllowed);
  EXPECT_EQ(form.Step, 1);
}

TEST(MainForm, SolidBackgroundAndAboutBox) {
  App();
  // The high bit marks a system color index, here the button face that GetSysColor returns.
  TSetupContext setup = MainContext(int32_t(0x80000000u | COLOR_BTNFACE), hoSolidBackground);
  TTestMainForm form(setup);
  EXPECT_EQ(form.GetPalette(), nullptr);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  Capture cap;
  MessageBoxInfo about;
  LPCSTR icon = nullptr;
  std::thread driver([&] {
    cap = PaintedClient(form.Handle(), 600, 1, face);
    // System command 9999 brings up the about box.
    PostSysCommand(form.Handle(), 9999);
    about = Answer(IDOK, &icon);
    PostClose(form.Handle());
    Answer(IDYES);
  });
  App().Run(form);
  driver.join();
  for (int y : {1, cap.height / 3, cap.height / 2, cap.height - 2})
    for (int x : {cap.width / 2, cap.width * 3 / 4}) EXPECT_EQ(cap.At(x, y), face) << x << "," << y;
  EXPECT_EQ(about.caption, "Info \xFC" "ber Ventra Setup");
  EXPECT_EQ(about.text.substr(0, 28), "Ventra Setup Version 1.11g\r\n");
  EXPECT_EQ(icon, IDI_ASTERISK);
}

TEST(MainForm, MinimisingHidesTheChildFormsAndRestoringShowsTheUndismissed) {
  App();
  TSetupContext setup = MainContext(0x800000, 0);
  TTestMainForm form(setup);
  std::unique_ptr<TSetupChildForm> wizard, dismissed;
  form.OnShowWizard = [&] {
    wizard = std::make_unique<TSetupChildForm>("TWizardForm");
    dismissed = std::make_unique<TSetupChildForm>("TInstallForm");
    wizard->Show();
    dismissed->Show();
    // Marking the install form dismissed after showing it checks that restoring leaves such a form
    // hidden.
    dismissed->Dismissed = true;
  };
  bool ownedByBackground = false, hiddenWhenMinimized = false, restored = false;
  std::thread driver([&] {
    WaitUntil([&] { return dismissed && IsShown(dismissed->Handle()); }, 10000);
    ownedByBackground = GetWindow(wizard->Handle(), GW_OWNER) == form.Handle();
    PostSysCommand(form.Handle(), SC_MINIMIZE);
    hiddenWhenMinimized = WaitUntil([&] {
      return form.AppMinimized && !IsShown(wizard->Handle()) && !IsShown(dismissed->Handle()) &&
             !IsShown(form.Handle());
    }, 5000);
    // The restore goes to the application's window; the form and the wizard must come back from
    // that.
    PostSysCommand(App().Handle(), SC_RESTORE);
    restored = WaitUntil([&] {
      return !form.AppMinimized && IsShown(wizard->Handle()) && IsShown(form.Handle());
    }, 5000);
    restored = restored && !IsShown(dismissed->Handle());
    PostClose(form.Handle());
    Answer(IDYES);
  });
  App().Run(form);
  driver.join();
  EXPECT_TRUE(ownedByBackground);
  EXPECT_TRUE(hiddenWhenMinimized);
  EXPECT_TRUE(restored);
}

TEST(MainForm, AfterTheInstallationRunsProgramsOffersReadmeAndClosesUnasked) {
  App();
  TSetupContext setup = MainContext(0x800000, 0);
  RunItem run;
  run.Program = "C:\\gibtsnicht\\fehlt.exe";
  setup.Data.RunItems.push_back(run);
  FileItem readme;
  readme.TargetPath = "C:\\gibtsnicht\\liesmich.txt";
  readme.Options = foReadmeFile;
  setup.Data.FileItems.push_back(readme);
  TTestMainForm form(setup);
  // The base ShowWizard runs, the readme is chosen and no extraction happens, so the form goes on
  // to running programs and opening the readme.
  form.StayInWizard = false;
  form.OpenReadme = true;
  form.SkipInstallRun = true;
  MessageBoxInfo runError, readmeError;
  std::thread driver([&] {
    runError = Answer(IDOK);
    readmeError = Answer(IDOK);
  });
  App().Run(form);
  driver.join();

  const std::string prefix = "Kann Datei nicht ausf\xFChren:\r\nC:\\gibtsnicht\\fehlt.exe\r\n\r\nError #";
  ASSERT_EQ(runError.text.substr(0, prefix.size()), prefix);
  // Either code is accepted for a program in a folder that does not exist.
  int code = atoi(runError.text.c_str() + prefix.size());
  EXPECT_TRUE(code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) << code;
  // The rest of the text is the code, a colon and the system's message for it.
  EXPECT_EQ(runError.text.substr(prefix.size()), std::to_string(code) + ": " + SysErrorMessage(code));
  EXPECT_EQ(runError.caption, "Error");
  EXPECT_EQ(readmeError.text, "Beim \xD6" "ffnen der Readme-Datei trat ein Fehler auf.");
  EXPECT_EQ(setup.Results.ReadmeFileName, readme.TargetPath);
  EXPECT_EQ(form.Step, 4);
  EXPECT_FALSE(form.RunningPrograms);
}

TEST(MainForm, TemporaryDirectoryLivesFromStartUpToFinishSetup) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string dir(self);
  // The test executable's folder serves as the source directory, where InitializeSetup finds
  // SETUP.0.
  dir.resize(dir.rfind('\\'));
  TSetupData data;
  data.Header.AppTitle = "Quaderon";
  data.Header.FromVersion = 0x04000400;
  std::ofstream(dir + "\\SETUP.0", std::ios::binary) << WriteSetupData(data);
  std::string tmp = dir + "\\tmp_main";
  CreateDirectoryA(tmp.c_str(), nullptr);
  // The temporary directory must be made inside this TMP.
  SetEnvironmentVariableA("TMP", tmp.c_str());

  TSetupContext setup;
  setup.System = DetectPlatform();
  InitializeSetup(setup);
  EXPECT_EQ(setup.Dirs.SourceDir, dir);
  ASSERT_EQ(setup.Dirs.TempDir.substr(0, tmp.size() + 1), tmp + "\\");
  EXPECT_EQ(GetFileAttributesA(setup.Dirs.TempDir.c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            DWORD(FILE_ATTRIBUTE_DIRECTORY));
  std::ofstream(setup.Dirs.TempDir + "\\inhalt.txt") << "x";
  std::string later = tmp + "\\spaeter.txt";
  std::ofstream(later) << "y";
  // This file lies outside the temporary directory, so only the list makes FinishSetup delete it.
  setup.Results.DeleteAfterSetupFiles.push_back(later);

  FinishSetup(setup);
  // FinishSetup removes the temporary directory although it still holds a file, deletes the listed
  // files and empties the list.
  EXPECT_EQ(GetFileAttributesA(setup.Dirs.TempDir.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(later.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(setup.Results.DeleteAfterSetupFiles.empty());
  RemoveDirectoryA(tmp.c_str());
  DeleteFileA((dir + "\\SETUP.0").c_str());
}
