// The main window opened in this process: placement, menu, the start screen
// and the glyph texts compared pixel by pixel with the resource pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "GlyphText.h"
#include "PictureSets.h"
#include "Screen.h"
#include "SheetText.h"
#include "Turns.h"
#include "View.h"
#include "Window.h"
#include "WindowFixture.h"

namespace {

// The window sits at the top left with an outer size of 800 x 600; it has a minimise box but no
// maximise box and no sizing frame.
TEST_F(GameWindow, IsPlacedAndNamed) {
  RECT r;
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  char text[64];
  GetClassNameA(window_, text, sizeof text);
  EXPECT_STREQ(text, "Quaderon");
  GetWindowTextA(window_, text, sizeof text);
  EXPECT_STREQ(text, "Quaderon");
  LONG style = GetWindowLongA(window_, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
}

// One menu item as read in order: each bar item, followed by the items of its popup.
struct MenuEntry {
  int level;  // 0 menu bar, 1 popup item
  const char* text;
  UINT id;  // 0 for separators and popups
  bool separator;
};

TEST_F(GameWindow, MenuHoldsEveryItemInOrder) {
  const MenuEntry expected[] = {
      {0, "Spiel", 0, false},
      {1, "Neue Runde", 40001, false},
      {1, "", 0, true},
      {1, "Einstellungen", 40008, false},
      {1, "Spieler", 40009, false},
      {1, "", 0, true},
      {1, "Beenden", 40002, false},
      {0, "", 65535, true},  // an empty item loads as a separator
      {0, "Extras", 0, false},
      {1, "Netzwerk", 40013, false},
      {1, "Hintergrundbild", 40014, false},
      {1,
       "Spiel \xFC"
       "ber mehrere Spalten",
       40021, false},
      {1, "Tipp\tF2", 40022, false},
      {0, "Statistik", 0, false},
      {1, "Ansehen", 40017, false},
      {1, "L\xF6schen", 40019, false},
      {0, "Hilfe", 0, false},
      {1, "Hilfethemen", 40003, false},
      {1, "", 0, true},
      {1, "Info", 40004, false},
  };
  std::vector<MenuEntry> found;
  std::vector<std::string> texts;
  HMENU bar = GetMenu(window_);
  ASSERT_NE(bar, nullptr);
  // Reads the item at pos by position. A separator records empty text, and a popup records id 0.
  // It returns the submenu, so the caller descends exactly one level.
  auto read = [&](HMENU menu, int pos, int level) {
    char text[64] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, pos, TRUE, &info);
    bool separator = info.fType & MFT_SEPARATOR;
    texts.push_back(separator ? "" : text);
    found.push_back({level, nullptr, info.hSubMenu ? 0 : info.wID, separator});
    return info.hSubMenu;
  };
  for (int i = 0; i < GetMenuItemCount(bar); ++i)
    if (HMENU popup = read(bar, i, 0))
      for (int j = 0; j < GetMenuItemCount(popup); ++j) read(popup, j, 1);
  // The counts are checked first so that indexing expected stays in range.
  ASSERT_EQ(found.size(), std::size(expected));
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].level, expected[i].level) << i;
    EXPECT_EQ(texts[i], expected[i].text) << i;
    EXPECT_EQ(found[i].id, expected[i].id) << i;
    EXPECT_EQ(found[i].separator, expected[i].separator) << i;
  }
}

TEST_F(GameWindow, StartScreenIsComposedFromThePictures) {
  Art art;
  // The panel's width is checked before layout, because the regions below assume it spans x 370 to
  // 800.
  ASSERT_EQ(art.panel.width, 430);
  Image expected = ExpectedScreen(art, 0);
  Image shown = CaptureWindow(window_);
  ASSERT_EQ(shown.width, expected.width);
  EXPECT_EQ(g_program.window.panel_x, 370);
  EXPECT_REGION(shown, expected, 370, 0, 430, 57);          // panel above the button
  EXPECT_REGION(shown, expected, 0, 0, 370, shown.height);  // sheet and name
  EXPECT_REGION(shown, expected, 470, 261, 240, 210);       // mat, cup over it
  EXPECT_REGION(shown, expected, 490, 66, 200, 380);        // cup frame 0
  EXPECT_REGION(shown, expected, 396, 57, 120, 34);         // roll button
  // The parts are compared one by one so that a failure names its part; this last check covers the
  // whole client area.
  EXPECT_REGION(shown, expected, 0, 0, shown.width, shown.height);
}

