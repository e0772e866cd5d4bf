// Whole games played through the real window: keys and mouse messages are
// posted to it, its own animation timer runs the cup (at a shorter interval),
// and the game is read after every step.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Animation.h"
#include "ArtPixels.h"
#include "ComputerPlayer.h"
#include "GlyphText.h"
#include "Layout.h"
#include "Mouse.h"
#include "Players.h"
#include "Random.h"
#include "Scoring.h"
#include "Settings.h"
#include "Statistics.h"
#include "SheetText.h"
#include "Sums.h"
#include "TempDir.h"
#include "Turns.h"
#include "View.h"
#include "Window.h"

namespace {

constexpr DWORD StepTimeout = 15000;
constexpr POINT RollButton = {450, 70};

// Serves this thread's messages, the window's timer included, until cond
// holds after the queue has run dry.
bool PumpUntil(const std::function<bool()>& cond, DWORD timeout_ms = StepTimeout) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (cond()) return true;
    if (GetTickCount() - start >= timeout_ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

bool Waiting() { return !CupPhaseRunning() && g_play.game.phase == NoPhase; }

int Entries() { return g_play.game.FilledCount[0]; }

std::vector<int> DiceValues() {
  std::vector<int> v;
  for (const Die& d : g_play.game.dice) v.push_back(d.value);
  return v;
}

POINT CupDieCentre(int n) {
  Place p = CupDieTopLeft(n);
  return {p.x + DieWidth / 2, p.y + DieHeight / 2};
}

POINT CellPoint(int col, int row) { return {ColumnCentreX(col), CellTop(row) + 10}; }

std::string CellText(int value) {
  char text[16];
  FormatCellValue(value, text, sizeof text);
  return text;
}

// Large glyph text as the window draws it: a w x 20 box from the sheet (or
// another background) with the text in the colour variant at offset.
void ExpectText(Image& img, const Image& glyphs, const Image& mask, const std::string& text,
                int x, int y, int offset) {
  for (char c : text) {
    GlyphSlot s = BigGlyph(c);
    if (!s.space) MaskedPart(img, glyphs, mask, s.x, s.y + offset, s.y, s.width, 18, x, y);
    x += BigAdvance(c);
  }
}

int Differences(const Image& shown, const Image& expected, int left, int top, int w, int h) {
  int n = 0;
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) n += shown.At(x, y) != expected.At(x, y);
  return n;
}

constexpr int Blue = 116, Red = 58;
const int SumRowsY[6] = {215, 237, 259, 434, 456, 478};

class PlayThrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const bool registered = RegisterMainClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(registered);
  }

  // Opens the game in a fresh directory; a settings file with `columns`
  // makes it a multi-column game from the start, one with `players` a game
  // of that many, the players file saying who they are.
  void Open(int columns, int players = 1, const Players* who = nullptr) {
    SetCurrentDirectoryA(MakeTempDir().c_str());
    if (columns > 1 || players > 1) WriteSettingsFile(columns, players);
    if (who) {
      ASSERT_TRUE(WritePlayers(*who));
    }
    GameOptions fast;  // whole games at a test tempo
    fast.animation_ms = 10;
    fast.computer_ms = 10;
    window_ = CreateMainWindow(GetModuleHandleA(nullptr), fast);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SeedRandom(20261212);  // the same game every run
    ParkCursor();
    ASSERT_TRUE(PumpUntil([] { return true; }));
  }

  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    PumpUntil([] { return true; });
  }

  static void WriteSettingsFile(int columns, int players) {
    GameState gs;
    InitGameState(gs);
    gs.PlayerCount = players;
    SetColumnCount(gs, columns);
    Settings st;
    InitSettings(st, 0);
    uint8_t bytes[SettingsFileSize];
    FormatSettings(gs, st, bytes);
    FILE* f = std::fopen(SettingsFileName, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
  }

  // The real cursor away from the window, so that no move of it mixes with
  // the posted ones.
  void ParkCursor() { SetCursorPos(1000, 740); }

  void Post(UINT message, WPARAM keys, POINT p) {
    PostMessageA(window_, message, keys, MAKELPARAM(p.x, p.y));
  }
  void PressEnter() {
    PostMessageA(window_, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(window_, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  void Click(POINT p) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, p);
    Post(WM_LBUTTONUP, 0, p);
  }
  void Hover(POINT p) {
    Post(WM_MOUSEMOVE, 0, p);
    ASSERT_TRUE(PumpUntil([] { return true; }));
  }
  void Drag(POINT from, POINT to) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Post(WM_MOUSEMOVE, MK_LBUTTON, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Post(WM_MOUSEMOVE, MK_LBUTTON, to);
    Post(WM_LBUTTONUP, 0, to);
    ASSERT_TRUE(PumpUntil([] { return !g_play.mouse.dragging; }));
    ParkCursor();
  }

  // A roll asked for by the key or the button, to its end.
  void RollAndWait(int roll_count) {
    ASSERT_TRUE(PumpUntil([&] { return Waiting() && g_play.game.RollCount == roll_count; }))
        << "roll " << roll_count;
  }

  // Hover over the cell, then click it; the entry is shown and the next
  // turn's first roll comes by itself, unless the game ended.
  void Enter(int col, int row) {
    POINT p = CellPoint(col, row);
    Hover(p);
    ASSERT_EQ(g_play.game.SelectedRow, row);
    ASSERT_EQ(g_play.game.CurrentColumn, col);
    int entries = Entries();
    int expected = IsRepeatFuenferPasch(g_play.game) ? 0 : ScoreFor(g_play.game, row);
    Click(p);
    ASSERT_TRUE(PumpUntil([&] { return Entries() == entries + 1 && Waiting(); }));
    ASSERT_EQ(g_play.game.sheet.cells[col][row], expected);
    if (g_play.game.InProgress) {
      ASSERT_EQ(g_play.game.RollCount, 1);
    }
  }

  // The six sums of a column, as drawn in red on the sheet.
  void ExpectSums(const Image& shown, int col) {
    Art art;
    Image expected = shown;
    ColumnSums s = PreviewSums(g_play.game, col, Einer, 0);
    const int values[6] = {s.upper_sum, s.bonus, s.upper_total, s.lower_sum,
                           s.lower_upper_total, s.total};
    int centre = ColumnCentreX(col);
    for (int i = 0; i < 6; ++i) {
      std::string text = i == 1 && values[i] == 0 ? "X" : std::to_string(values[i]);
      CopyPart(expected, art.sheet, centre - 33, SumRowsY[i], 67, 20, centre - 33, SumRowsY[i]);
      ExpectText(expected, art.big, art.big_mask, text, centre - BigTextWidth(text.c_str()) / 2,
                 SumRowsY[i], Red);
      EXPECT_EQ(Differences(shown, expected, centre - 33, SumRowsY[i], 67, 20), 0)
          << "sum " << i << " of column " << col << ": " << text;
    }
  }

  struct Art {
    Image sheet = LoadArt(180), big = LoadArt(161), big_mask = LoadArt(162),
          total = LoadArt(407);
  };

  HWND window_ = nullptr;
};

TEST_F(PlayThrough, OneColumnGameToItsEnd) {
  Open(1);

  // Three rolls in the first turn: Enter, Enter, the button by mouse.
  PressEnter();
  RollAndWait(1);
  const std::vector<int> first = DiceValues();

  // Die 1 is dragged out of the cup onto the table, die 2 taken home by a
  // right click; both keep their faces through the next rolls.
  Drag(CupDieCentre(1), {420, 520});
  ASSERT_FALSE(g_play.game.dice[0].in_cup);
  EXPECT_EQ(g_play.game.dice[0].x, 420);
  EXPECT_EQ(g_play.game.dice[0].y, 520);
  Post(WM_RBUTTONDOWN, MK_RBUTTON, CupDieCentre(2));
  ASSERT_TRUE(PumpUntil([] { return !g_play.game.dice[1].in_cup; }));
  EXPECT_EQ(g_play.game.dice[1].x, 530);
  EXPECT_EQ(g_play.game.dice[1].y, 500);

  PressEnter();
  RollAndWait(2);
  Click(RollButton);
  RollAndWait(3);
  EXPECT_EQ(g_play.game.dice[0].value, first[0]);
  EXPECT_EQ(g_play.game.dice[1].value, first[1]);
  EXPECT_FALSE(g_play.game.dice[0].in_cup);

  // A fourth roll is refused: the button does not go down.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, RollButton);
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_FALSE(g_play.game.button_pressed);
  Post(WM_LBUTTONUP, 0, RollButton);
  PressEnter();
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(g_play.game.RollCount, 3);

  // A preview under the mouse: the points in the cell, the sums with them.
  const int row = Chance;
  int points = ScoreFor(g_play.game, row);
  Hover(CellPoint(0, row));
  EXPECT_EQ(g_play.game.SelectedRow, row);
  EXPECT_FALSE(g_play.game.preview_cleared);
  EXPECT_EQ(g_play.game.sheet.cells[0][row], EMPTY_CELL);
  {
    Art art;
    Image shown = CaptureWindow(window_);
    Image expected = shown;
    std::string text = CellText(points);
    int w = BigTextWidth(text.c_str()), x = ColumnCentreX(0) - w / 2;
    CopyPart(expected, art.sheet, x, CellTop(row), w, 20, x, CellTop(row));
    ExpectText(expected, art.big, art.big_mask, text, x, CellTop(row), Blue);
    EXPECT_EQ(Differences(shown, expected, x, CellTop(row), w, 20), 0);
    std::string total = std::to_string(points);
    int tx = ColumnCentreX(0) - BigTextWidth(total.c_str()) / 2;
    CopyPart(expected, art.sheet, 91, 478, 67, 20, 91, 478);
    ExpectText(expected, art.big, art.big_mask, total, tx, 478, Red);
    EXPECT_EQ(Differences(shown, expected, 91, 478, 67, 20), 0);
  }

  // The click enters it; the held dice go back and the next turn's first
  // roll comes by itself.
  Click(CellPoint(0, row));
  ASSERT_TRUE(PumpUntil([] { return Entries() == 1 && Waiting(); }));
  EXPECT_EQ(g_play.game.sheet.cells[0][row], points);
  EXPECT_EQ(g_play.game.RollCount, 1);
  EXPECT_TRUE(g_play.game.InProgress);
  for (const Die& d : g_play.game.dice) EXPECT_TRUE(d.in_cup);

  // The other twelve rows, one turn each; the thirteenth entry ends the game.
  for (int r = Einer; r < Chance; ++r) {
    SCOPED_TRACE(r);
    Enter(0, r);
  }
  EXPECT_FALSE(g_play.game.InProgress);
  EXPECT_EQ(g_play.game.RollCount, 0);
  EXPECT_EQ(Entries(), 13);
  for (int r = Einer; r <= Chance; ++r) EXPECT_NE(g_play.game.sheet.cells[0][r], EMPTY_CELL);
  ExpectSums(CaptureWindow(window_), 0);

  // The finished game counts for the name, in the statistics file too.
  Statistics kept;
  ASSERT_EQ(ReadStatistics(kept), StatsRead);
  ASSERT_EQ(kept.count, 1);
  EXPECT_STREQ(kept.names[0].name, g_play.game.PlayerName);
  EXPECT_EQ(kept.names[0].kinds[SingleColumnGame].games, 1u);
  EXPECT_EQ(kept.names[0].kinds[SingleColumnGame].last, ColumnTotal(g_play.game, 0));
  EXPECT_EQ(kept.names[0].kinds[MultiColumnGame].games, 0u);

  // The next press starts the second game in the second column.
  PressEnter();
  RollAndWait(1);
  EXPECT_EQ(g_play.game.CurrentColumn, 1);
  EXPECT_TRUE(g_play.game.InProgress);
  EXPECT_EQ(g_play.game.sheet.cells[0][Chance], points);
}

TEST_F(PlayThrough, ThreeColumnGameEndsAfterThirtyNineEntriesWithTheTotal) {
  Open(3);
  ASSERT_TRUE(g_play.game.MultiColumn);
  ASSERT_EQ(g_play.game.ColumnCount, 3);

  PressEnter();
  RollAndWait(1);
  // Each entry goes into the column under the mouse: the third column first.
  for (int col = 2; col >= 0; --col)
    for (int r = Einer; r <= Chance; ++r) {
      SCOPED_TRACE(testing::Message() << "column " << col << " row " << r);
      Enter(col, r);
      if (HasFatalFailure()) return;
      EXPECT_EQ(g_play.game.InProgress, !(col == 0 && r == Chance));
    }
  for (int col = 0; col < 3; ++col) EXPECT_EQ(g_play.game.FilledCount[col], 39);
  EXPECT_EQ(g_play.game.FilledCount[3], 0);
  EXPECT_FALSE(g_play.game.InProgress);
  EXPECT_TRUE(Waiting());

  // The total box with the sum of the three column totals.
  Art art;
  Image shown = CaptureWindow(window_);
  Image expected = shown;
  CopyPart(expected, art.total, 0, 0, 70, 22, TotalBoxPos.x, TotalBoxPos.y);
  std::string total = std::to_string(GameTotal(g_play.game));
  EXPECT_EQ(GameTotal(g_play.game), ColumnTotal(g_play.game, 0) + ColumnTotal(g_play.game, 1) +
                                   ColumnTotal(g_play.game, 2));
  CopyPart(expected, art.total, 0, 22, 67, 20, 370, 476);
  ExpectText(expected, art.big, art.big_mask, total, 370 + 33 - BigTextWidth(total.c_str()) / 2,
             476, Red);
  EXPECT_EQ(Differences(shown, expected, TotalBoxPos.x, TotalBoxPos.y, 67, 42), 0) << total;
  for (int col = 0; col < 3; ++col) ExpectSums(shown, col);
  const GameRecord& multi = g_program.stats.names[0].kinds[MultiColumnGame];
  EXPECT_EQ(multi.games, 1u);
  EXPECT_EQ(multi.best, GameTotal(g_play.game));
}

TEST_F(PlayThrough, AWholeGameAgainstTwoComputerPlayers) {
  Players who;
  DefaultPlayers(who);
  who.seat[1] = {StrongComputer, "Computer 1"};
  who.seat[2] = {EasyComputer, "Computer 2"};
  Open(1, 3, &who);
  ASSERT_EQ(g_play.game.PlayerCount, 3);
  ASSERT_EQ(g_program.table.count, StateLayout().count)
      << "the strategy's table from the resources";

  // The person starts the game and enters each turn into the first open
  // row; the computers take their turns on their own timer.
  PressEnter();
  int row = Einer;
  while (g_play.game.InProgress || g_play.game.FilledCount[0] == 0) {
    ASSERT_TRUE(PumpUntil([] {
      const GameState& gs = g_play.game;
      return !gs.InProgress || (gs.CurrentColumn == 0 && Waiting() && gs.RollCount == 1);
    }, 60000)) << "the computers' turns end";
    if (!g_play.game.InProgress) break;
    SCOPED_TRACE(row);
    POINT p = CellPoint(0, row);
    Hover(p);
    ASSERT_EQ(g_play.game.SelectedRow, row);
    Click(p);
    ASSERT_TRUE(PumpUntil([&] { return g_play.game.sheet.cells[0][row] != EMPTY_CELL; }));
    ++row;
  }
  ASSERT_EQ(row, Chance + 1);
  for (int col = 0; col < 3; ++col)
    for (int r = Einer; r <= Chance; ++r)
      EXPECT_NE(g_play.game.sheet.cells[col][r], EMPTY_CELL) << col << " " << r;

  // Each player's game counts under the name over the column.
  const char* const names[3] = {"Nelo", "Computer 1", "Computer 2"};
  Statistics kept;
  ASSERT_EQ(ReadStatistics(kept), StatsRead);
  ASSERT_EQ(kept.count, 3) << kept.names[0].name << ", " << kept.names[1].name;
  for (int col = 0; col < 3; ++col) {
    EXPECT_STREQ(kept.names[col].name, names[col]);
    EXPECT_EQ(kept.names[col].kinds[SingleColumnGame].last, ColumnTotal(g_play.game, col));
  }
}

TEST_F(PlayThrough, ADragEndsWhenAnotherWindowTakesTheCapture) {
  Open(1);
  RECT full;
  GetClipCursor(&full);
  PressEnter();
  RollAndWait(1);
  // The game puts the cursor onto the die: the drag goes on with the real
  // cursor, so that no move of it comes after a posted one.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, CupDieCentre(1));
  ASSERT_TRUE(PumpUntil([] { return g_play.mouse.dragging; }));
  POINT to = {420, 520};
  ClientToScreen(window_, &to);
  SetCursorPos(to.x, to.y);
  ASSERT_TRUE(PumpUntil([] { return g_play.mouse.mouse_x == 420 && g_play.mouse.mouse_y == 520; }));
  CURSORINFO cursor = {};
  cursor.cbSize = sizeof cursor;
  GetCursorInfo(&cursor);
  EXPECT_EQ(cursor.flags & CURSOR_SHOWING, 0u);

  // As when the menu is opened by the keyboard in the middle of the drag.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  SetCapture(other);
  EXPECT_FALSE(g_play.mouse.dragging);
  EXPECT_EQ(GetCapture(), other);
  RECT clip;
  GetClipCursor(&clip);
  EXPECT_EQ(clip.right - clip.left, full.right - full.left);
  EXPECT_EQ(clip.bottom - clip.top, full.bottom - full.top);
  GetCursorInfo(&cursor);
  EXPECT_NE(cursor.flags & CURSOR_SHOWING, 0u);
  ASSERT_FALSE(g_play.game.dice[0].in_cup);
  EXPECT_EQ(g_play.game.dice[0].x, 420);
  EXPECT_EQ(g_play.game.dice[0].y, 520);
  ReleaseCapture();
  DestroyWindow(other);
  ParkCursor();

  // The button's release that comes later changes nothing.
  Post(WM_LBUTTONUP, 0, {600, 400});
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_FALSE(g_play.game.dice[0].in_cup);
  EXPECT_EQ(g_play.game.dice[0].x, 420);
}

}  // namespace
