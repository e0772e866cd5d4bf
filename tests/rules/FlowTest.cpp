/*
 * Tests the turn flow behind the cup animations. Each flow call returns a FlowStep naming the
 * phase to animate next, and the window, played here by Animate, reports each phase's end until no
 * phase follows. Helpers press the roll button and enter the previewed value into a column's first
 * empty row. The tests cover three rolls per turn, refusals while animating or with the button
 * down, the next turn's automatic first roll, repeated five-of-a-kind awards, single- and
 * multi-column games, several players, new rounds during animations and changing the column and
 * player counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Dice.h"
#include "Flow.h"
#include "Random.h"
#include "Scoring.h"
#include "Sums.h"
#include "TestState.h"

namespace {

// What the window saw while it ran the animations the flow asked for.
struct Seen {
  std::vector<Phase> phases;
  bool game_over = false;
  bool awarded = false;
};

// Plays the window's part: runs each requested animation to its end.
Seen Animate(GameState& gs, FlowStep step) {
  Seen run;
  // The cap of 10 phases stops a flow that never returns NoPhase from looping forever.
  while (step.start != NoPhase && run.phases.size() < 10) {
    run.phases.push_back(step.start);
    EXPECT_EQ(Animating, CurrentFlowState(gs));
    EXPECT_EQ(step.start, gs.phase);
    // Reports the end of the phase just started; its step names the next phase.
    if (step.start == ClosingPhase)
      step = ClosingEnded(gs);
    else if (step.start == ShakingPhase)
      step = ShakingEnded(gs);
    else
      step = OpeningEnded(gs);
    run.game_over |= step.game_over;
    run.awarded |= step.awarded;
  }
  return run;
}

// The roll button pressed and released over it.
Seen PressRoll(GameState& gs) {
  // Both the press and the release over the button must be accepted before a roll is requested.
  EXPECT_TRUE(PressRollButton(gs));
  EXPECT_TRUE(ReleaseRollButton(gs));
  return Animate(gs, RequestRoll(gs));
}

int FirstEmptyRow(const GameState& gs, int col) {
  for (int row = Einer; row <= Chance; ++row)
    if (gs.sheet.cells[col][row] == EMPTY_CELL) return row;
  // 0 means no row is empty, which holds only while Einer is above 0.
  return 0;
}

// Hover over the first empty row of `col`, click, and run the animations.
Seen EnterInto(GameState& gs, int col) {
  int row = FirstEmptyRow(gs, col);
  SelectPreview(gs, col, row);
  int32_t shown = PreviewValue(gs, col, row);
  FlowStep step = EnterSelectedRow(gs);
  EXPECT_EQ(ClosingPhase, step.start);
  EXPECT_EQ(col, step.entry_column);
  EXPECT_EQ(row, step.entry_row);
  EXPECT_EQ(shown, step.entry_value);
  // The entry fills the cell at once, before any animation runs.
  EXPECT_EQ(shown, gs.sheet.cells[col][row]);
  return Animate(gs, step);
}

// A roll closes, shakes and opens the cup; a new game skips closing because the final entry
// already closed the cup; the final entry only closes.
const std::vector<Phase> FULL_ROLL = {ClosingPhase, ShakingPhase, OpeningPhase};
const std::vector<Phase> ROLL_WITHOUT_CLOSING = {ShakingPhase, OpeningPhase};
const std::vector<Phase> CLOSING_ONLY = {ClosingPhase};

bool ColumnEmpty(const GameState& gs, int col) {
  for (int row = Einer; row <= Chance; ++row)
    if (gs.sheet.cells[col][row] != EMPTY_CELL) return false;
  return true;
}

bool ColumnFull(const GameState& gs, int col) { return FirstEmptyRow(gs, col) == 0; }

}  // namespace

TEST(Flow, ThreeRollsPerTurn) {
  SeedRandom(99);
  GameState gs = FreshGame();
  EXPECT_EQ(Idle, CurrentFlowState(gs));
  EXPECT_FALSE(DiceMovable(gs));
  EXPECT_EQ(FULL_ROLL, PressRoll(gs).phases);
  EXPECT_EQ(Choosing, CurrentFlowState(gs));
  EXPECT_EQ(1, gs.RollCount);
  for (const Die& d : gs.dice) {
    EXPECT_GE(d.value, 1);
    EXPECT_LE(d.value, 6);
  }
  PressRoll(gs);
  PressRoll(gs);
  EXPECT_EQ(3, gs.RollCount);
  EXPECT_FALSE(PressRollButton(gs));
  EXPECT_FALSE(ReleaseRollButton(gs));
  // After three rolls the button and the request are refused and the count stays at 3.
  EXPECT_EQ(NoPhase, RequestRoll(gs).start);
  EXPECT_EQ(3, gs.RollCount);
}

TEST(Flow, RollButtonRefusedDuringAnimationAndWhileDown) {
  GameState gs = FreshGame();
  EXPECT_TRUE(PressRollButton(gs));
  // A second press while the button is down is refused.
  EXPECT_FALSE(PressRollButton(gs));
  EXPECT_TRUE(ReleaseRollButton(gs));
  FlowStep step = RequestRoll(gs);
  EXPECT_EQ(ClosingPhase, step.start);
  EXPECT_FALSE(PressRollButton(gs));
  EXPECT_EQ(NoPhase, RequestRoll(gs).start);
  // Reporting the end of a phase that is not running starts nothing and leaves the phase
  // unchanged.
  EXPECT_EQ(NoPhase, OpeningEnded(gs).start);  // not the phase that runs
  EXPECT_EQ(ClosingPhase, gs.phase);
  Animate(gs, step);
  EXPECT_EQ(1, gs.RollCount);
}

TEST(Flow, AfterAnEntryTheNextTurnRollsByItself) {
  SeedRandom(5);
  GameState gs = FreshGame();
  PressRoll(gs);
  TakeOutOfCup(gs, 2, 420, 520);
  TakeOutOfCup(gs, 5, 600, 500);
  SelectPreview(gs, 0, Chance);
  FlowStep step = EnterSelectedRow(gs);
  EXPECT_EQ(ClosingPhase, step.start);
  // The returned dice are a bit mask from die 1 at bit 0: dice 2 and 5 give bits 1 and 4, 0x12.
  EXPECT_EQ(0x12, step.returned_dice);
  for (const Die& d : gs.dice) EXPECT_EQ(1, d.in_cup);
  EXPECT_EQ(0, gs.SelectedRow);
  // The turn's count restarts at 0 and the closing already belongs to the next turn's first roll.
  EXPECT_EQ(0, gs.RollCount);

  // No preview while the next turn's first roll runs.
  EXPECT_FALSE(PreviewAllowed(gs));
  SelectPreview(gs, 0, Einer);
  EXPECT_EQ(0, gs.SelectedRow);
  EXPECT_FALSE(DiceMovable(gs));
  step = ClosingEnded(gs);
  EXPECT_EQ(ShakingPhase, step.start);
  EXPECT_EQ(1, gs.RollCount);
  step = ShakingEnded(gs);
  EXPECT_FALSE(PreviewAllowed(gs));
  // Previews stay refused until the opening ends, which also marks the preview cleared.
  EXPECT_EQ(NoPhase, OpeningEnded(gs).start);
  EXPECT_TRUE(PreviewAllowed(gs));
  EXPECT_TRUE(gs.preview_cleared);
  EXPECT_TRUE(DiceMovable(gs));

  SetDice(gs, {3, 5, 3, 5, 3});
  EXPECT_EQ(30, ScoreFor(gs, FullHouse));
}

TEST(Flow, PreviewDuringARollInTheMiddleOfATurn) {
  GameState gs = FreshGame();
  PressRoll(gs);
  RequestRoll(gs);
  // In the middle of a turn, previews are allowed during the roll's animation, while entries are
  // refused.
  EXPECT_TRUE(PreviewAllowed(gs));
  SelectPreview(gs, 0, Sechser);
  EXPECT_EQ(Sechser, gs.SelectedRow);
  EXPECT_FALSE(gs.preview_cleared);
  ClearPreview(gs);
  EXPECT_TRUE(gs.preview_cleared);
  // Clearing the preview keeps the selected row.
  EXPECT_EQ(Sechser, gs.SelectedRow);
  EXPECT_EQ(NoPhase, EnterSelectedRow(gs).start);  // no entry while animating
}

TEST(Flow, RollWithAllDiceHeldKeepsValuesAndCounts) {
  GameState gs = FreshGame();
  PressRoll(gs);
  int before[DiceCount];
  for (int i = 0; i < DiceCount; ++i) {
    before[i] = gs.dice[i].value;
    TakeOutOfCup(gs, i + 1, 420 + 40 * i, 520);
  }
  // With all dice held the roll still runs every phase and counts, and no value changes.
  EXPECT_EQ(FULL_ROLL, PressRoll(gs).phases);
  EXPECT_EQ(2, gs.RollCount);
  for (int i = 0; i < DiceCount; ++i) EXPECT_EQ(before[i], gs.dice[i].value);
}

TEST(Flow, RepeatFiveOfAKindAwardedAtTheEndOfEachRoll) {
  GameState gs = FreshGame();
  PressRoll(gs);
  // Marks five of a kind as already scored 50 in column 0.
  gs.sheet.cells[0][FuenferPasch] = 50;
  ++gs.FilledCount[0];
  SetDice(gs, {6, 6, 6, 6, 6});
  for (int die = 1; die <= DiceCount; ++die) TakeOutOfCup(gs, die, 400 + 50 * die, 500);
  Seen run = PressRoll(gs);
  EXPECT_TRUE(run.awarded);
  EXPECT_EQ(FuenferPasch, gs.SelectedRow);
  // Each later five-of-a-kind roll adds 100 and selects that row: 50, then 150, then 250.
  EXPECT_EQ(150, gs.sheet.cells[0][FuenferPasch]);
  EXPECT_TRUE(PressRoll(gs).awarded);
  EXPECT_EQ(250, gs.sheet.cells[0][FuenferPasch]);

  EXPECT_EQ(NoPhase, EnterSelectedRow(gs).start);  // the selected cell is filled
  SelectPreview(gs, 0, Sechser);
  EXPECT_EQ(0, PreviewValue(gs, 0, Sechser));
  EXPECT_EQ(250, PreviewValue(gs, 0, FuenferPasch));
  FlowStep step = EnterSelectedRow(gs);
  EXPECT_EQ(0, step.entry_value);
  // All five dice return to the cup, 0x1F.
  EXPECT_EQ(0x1F, step.returned_dice);
}

TEST(Flow, OnePlayerPlaysFourColumnsThenStartsOnAClearedSheet) {
  SeedRandom(1234);
  GameState gs = FreshGame();
  PressRoll(gs);
  // Five games so the column wraps from the last back to the first.
  for (int game = 0; game < 5; ++game) {
    int col = game % SheetColumns;
    ASSERT_EQ(col, gs.CurrentColumn);
    for (int entry = 1; entry <= RowCount; ++entry) {
      Seen run = EnterInto(gs, col);
      if (entry < RowCount) {
        ASSERT_EQ(FULL_ROLL, run.phases) << "game " << game << " entry " << entry;
        ASSERT_EQ(1, gs.RollCount);
      } else {
        EXPECT_EQ(CLOSING_ONLY, run.phases);
        EXPECT_TRUE(run.game_over);
      }
    }
    EXPECT_EQ(GameOver, CurrentFlowState(gs));
    EXPECT_FALSE(gs.InProgress);
    EXPECT_EQ(13, gs.FilledCount[col]);
    EXPECT_TRUE(ColumnFull(gs, col));

    EXPECT_TRUE(PressRollButton(gs));
    ReleaseRollButton(gs);
    FlowStep step = RequestRoll(gs);
    EXPECT_TRUE(step.new_game);
    // Only a new game after column 3 clears the sheet.
    EXPECT_EQ(col == 3, step.sheet_cleared);
    EXPECT_EQ(ROLL_WITHOUT_CLOSING, Animate(gs, step).phases);
    EXPECT_EQ(1, gs.RollCount);
    int next = (col + 1) % SheetColumns;
    EXPECT_EQ(next, gs.CurrentColumn);
    EXPECT_EQ(0, gs.FilledCount[next]);
    EXPECT_TRUE(ColumnEmpty(gs, next));
    // The next != 0 condition makes these loops act as one branch each: earlier columns stay full,
    // or after the wrap every column is empty.
    for (int earlier = 0; earlier <= col && next != 0; ++earlier)
      EXPECT_TRUE(ColumnFull(gs, earlier)) << "column " << earlier;
    for (int c = 0; c < SheetColumns && next == 0; ++c)
      EXPECT_TRUE(ColumnEmpty(gs, c)) << "column " << c;
  }
}

TEST(Flow, SeveralPlayersTakeTurnsOneColumnEach) {
  SeedRandom(77);
  GameState gs = FreshGame();
  gs.PlayerCount = 3;
  // Several players each take one column, so the column count does not switch on multi-column
  // play.
  SetColumnCount(gs, 3);  // several players are never combined with several columns
  EXPECT_FALSE(gs.MultiColumn);
  PressRoll(gs);
  for (int entry = 0; entry < 3 * RowCount; ++entry) {
    int player = entry % 3;
    ASSERT_EQ(player, gs.CurrentColumn);
    Seen run = EnterInto(gs, player);
    ASSERT_EQ((player + 1) % 3, gs.CurrentColumn);
    // Only the 39th entry, the last row of the last player, ends the game.
    ASSERT_EQ(entry == 3 * RowCount - 1, run.game_over) << "entry " << entry;
  }
  EXPECT_EQ(GameOver, CurrentFlowState(gs));
  for (int col = 0; col < 3; ++col) EXPECT_TRUE(ColumnFull(gs, col));
  EXPECT_TRUE(ColumnEmpty(gs, 3));

  PressRollButton(gs);
  ReleaseRollButton(gs);
  FlowStep step = RequestRoll(gs);
  EXPECT_TRUE(step.sheet_cleared);
  Animate(gs, step);
  EXPECT_EQ(0, gs.CurrentColumn);
  for (int col = 0; col < 3; ++col) {
    EXPECT_TRUE(ColumnEmpty(gs, col));
    EXPECT_EQ(0, gs.FilledCount[col]);
  }
  EXPECT_EQ(Choosing, CurrentFlowState(gs));
}

TEST(Flow, MultiColumnGameEndsAfterAllPlayedColumnsAreFull) {
  SeedRandom(4242);
  GameState gs = FreshGame();
  EXPECT_TRUE(ChangeColumnCount(gs, 3));
  EXPECT_TRUE(gs.MultiColumn);
  PressRoll(gs);

  // The last hover decides the column of the entry.
  SelectPreview(gs, 0, Einer);
  // Column 3 is not played, so hovering it leaves the current column as it was.
  SelectPreview(gs, 3, Zweier);  // not a played column
  EXPECT_EQ(0, gs.CurrentColumn);
  SelectPreview(gs, 2, Einer);
  EXPECT_EQ(2, gs.CurrentColumn);
  FlowStep step = EnterSelectedRow(gs);
  EXPECT_EQ(2, step.entry_column);
  EXPECT_EQ(EMPTY_CELL, gs.sheet.cells[0][Einer]);
  Animate(gs, step);

  for (int entry = 1; entry < 3 * RowCount; ++entry) {
    // Fills column 0, then 1, then 2.
    int col = FirstEmptyRow(gs, 0) ? 0 : FirstEmptyRow(gs, 1) ? 1 : 2;
    Seen run = EnterInto(gs, col);
    ASSERT_EQ(entry == 3 * RowCount - 1, run.game_over) << "entry " << entry;
  }
  EXPECT_EQ(GameOver, CurrentFlowState(gs));
  for (int col = 0; col < 3; ++col) {
    EXPECT_TRUE(ColumnFull(gs, col));
    EXPECT_EQ(39, gs.FilledCount[col]);
  }
  EXPECT_EQ(0, gs.FilledCount[3]);
  // The game total is the sum of the played columns' totals.
  EXPECT_EQ(ColumnTotal(gs, 0) + ColumnTotal(gs, 1) + ColumnTotal(gs, 2), GameTotal(gs));

  PressRollButton(gs);
  ReleaseRollButton(gs);
  step = RequestRoll(gs);
  EXPECT_TRUE(step.sheet_cleared);
  Animate(gs, step);
  for (int col = 0; col < 3; ++col) {
    EXPECT_TRUE(ColumnEmpty(gs, col));
    EXPECT_EQ(0, gs.FilledCount[col]);
  }
}

TEST(Flow, NewRoundInTheMiddleOfAGame) {
  SeedRandom(3);
  GameState gs = FreshGame();
  PressRoll(gs);
  EnterInto(gs, 0);
  EnterInto(gs, 0);
  SelectPreview(gs, 0, Chance);
  // NewRound clears the column, roll count and selection; entries and previews are refused until
  // the next roll.
  NewRound(gs);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
  EXPECT_TRUE(ColumnEmpty(gs, 0));
  EXPECT_EQ(0, gs.FilledCount[0]);
  EXPECT_EQ(0, gs.RollCount);
  EXPECT_EQ(0, gs.SelectedRow);
  EXPECT_EQ(NoPhase, EnterSelectedRow(gs).start);
  SelectPreview(gs, 0, Chance);
  EXPECT_EQ(0, gs.SelectedRow);
  EXPECT_FALSE(DiceMovable(gs));

  EXPECT_EQ(FULL_ROLL, PressRoll(gs).phases);
  EXPECT_EQ(1, gs.RollCount);
  EXPECT_EQ(Choosing, CurrentFlowState(gs));
}

TEST(Flow, NewRoundWhileTheCupMovesBreaksTheAnimationOff) {
  GameState gs = FreshGame();
  PressRoll(gs);

  FlowStep step = EnterSelectedRow(gs);  // nothing previewed yet
  EXPECT_EQ(NoPhase, step.start);
  SelectPreview(gs, 0, Chance);
  EXPECT_EQ(ClosingPhase, EnterSelectedRow(gs).start);
  NewRound(gs);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
  // The end of the broken-off closing starts no roll.
  EXPECT_EQ(NoPhase, ClosingEnded(gs).start);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
  EXPECT_EQ(0, gs.RollCount);

  EXPECT_EQ(ClosingPhase, RequestRoll(gs).start);
  EXPECT_EQ(ShakingPhase, ClosingEnded(gs).start);
  std::vector<int> before = {gs.dice[0].value, gs.dice[1].value};
  NewRound(gs);
  EXPECT_EQ(NoPhase, ShakingEnded(gs).start);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
  // A new round during shaking leaves the dice values as they were.
  EXPECT_EQ(before, (std::vector<int>{gs.dice[0].value, gs.dice[1].value}));
  EXPECT_EQ(0, gs.RollCount);
  EXPECT_TRUE(ColumnEmpty(gs, 0));

  PressRoll(gs);
  EXPECT_EQ(1, gs.RollCount);
}

TEST(Flow, ChangingTheColumnCount) {
  GameState gs = FreshGame();
  PressRoll(gs);
  EnterInto(gs, 0);
  // The current count is refused, as are 0 and 5 outside the range.
  EXPECT_FALSE(ChangeColumnCount(gs, 1));
  EXPECT_EQ(Choosing, CurrentFlowState(gs));
  EXPECT_EQ(1, gs.FilledCount[0]);
  EXPECT_FALSE(ChangeColumnCount(gs, 0));
  EXPECT_FALSE(ChangeColumnCount(gs, 5));
  EXPECT_EQ(1, gs.ColumnCount);

  // A new valid count is accepted mid-game and starts over.
  EXPECT_TRUE(ChangeColumnCount(gs, 4));
  EXPECT_TRUE(gs.MultiColumn);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
  EXPECT_EQ(0, gs.FilledCount[0]);
  EXPECT_TRUE(ColumnEmpty(gs, 0));
  EXPECT_TRUE(ChangeColumnCount(gs, 1));
  EXPECT_FALSE(gs.MultiColumn);
}

TEST(Flow, ColumnCountWithSeveralPlayersKeepsTheGame) {
  GameState gs = FreshGame();
  EXPECT_TRUE(ChangePlayerCount(gs, 2));
  PressRoll(gs);
  EnterInto(gs, 0);
  // With several players the new count is stored but reported as not taken, and the game goes on.
  EXPECT_FALSE(ChangeColumnCount(gs, 3));
  EXPECT_EQ(3, gs.ColumnCount);
  EXPECT_FALSE(gs.MultiColumn);
  EXPECT_TRUE(gs.InProgress);
  EXPECT_EQ(1, gs.FilledCount[0]);

  // Back to one player, the kept count is played.
  EXPECT_TRUE(ChangePlayerCount(gs, 1));
  // Back to one player the stored count of 3 turns multi-column play on and resets the game.
  EXPECT_TRUE(gs.MultiColumn);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
}

TEST(Flow, ChangingThePlayerCount) {
  GameState gs = FreshGame();
  SetColumnCount(gs, 2);
  // The current count is refused, as are 0 and 5 outside the range.
  EXPECT_FALSE(ChangePlayerCount(gs, 1));
  EXPECT_FALSE(ChangePlayerCount(gs, 0));
  EXPECT_FALSE(ChangePlayerCount(gs, 5));
  EXPECT_TRUE(gs.MultiColumn);
  PressRoll(gs);
  EXPECT_TRUE(ChangePlayerCount(gs, 3));
  EXPECT_EQ(3, gs.PlayerCount);
  EXPECT_FALSE(gs.MultiColumn);
  EXPECT_EQ(Idle, CurrentFlowState(gs));
}

TEST(Flow, TotalShowsAfterAMultiColumnGame) {
  GameState gs = FreshGame();
  EXPECT_TRUE(ChangeColumnCount(gs, 2));
  EXPECT_FALSE(ShowsGameTotal(gs));
  // The counts are set directly, without filling cells.
  gs.FilledCount[0] = gs.FilledCount[1] = 2 * RowCount;
  EXPECT_TRUE(ShowsGameTotal(gs));
  gs.InProgress = true;
  // The total shows only once no game is in progress.
  EXPECT_FALSE(ShowsGameTotal(gs));
}