TEST_F(GameWindow, NamesAreFittedAndDrawnCentredInTheirBox) {
  Art art;
  struct NameCase {
    const char* name;
    const char* stored;  // the name after drawing
    const char* shown;   // the glyphs on screen
  };
  // Drawing shortens a long name to 8 characters in storage. Characters without a glyph, here '-'
  // and '\xE9', show as blanks but stay unchanged in the stored name.
  const NameCase cases[] = {
      {"Nelo", "Nelo", "Nelo"},
      {"Wunderwerk", "Wunderwe", "Wunderwe"},
      {"Tom2", "Tom2", "Tom2"},
      {"Jo-\xE9o", "Jo-\xE9o", "Jo  o"},
  };
  for (const NameCase& c : cases) {
    std::snprintf(g_play.game.PlayerName, sizeof g_play.game.PlayerName, "%s", c.name);
    RepaintWindow();
    EXPECT_STREQ(g_play.game.PlayerName, c.stored);
    Image expected = ExpectedScreen(art, 0);
    // The 67 x 20 name box at (91, 64) is reset to the sheet, so the "Nelo" drawn by
    // ExpectedScreen is cleared before the case's name is drawn.
    CopyPart(expected, art.sheet, 91, 64, 67, 20, 91, 64);
    ExpectSmallText(expected, art, c.shown, 124, 64);
    Image shown = CaptureWindow(window_);
    EXPECT_REGION(shown, expected, 91, 64, 67, 20);
  }
  // The digit shows: the drawn name differs from one without it.
  std::snprintf(g_play.game.PlayerName, sizeof g_play.game.PlayerName, "Tom2");
  RepaintWindow();
  Image with_digit = CaptureWindow(window_);
  std::snprintf(g_play.game.PlayerName, sizeof g_play.game.PlayerName, "Tom ");
  RepaintWindow();
  // "Tom " and "Tom2" are compared only inside the name box, from (91, 64) to (158, 84).
  EXPECT_GT(Compare(CaptureWindow(window_), with_digit, RECT{91, 64, 158, 84}).count, 0);
}

TEST_F(GameWindow, CellValuesAndSumsAreDrawnInTheirColours) {
  Art art;
  g_play.game.sheet.cells[0][Vierer] = 12;
  g_play.game.sheet.cells[1][KleineStrasse] = 30;
  g_play.game.sheet.cells[1][Chance] = 0;
  // Column 1 counts two filled cells, which its sums below depend on.
  g_play.game.FilledCount[1] = 2;
  RepaintWindow();
  Image shown = CaptureWindow(window_);
  Image expected = ExpectedScreen(art, 0);
  // Cell values use colour variant 116. Column 0's "12" is centred at 124, column 1's "30" starts
  // at 182, and a 0 shows as an "X" 13 wide centred at 194.
  ExpectBigText(expected, art, "12", 124 - BigTextWidth("12") / 2, CellTop(Vierer), 116);
  ExpectBigText(expected, art, "30", 194 - 12, CellTop(KleineStrasse), 116);
  ExpectBigText(expected, art, "X", 194 - 13 / 2, CellTop(Chance), 116);
  // Column 1: Summe 0, Bonus X, Summe 1 0, Summe 2 30, Summe 1 0, Gesamt 30.
  const struct {
    int y;
    const char* text;
  } sums[] = {{215, "0"}, {237, "X"}, {259, "0"}, {434, "30"}, {456, "0"}, {478, "30"}};
  for (const auto& s : sums)
    ExpectBigText(expected, art, s.text, 194 - 33 + 33 - BigTextWidth(s.text) / 2, s.y, 58);
  EXPECT_REGION(shown, expected, 0, 0, 370, shown.height);
}

TEST_F(GameWindow, DisplayChangesTakeEffectAtTheNextActivationAndPaint) {
  // The window is moved off the origin first, so the later check can see the paint move it back to
  // (0, 0).
  MoveWindow(window_, 50, 40, 800, 600, FALSE);
  HBITMAP sheet = g_program.pictures.sheet, dice = g_program.pictures.dice;
  Send(WM_DISPLAYCHANGE, 16, MAKELPARAM(1024, 768));
  EXPECT_TRUE(g_program.window.depth_changed);
  EXPECT_EQ(g_program.window.colour_depth, 16);
  // The display change only records the new depth; the pictures stay as they were until
  // activation.
  EXPECT_EQ(g_program.pictures.sheet, sheet);  // not at once

  Send(WM_ACTIVATE, WA_ACTIVE);
  // Activation clears depth_changed and rebuilds both the sheet and the dice pictures.
  EXPECT_FALSE(g_program.window.depth_changed);
  EXPECT_NE(g_program.pictures.sheet, sheet);
  EXPECT_NE(g_program.pictures.dice, dice);

  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  RECT r;
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // The paint moves the window back to (0, 0) and clears display_changed.
  EXPECT_FALSE(g_program.window.display_changed);
  Art art;
  EXPECT_REGION(CaptureWindow(window_), ExpectedScreen(art, 0), 0, 0, 700, 500);
}

