// Quaderon.exe as the user starts it: one instance, quitting, settings file.
#include <gtest/gtest.h>

#include <string>

#include "GuiDriver.h"
#include "TempDir.h"

namespace {

using namespace guidrv;

// Builds the quoted command line for the game from the build path QUADERON_EXE, prefixed with
// drive Z: and with every '/' turned into '\', so "/b/Q.exe" becomes "\"Z:\b\Q.exe\"".
std::string ProgramPath() {
  std::string path = "Z:" QUADERON_EXE;
  for (char& c : path)
    if (c == '/') c = '\\';
  return "\"" + path + "\"";
}

// Each test gets a fresh directory that both game instances start in, so they share one settings
// file; TearDown ends both programs whatever point the test reached.
class QuaderonProgram : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  void TearDown() override {
    EndProgram(first_);
    EndProgram(second_);
  }

  // Returns the game's top window, with class and title "Quaderon", within 10 s; returns nullptr
  // if the process did not start or no window came, and callers assert on that.
  HWND Start(Program& p) {
    if (!StartProgram(ProgramPath(), dir_, p)) return nullptr;
    return WaitForWindow(p.pid, "Quaderon", "Quaderon", 10000);
  }

  std::string dir_;
  Program first_, second_;
};

TEST_F(QuaderonProgram, SecondStartBringsTheFirstWindowBackAndEnds) {
  HWND window = Start(first_);
  ASSERT_NE(window, nullptr);
  // The first window is minimised first, so that the second start can be seen restoring it.
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != 0; }, 3000));

  // The second instance starts in the same directory and must end by itself with exit code 0,
  // never opening a window of its own.
  ASSERT_TRUE(StartProgram(ProgramPath(), dir_, second_));
  EXPECT_EQ(WaitForExit(second_, 10000), 0u);
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 3000));
  EXPECT_EQ(FindTopWindow(second_.pid, "Quaderon", nullptr), nullptr);

  // Character 27 (Escape) quits the first instance; its settings file must then exist in the
  // shared directory.
  PostMessageA(window, WM_CHAR, 27, 0);
  EXPECT_EQ(WaitForExit(first_, 10000), 0u);
  EXPECT_NE(GetFileAttributesA((dir_ + "\\Quaderon.dat").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(QuaderonProgram, QuitAsksOnlyWhileAGameRuns) {
  HWND window = Start(first_);
  ASSERT_NE(window, nullptr);
  // With no game running, the quit command ends the program at once, and no message box shows
  // within 200 ms.
  PostMessageA(window, WM_COMMAND, 40002, 0);
  EXPECT_EQ(WaitForExit(first_, 10000), 0u);
  MessageBoxInfo box;
  EXPECT_FALSE(WaitForMessageBox(first_.pid, 200, box));

  window = Start(second_);
  ASSERT_NE(window, nullptr);
  PressKey(window, VK_RETURN);  // the first roll starts a game
  PostMessageA(window, WM_COMMAND, 40002, 0);
  // Once a game runs, the same command must ask a question first.
  ASSERT_TRUE(WaitForMessageBox(second_.pid, 5000, box));
  EXPECT_EQ(box.caption, "Quaderon");
  EXPECT_EQ(box.text, "Quaderon beenden?");
  EXPECT_EQ(StandardIconOf(box), IDI_QUESTION);
  // Answering No keeps the program alive: after 500 ms its exit code is still STILL_ACTIVE and the
  // window remains.
  AnswerMessageBox(box.window, IDNO);
  EXPECT_EQ(WaitForExit(second_, 500), STILL_ACTIVE);
  EXPECT_TRUE(IsWindow(window));

  PostMessageA(window, WM_COMMAND, 40002, 0);
  ASSERT_TRUE(WaitForMessageBox(second_.pid, 5000, box));
  AnswerMessageBox(box.window, IDYES);
  EXPECT_EQ(WaitForExit(second_, 10000), 0u);
}

TEST_F(QuaderonProgram, AScreenNarrowerThan800EndsTheGame) {
  HWND window = Start(first_);
  ASSERT_NE(window, nullptr);
  // wParam is the colour depth (16) and lParam packs width 640 and height 480; a width under 800
  // must bring up the exclamation box.
  PostMessageA(window, WM_DISPLAYCHANGE, 16, MAKELPARAM(640, 480));
  MessageBoxInfo box;
  ASSERT_TRUE(WaitForMessageBox(first_.pid, 5000, box));
  EXPECT_EQ(box.caption, " ");
  EXPECT_EQ(box.text,
            "Quaderon l\xE4uft nur bei einer Bildschirmaufl\xF6sung von\n800 x 600 oder mehr!\n"
            "Quaderon wird beendet!");
  EXPECT_EQ(StandardIconOf(box), IDI_EXCLAMATION);
  AnswerMessageBox(box.window, IDOK);
  EXPECT_EQ(WaitForExit(first_, 10000), 0u);
  // Even this forced end writes the settings file.
  EXPECT_NE(GetFileAttributesA((dir_ + "\\Quaderon.dat").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The help file beside the game opens on the topic of "Hilfethemen" and
// closes with the game.
TEST_F(QuaderonProgram, HelpTopicsOpenTheHelpFile) {
  // The help file is taken from the executable's folder by cutting after the last slash or
  // backslash, e.g. "Z:/b/Quaderon.exe" gives "Z:/b/Quaderon.HLP". It is then copied into the
  // directory the game starts in.
  std::string help = "Z:" QUADERON_EXE;
  help = help.substr(0, help.find_last_of("/\\") + 1) + "Quaderon.HLP";
  ASSERT_TRUE(CopyFileA(help.c_str(), (dir_ + "\\Quaderon.HLP").c_str(), FALSE));
  HWND window = Start(first_);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, 40003, 0);
  HWND viewer = nullptr;
  // The viewer's window may belong to another process, so it is found by class and polled for up
  // to 10 s.
  ASSERT_TRUE(WaitUntil([&] { return (viewer = FindWindowA("MS_WINHELP", nullptr)) != nullptr; },
                        10000));
  // A help file the viewer cannot read shows no page but a message box.
  DWORD viewer_pid = 0;
  GetWindowThreadProcessId(viewer, &viewer_pid);
  EXPECT_EQ(FindTopWindow(viewer_pid, "#32770", nullptr), nullptr);

  PostMessageA(window, WM_CHAR, 27, 0);
  EXPECT_EQ(WaitForExit(first_, 10000), 0u);
  // The viewer must close after the game has exited.
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(viewer); }, 10000));
}

}  // namespace
