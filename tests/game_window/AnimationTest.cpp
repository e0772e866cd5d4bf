// The cup phases driven tick by tick: their lengths, the dice during the
// shaking, the picture they leave, and a new round in the middle of a roll.
#include <vector>

#include "Animation.h"
#include "Commands.h"
#include "Layout.h"
#include "Turns.h"
#include "View.h"
#include "Window.h"
#include "WindowFixture.h"

namespace {

std::vector<int> DiceValues() {
  std::vector<int> v;
  for (const Die& d : g_play.game.dice) v.push_back(d.value);
  return v;
}

TEST_F(GameWindow, CupPhasesTakeTheirTicksAndTheDiceChangeOnlyAtTheEnd) {
  // The first roll: the cup is down already, so the closing takes one tick
  // and the same tick makes the first shaking step.
  PressEnter();
  ASSERT_TRUE(g_play.anim.closing);
  EXPECT_NE(g_program.window.anim_timer, 0u);
  g_play.anim.in_tick = true;  // a tick inside a tick does nothing
  Tick();
  EXPECT_TRUE(g_play.anim.closing);
  g_play.anim.in_tick = false;
  EXPECT_EQ(TicksWhile(g_play.anim.closing), 1);
  ASSERT_TRUE(g_play.anim.shaking);
  EXPECT_GT(g_play.anim.shake_frame, 0);

  const std::vector<int> before = DiceValues();
  int shaking = 1;
  while (g_play.anim.shaking && shaking < 100) {
    EXPECT_EQ(DiceValues(), before);
    EXPECT_GE(g_play.anim.shake_frame, 0);
    EXPECT_LE(g_play.anim.shake_frame, 8);
    Tick();
    ++shaking;
  }
  EXPECT_GE(shaking, 10);
  EXPECT_LE(shaking, 30);
  ASSERT_TRUE(g_play.anim.opening);
  EXPECT_EQ(TicksWhile(g_play.anim.opening), 9);
  EXPECT_EQ(g_play.anim.cup_frame, 8);
  EXPECT_EQ(g_play.game.RollCount, 1);
  for (int v : DiceValues()) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
  }

  // A roll from the lifted cup: the closing runs frames 7 down to 0.
  const std::vector<int> first = DiceValues();
  PressEnter();
  std::vector<int> frames;
  while (g_play.anim.closing && frames.size() < 100) {
    Tick();
    frames.push_back(g_play.anim.cup_frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
  while (g_play.anim.shaking) {
    EXPECT_EQ(DiceValues(), first);
    Tick();
  }
  TicksWhile(g_play.anim.opening);
  EXPECT_EQ(g_play.game.RollCount, 2);
  EXPECT_FALSE(CupPhaseRunning());
}

TEST_F(GameWindow, OpeningLeavesMatDiceAndLiftedCupOnScreen) {
  Roll();
  Art art;
  // The tray snapshot (panel and button), then mat, dice and cup over it.
  Image expected = ExpectedScreen(art, 0);
  CopyPart(expected, art.panel, 100, 66, 240, 400, 470, 66);
  MaskedPart(expected, art.button, art.button_mask, 0, 0, 0, 120, 34, 396, 57);
  MaskedPart(expected, art.mat, art.mat_mask, 0, 0, 0, 240, 210, 470, 261);
  for (int n = 1; n <= 5; ++n) {
    Place p = CupDieTopLeft(n);
    MaskedPart(expected, art.dice, art.dice_mask, (g_play.game.dice[n - 1].value - 1) * 60, 0, 0, 60,
               70, p.x, p.y);
  }
  MaskedPart(expected, art.cup, art.cup_mask, 8 * 200, 0, 0, 200, 380, 490, 66);
  Image shown = CaptureWindow(window_);
  EXPECT_REGION(shown, expected, 470, 66, 240, 400);
}

TEST_F(GameWindow, NewRoundDuringTheShakingRollsAndAwardsNothing) {
  Roll();
  // Die 1 held at (420, 520), then a second roll abandoned while it shakes.
  POINT cup = {CupDieTopLeft(1).x + 30, CupDieTopLeft(1).y + 35};
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cup.x, cup.y));
  MoveMouse(420, 520);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(420, 520));
  ASSERT_FALSE(g_play.game.dice[0].in_cup);
  const std::vector<int> before = DiceValues();
  PressEnter();
  TicksWhile(g_play.anim.closing);
  Tick();
  ASSERT_TRUE(g_play.anim.shaking);
  StartNewRound();
  EXPECT_EQ(g_play.anim.cup_frame, 0);
  TicksWhile(g_play.anim.shaking);
  TicksWhile(g_play.anim.opening);
  EXPECT_FALSE(CupPhaseRunning());
  EXPECT_EQ(DiceValues(), before);
  EXPECT_EQ(g_play.game.RollCount, 0);
  EXPECT_FALSE(g_play.game.InProgress);
  EXPECT_EQ(g_play.game.phase, NoPhase);
  EXPECT_TRUE(g_play.game.dice[0].in_cup);

  // The last picture of the shaking shows the reset table: no held die.
  Art art;
  Image expected = ExpectedScreen(art, 0);
  EXPECT_REGION(CaptureWindow(window_), expected, 435, 485, 20, 36);

  // The next press starts a game as from the start screen.
  PressEnter();
  EXPECT_TRUE(g_play.anim.closing);
  EXPECT_TRUE(g_play.game.InProgress);
}

TEST_F(GameWindow, NewRoundDuringTheOpeningClosesTheCup) {
  PressEnter();
  TicksWhile(g_play.anim.closing);
  TicksWhile(g_play.anim.shaking);
  Tick();
  ASSERT_TRUE(g_play.anim.opening);
  StartNewRound();
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_FALSE(CupPhaseRunning());
  EXPECT_EQ(g_play.anim.cup_frame, 0);
  Art art;
  EXPECT_REGION(CaptureWindow(window_), ExpectedScreen(art, 0), CupPicture.left, CupPicture.top,
                240, 400);
}

}  // namespace