TEST_F(GameWindow, EscapeClosesAndWritesTheSettings) {
  // Escape destroys the window, and Pump(50) lets the WM_QUIT it posts be seen; the settings file
  // written on the way is 1100 bytes long.
  SendMessageA(window_, WM_CHAR, 27, 0);
  Pump(50);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(g_quit_posted);
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(
      GetFileAttributesExA((dir_ + "\\Quaderon.dat").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 1100u);
}

TEST_F(GameWindow, QuitWithoutAGameClosesWithoutAQuestion) {
  // With no game running there is no question box, so the window is destroyed at once.
  SendMessageA(window_, WM_COMMAND, 40002, 0);
  Pump(50);
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(GameWindow, EveryPlayersColumnShowsTheNameFromTheStart) {
  // With three players, the new round draws the names of columns 1 and 2 at their column centres,
  // so only the top 100 rows of the sheet are compared.
  ASSERT_TRUE(ChangePlayerCount(g_play.game, 3));
  StartNewRound();
  Art art;
  Image expected = ExpectedScreen(art, 0);
  // Without a players file the others are persons named by their seat.
  const char* const names[3] = {"Nelo", "Spieler 2", "Spieler 3"};
  for (int col = 1; col < 3; ++col)
    ExpectSmallText(expected, art, names[col], ColumnCentreX(col), 64);
  EXPECT_REGION(CaptureWindow(window_), expected, 0, 0, 370, 100);
}

TEST_F(GameWindow, AHiddenSystemSettingsFileIsReplaced) {
  // Destroying the first window writes the settings file, which is then marked hidden and system
  // before a new window reads it.
  DestroyWindow(window_);
  std::string file = dir_ + "\\Quaderon.dat";
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  window_ = CreateMainWindow(GetModuleHandleA(nullptr));
  ASSERT_NE(window_, nullptr);
  std::snprintf(g_play.game.PlayerName, sizeof g_play.game.PlayerName, "Hidden");
  // Destroying the second window must write the file again, with both attributes cleared and the
  // new name readable by ReadSettings.
  DestroyWindow(window_);
  EXPECT_EQ(GetFileAttributesA(file.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
  GameState gs;
  InitGameState(gs);
  Settings st = {};
  ASSERT_TRUE(ReadSettings(gs, st, nullptr, file.c_str()));
  EXPECT_STREQ(gs.PlayerName, "Hidden");
}

TEST_F(GameWindow, DuringANetworkGameTheCommandsThatChangeTheGameAreGrey) {
  HMENU menu = GetMenu(window_);
  // Looks up an item by command id (FALSE) wherever it sits, and reports whether it is greyed.
  auto grey = [&](int id) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    EXPECT_TRUE(GetMenuItemInfoA(menu, id, FALSE, &info));
    return (info.fState & MFS_GRAYED) != 0;
  };
  // Before any network role is set, "Netzwerk" is enabled.
  EXPECT_FALSE(grey(40013));
  // The popups are given by bar position; position 1 is the separator between them.
  const int popups[] = {0, 2};  // "Spiel" and "Extras"
  // NoNetwork comes last, so the same items must turn enabled again after having been grey.
  for (NetRole role : {HostRole, ClientRole, NoNetwork}) {
    g_play.net.role = role;
    for (int popup : popups)
      SendMessageA(window_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(menu, popup)), 0);
    for (int id : {40001, 40008, 40009, 40021}) EXPECT_EQ(grey(id), role != NoNetwork) << id;
    EXPECT_FALSE(grey(40017));  // the statistics change nothing of the game
  }
}

TEST_F(GameWindow, TheTableSurfaceIsKeptAndChangedAtOnce) {
  // The surface of an earlier run is the one the window starts with.
  DestroyWindow(window_);
  // The window is destroyed so the new one reads "Tisch" = 1 from Quaderon.ini in dir_ at
  // creation.
  WritePrivateProfileStringA("Quaderon", "Tisch", "1", (dir_ + "\\Quaderon.ini").c_str());
  window_ = CreateMainWindow(GetModuleHandleA(nullptr));
  ASSERT_NE(window_, nullptr);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  Pump(100);
  EXPECT_EQ(g_program.surface, 1);
  for (int surface : {1, 2, 0}) {
    SCOPED_TRACE(surface);
    g_program.surface = surface;
    RebuildPictures();
    Image shown = CaptureWindow(window_);
    // The expected image starts as a copy of what is shown, so only the top 430 x 50 of the panel
    // and the sheet's left 20 x 600 strip are compared. A surface's resource ids step by
    // SurfaceIdStep, e.g. surface 2's panel is 159 + 2 * SurfaceIdStep.
    Image expected = shown;
    Image panel = LoadArt(159 + SurfaceIdStep * surface);
    CopyPart(expected, panel, 0, 0, 430, 50, 370, 0);
    Image sheet = LoadArt(180 + SurfaceIdStep * surface);
    CopyPart(expected, sheet, 0, 0, 20, 600, 0, 0);
    EXPECT_REGION(shown, expected, 370, 0, 430, 50);
    EXPECT_REGION(shown, expected, 0, 0, 20, 600);
  }
}

}  // namespace
