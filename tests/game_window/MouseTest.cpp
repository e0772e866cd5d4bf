// Mouse play: previews and entries on the sheet, the roll button, and dice
// dragged or moved by right clicks.
#include "Animation.h"
#include "Commands.h"
#include "GlyphText.h"
#include "Layout.h"
#include "Mouse.h"
#include "SheetText.h"
#include "Turns.h"
#include "View.h"
#include "Window.h"
#include "WindowFixture.h"

namespace {

class MousePlay : public GameWindow {
 protected:
  // Centre of die n (1..5) in the cup.
  static POINT CupDie(int n) {
    Place p = CupDieTopLeft(n);
    return {p.x + 30, p.y + 35};
  }
  void Down(int x, int y) { Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Up(int x, int y) { Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void RightClick(int x, int y) { Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y)); }
  void Drag(int n, int x, int y) {
    POINT from = g_play.game.dice[n - 1].in_cup ? CupDie(n)
                                           : POINT{g_play.game.dice[n - 1].x, g_play.game.dice[n - 1].y};
    Down(from.x, from.y);
    MoveMouse(x, y);
    Up(x, y);
  }
  void SetDice(std::initializer_list<int> values) {
    int i = 0;
    for (int v : values) g_play.game.dice[i++].value = v;
  }
  const Die& DieNo(int n) { return g_play.game.dice[n - 1]; }
};

TEST_F(MousePlay, HoverPreviewsPointsAndSumsAndAClickEntersThem) {
  Roll();
  SetDice({3, 3, 3, 5, 5});  // a full house on the first roll: 30
  Art art;
  Image expected = ExpectedScreen(art, 8);
  ExpectBigText(expected, art, "30", 124 - 12, CellTop(FullHouse), 116);
  const struct {
    int y;
    const char* text;
  } lower[] = {{434, "30"}, {456, "0"}, {478, "30"}};
  for (const auto& s : lower)
    ExpectBigText(expected, art, s.text, 124 - BigTextWidth(s.text) / 2, s.y, 58);

  MoveMouse(124, 330);
  EXPECT_EQ(g_play.game.SelectedRow, FullHouse);
  EXPECT_FALSE(g_play.game.preview_cleared);
  EXPECT_REGION(CaptureWindow(window_), expected, 0, 0, 370, 500);

  // Into the sum rows: the preview goes, the selected row stays.
  MoveMouse(124, 250);
  EXPECT_TRUE(g_play.game.preview_cleared);
  EXPECT_EQ(g_play.game.SelectedRow, FullHouse);
  Image cleared = ExpectedScreen(art, 8);
  const struct {
    int y;
    const char* text;
  } plain[] = {{215, "0"}, {237, "X"}, {259, "0"}, {434, "0"}, {456, "0"}, {478, "0"}};
  for (const auto& s : plain)
    ExpectBigText(cleared, art, s.text, 124 - BigTextWidth(s.text) / 2, s.y, 58);
  EXPECT_REGION(CaptureWindow(window_), cleared, 0, 0, 370, 500);

  // A click there still enters the selected row; the next turn rolls by itself.
  LeftClick(124, 250);
  EXPECT_EQ(g_play.game.sheet.cells[0][FullHouse], 30);
  EXPECT_EQ(g_play.game.FilledCount[0], 1);
  EXPECT_EQ(g_play.game.SelectedRow, 0);
  EXPECT_TRUE(g_play.anim.closing);
  TicksWhile(g_play.anim.closing);
  TicksWhile(g_play.anim.shaking);
  TicksWhile(g_play.anim.opening);
  EXPECT_EQ(g_play.game.RollCount, 1);

  // No preview since the entry: a click on the sheet enters nothing.
  LeftClick(124, 250);
  EXPECT_EQ(g_play.game.FilledCount[0], 1);
}

TEST_F(MousePlay, MovingBetweenUpperAndLowerRowsRestoresTheLastCell) {
  Roll();
  SetDice({6, 6, 1, 2, 3});
  MoveMouse(124, 200);  // Sechser: 12
  EXPECT_EQ(g_play.game.SelectedRow, Sechser);
  MoveMouse(124, 290);  // 3er Pasch: nothing
  EXPECT_EQ(g_play.game.SelectedRow, DreierPasch);
  Art art;
  Image expected = ExpectedScreen(art, 8);
  ExpectBigText(expected, art, "X", 124 - 6, CellTop(DreierPasch), 116);
  const struct {
    int y;
    const char* text;
  } sums[] = {{215, "0"}, {237, "X"}, {259, "0"}, {434, "0"}, {456, "0"}, {478, "0"}};
  for (const auto& s : sums)
    ExpectBigText(expected, art, s.text, 124 - BigTextWidth(s.text) / 2, s.y, 58);
  EXPECT_REGION(CaptureWindow(window_), expected, 0, 0, 370, 500);
}

TEST_F(MousePlay, DraggedDieStaysHeldThroughTheNextRoll) {
  Roll();
  POINT cup = CupDie(1);
  Down(cup.x, cup.y);
  EXPECT_TRUE(g_play.mouse.dragging);
  EXPECT_EQ(g_play.mouse.dragged, 1);
  EXPECT_FALSE(DieNo(1).in_cup);
  MoveMouse(420, 520);
  Up(420, 520);
  EXPECT_FALSE(g_play.mouse.dragging);
  EXPECT_EQ(g_play.mouse.dragged, 0);
  ASSERT_FALSE(DieNo(1).in_cup);
  EXPECT_EQ(DieNo(1).x, 420);
  EXPECT_EQ(DieNo(1).y, 520);

  int value = DieNo(1).value;
  Roll();
  EXPECT_EQ(DieNo(1).value, value);
  EXPECT_FALSE(DieNo(1).in_cup);
  EXPECT_EQ(g_play.game.RollCount, 2);
}

TEST_F(MousePlay, DiceDroppedIntoTheCupOrOntoAnotherGoBack) {
  Roll();
  POINT cup = CupDie(3);
  LeftClick(cup.x, cup.y);  // taken out and dropped where it lay: inside the cup area
  EXPECT_TRUE(DieNo(3).in_cup);

  Drag(1, 420, 520);
  ASSERT_FALSE(DieNo(1).in_cup);
  Drag(2, 440, 530);  // onto die 1
  EXPECT_TRUE(DieNo(2).in_cup);
  EXPECT_FALSE(DieNo(1).in_cup);
  Drag(1, 600, 400);  // back over the mat
  EXPECT_TRUE(DieNo(1).in_cup);
}

TEST_F(MousePlay, RightClicksMoveDiceHomeAndBack) {
  Roll();
  for (int n = 1; n <= 5; ++n) {
    POINT cup = CupDie(n);
    RightClick(cup.x, cup.y);
    ASSERT_FALSE(DieNo(n).in_cup) << n;
    EXPECT_EQ(DieNo(n).x, DieHomePlace[n - 1].x);
    EXPECT_EQ(DieNo(n).y, DieHomePlace[n - 1].y);
  }
  for (int n = 1; n <= 5; ++n) {
    RightClick(DieNo(n).x, DieNo(n).y);
    EXPECT_TRUE(DieNo(n).in_cup) << n;
  }

  // Die 1's home is taken by die 2: it goes to the first free place.
  Drag(2, 480, 500);
  ASSERT_FALSE(DieNo(2).in_cup);
  POINT cup = CupDie(1);
  RightClick(cup.x, cup.y);
  EXPECT_EQ(DieNo(1).x, 580);
  EXPECT_EQ(DieNo(1).y, 500);
}

TEST_F(MousePlay, RollButtonRollsOnlyWhenReleasedOverIt) {
  LeftClick(450, 70);
  EXPECT_TRUE(g_play.anim.closing);
  TicksWhile(g_play.anim.closing);
  TicksWhile(g_play.anim.shaking);
  TicksWhile(g_play.anim.opening);

  Down(450, 70);
  EXPECT_TRUE(g_play.game.button_pressed);
  Up(600, 200);
  EXPECT_FALSE(g_play.game.button_pressed);
  EXPECT_FALSE(CupPhaseRunning());
  EXPECT_EQ(g_play.game.RollCount, 1);

  // Two more rolls, then the button no longer goes down.
  Roll();
  Roll();
  Down(450, 70);
  EXPECT_FALSE(g_play.game.button_pressed);
  Up(450, 70);
  EXPECT_EQ(g_play.game.RollCount, 3);
  EXPECT_FALSE(CupPhaseRunning());
}

TEST_F(MousePlay, MultiColumnHoverChoosesTheColumn) {
  ASSERT_TRUE(ChangeColumnCount(g_play.game, 3));
  StartNewRound();
  ASSERT_TRUE(g_play.game.MultiColumn);
  Roll();
  MoveMouse(261, 176);  // row 5 of the third column
  EXPECT_EQ(g_play.game.CurrentColumn, 2);
  EXPECT_EQ(g_play.game.SelectedRow, Fuenfer);
  LeftClick(261, 176);
  EXPECT_NE(g_play.game.sheet.cells[2][Fuenfer], EMPTY_CELL);
  EXPECT_EQ(g_play.game.sheet.cells[0][Fuenfer], EMPTY_CELL);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(g_play.game.FilledCount[col], 1);
}

// Display faults a player met: each case shows what the sheet must show.
TEST_F(MousePlay, AnAwardTakesThePreviewOffTheCellPreviewedBefore) {
  Roll();
  g_play.game.sheet.cells[0][FuenferPasch] = 50;
  SetDice({4, 4, 4, 4, 4});
  for (int n = 1; n <= 5; ++n) RightClick(CupDie(n).x, CupDie(n).y);
  MoveMouse(124, CellTop(Vierer) + 5);  // preview of 20 in Vierer
  ASSERT_EQ(g_play.game.SelectedRow, Vierer);
  Roll();  // by Enter, the mouse resting on the row
  ASSERT_EQ(g_play.game.sheet.cells[0][FuenferPasch], 150);
  EXPECT_EQ(g_play.game.SelectedRow, FuenferPasch);
  Art art;
  Image expected = ExpectedScreen(art, 8);
  EXPECT_REGION(CaptureWindow(window_), expected, CellLeft(0), CellTop(Vierer), CellBoxWidth,
                CellBoxHeight);
}

TEST_F(MousePlay, AnEntryOverAWiderPreviewLeavesNoOldDigits) {
  Roll();
  SetDice({6, 6, 6, 6, 5});  // Chance 29
  MoveMouse(124, CellTop(Chance) + 5);
  SetDice({1, 1, 1, 1, 1});  // the click enters 5 into the cell that shows 29
  LeftClick(124, CellTop(Chance) + 5);
  ASSERT_EQ(g_play.game.sheet.cells[0][Chance], 5);
  Art art;
  Image expected = ExpectedScreen(art, 8);
  ExpectBigText(expected, art, "5", 124 - BigTextWidth("5") / 2, CellTop(Chance), 116);
  EXPECT_REGION(CaptureWindow(window_), expected, CellLeft(0), CellTop(Chance), CellBoxWidth,
                CellBoxHeight);
}

TEST_F(MousePlay, NoRollStartsWhileADieIsDragged) {
  Roll();
  Send(WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(g_play.game.button_pressed);
  POINT cup = CupDie(1);
  Down(cup.x, cup.y);
  ASSERT_TRUE(g_play.mouse.dragging);
  Send(WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_FALSE(g_play.game.button_pressed);
  EXPECT_FALSE(CupPhaseRunning());
  EXPECT_EQ(g_play.game.RollCount, 1);
  Up(420, 520);
  EXPECT_FALSE(DieNo(1).in_cup);
}

TEST_F(MousePlay, ADragEndsWithTheWindow) {
  RECT before;
  GetClipCursor(&before);
  Roll();
  POINT cup = CupDie(2);
  Down(cup.x, cup.y);
  ASSERT_TRUE(g_play.mouse.dragging);
  DestroyWindow(window_);
  Pump(20);
  RECT after;
  GetClipCursor(&after);
  EXPECT_TRUE(EqualRect(&before, &after));
  // The display count is back where it was: shown.
  EXPECT_EQ(ShowCursor(TRUE), 1);
  ShowCursor(FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
