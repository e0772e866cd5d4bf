// The dialogs as Quaderon.exe opens them from its menu, and what they leave
// in the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DialogDriver.h"
#include "GuiDriver.h"

using namespace guidrv;

namespace {

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HWND OpenFromMenu(HWND window, WPARAM command) {
  PostMessageA(window, WM_COMMAND, command, 0);
  return WaitForOwnedDialog(window);
}

bool Closes(HWND dialog, DWORD timeout_ms = 5000) {
  return WaitUntil([&] { return !IsWindow(dialog); }, timeout_ms);
}

}  // namespace

TEST(QuaderonDialogs, MenuOpensEachDialogAndTheSettingsAreKept) {
  // The game keeps its settings file in the folder it starts in.
  CreateDirectoryA("program_run", nullptr);
  char full[MAX_PATH];
  GetFullPathNameA("program_run", sizeof full, full, nullptr);
  const std::string dir = full;
  DeleteFileA((dir + "\\Quaderon.dat").c_str());
  DeleteFileA((dir + "\\Quaderon.ini").c_str());
  Program game;
  ASSERT_TRUE(StartProgram("\"Z:" QUADERON_EXE "\"", dir, game));
  HWND window = WaitForWindow(game.pid, "Quaderon", "Quaderon", 10000);
  ASSERT_NE(window, nullptr);

  // "Neue Runde" with no game running shows the hint; Esc leaves it open.
  HWND dialog = OpenFromMenu(window, 40001);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), "Wei\xDF ich");
  PressKey(GetDlgItem(dialog, IDOK), VK_ESCAPE);
  EXPECT_FALSE(Closes(dialog, 300));
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(Closes(dialog));

  // While a game runs it asks instead.
  PressKey(window, VK_RETURN);
  dialog = OpenFromMenu(window, 40001);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), "N\xD6");
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(Closes(dialog));

  dialog = OpenFromMenu(window, 40008);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, 1010)), "Nelo");
  SetText(GetDlgItem(dialog, 1010), "Otto");
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(Closes(dialog));

  dialog = OpenFromMenu(window, 40021);
  ASSERT_NE(dialog, nullptr);
  Click(GetDlgItem(dialog, 1039));
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(Closes(dialog));

  dialog = OpenFromMenu(window, 40004);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), "Danke");
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(Closes(dialog));

  // The table surface is chosen from a list and kept in a file of its own.
  dialog = OpenFromMenu(window, 40014);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, 1061)), "Gr\xFCner Filz");
  Click(GetDlgItem(dialog, 1062));
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(Closes(dialog));

  PostMessageA(window, WM_CHAR, 27, 0);
  EXPECT_EQ(WaitForExit(game, 10000), 0u);
  EndProgram(game);
  std::string data = ReadFile(dir + "\\Quaderon.dat");
  ASSERT_EQ(data.size(), 1100u);
  EXPECT_EQ(data[0], 1);  // players
  EXPECT_EQ(data[3], 3);  // columns
  EXPECT_STREQ(data.c_str() + 1029, "Otto");
  EXPECT_EQ(GetPrivateProfileIntA("Quaderon", "Tisch", -1, (dir + "\\Quaderon.ini").c_str()), 2u);
}
