/*
 * Runs a turn as steps on GameState: the roll button, the closing, shaking and opening phases of
 * the cup, the row preview and the score entry. A roll goes through RequestRoll, ClosingEnded,
 * ShakingEnded and OpeningEnded. Each step acts only when gs.phase matches and returns a FlowStep
 * saying what changed. A game that is complete skips the closing. EnterSelectedRow closes the cup
 * again, and ClosingEnded then either starts the next turn's first roll or ends the game.
 */
#include "Flow.h"

#include "Dice.h"
#include "Scoring.h"

namespace {

FlowStep NoStep() {
  // Value-initialised, so every flag is false and every field is zero.
  FlowStep step = FlowStep();
  step.start = NoPhase;
  return step;
}

FlowStep StartPhase(GameState& gs, FlowStep step, Phase phase) {
  gs.phase = phase;
  step.start = phase;
  return step;
}

FlowStep StartRolling(GameState& gs, FlowStep step) {
  // RollCount counts the rolls started this turn. Requests stop once it passes 2, so a turn has at
  // most three rolls.
  ++gs.RollCount;
  return StartPhase(gs, step, ShakingPhase);
}

int32_t HeldDice(const GameState& gs) {
  int32_t mask = 0;
  for (int i = 0; i < DiceCount; ++i)
    if (!gs.dice[i].in_cup) mask |= 1 << i;
  return mask;
}

void ClearCounters(GameState& gs) {
  for (int32_t& n : gs.FilledCount) n = 0;
}

}  // namespace

FlowState CurrentFlowState(const GameState& gs) {
  // The phase is checked first, so a running animation reports Animating even in the middle of a
  // game.
  if (gs.phase != NoPhase) return Animating;
  if (gs.InProgress) return Choosing;
  return IsGameComplete(gs) ? GameOver : Idle;
}

bool PressRollButton(GameState& gs) {
  if (gs.button_pressed || gs.phase != NoPhase || gs.RollCount > 2) return false;
  gs.button_pressed = true;
  return true;
}

bool ReleaseRollButton(GameState& gs) {
  bool was_down = gs.button_pressed;
  gs.button_pressed = false;
  return was_down;
}

FlowStep RequestRoll(GameState& gs) {
  FlowStep step = NoStep();
  if (gs.phase != NoPhase || gs.RollCount > 2) return step;
  if (!IsGameComplete(gs)) {
    gs.InProgress = true;
    return StartPhase(gs, step, ClosingPhase);
  }
  step.new_game = true;
  // NextGame resets the sheet's columns before the first roll of the new game.
  step.sheet_cleared = NextGame(gs);
  return StartRolling(gs, step);
}

FlowStep ClosingEnded(GameState& gs) {
  FlowStep step = NoStep();
  if (gs.phase != ClosingPhase) return step;
  gs.phase = NoPhase;
  if (!IsGameComplete(gs)) return StartRolling(gs, step);
  gs.InProgress = false;
  step.game_over = true;
  return step;
}

FlowStep ShakingEnded(GameState& gs) {
  FlowStep step = NoStep();
  if (gs.phase != ShakingPhase) return step;
  // The dice get their new values only when the shake ends.
  RollDice(gs);
  return StartPhase(gs, step, OpeningPhase);
}

FlowStep OpeningEnded(GameState& gs) {
  FlowStep step = NoStep();
  if (gs.phase != OpeningPhase) return step;
  gs.phase = NoPhase;
  gs.preview_locked = false;
  gs.preview_cleared = true;
  // When the award happens, the selection moves to FuenferPasch, and the row it replaces is
  // reported in unselected_row.
  if (AwardRepeatFuenferPasch(gs)) {
    step.unselected_row = gs.SelectedRow;
    gs.SelectedRow = FuenferPasch;
    step.awarded = true;
  }
  return step;
}

bool PreviewAllowed(const GameState& gs) { return gs.InProgress && !gs.preview_locked; }

int32_t PreviewValue(const GameState& gs, int col, int row) {
  if (!IsRow(row) || col < 0 || col >= SheetColumns) return 0;
  int32_t cell = gs.sheet.cells[col][row];
  // Filled cells show their entry; empty ones show what the current dice would score there.
  if (cell != EMPTY_CELL) return cell;
  return EntryValue(gs, row);
}

void SelectPreview(GameState& gs, int col, int row) {
  if (!PreviewAllowed(gs) || !IsRow(row)) return;
  if (gs.MultiColumn) {
    if (col < 0 || col >= gs.ColumnCount) return;
    gs.CurrentColumn = col;
  }
  gs.SelectedRow = row;
  gs.preview_cleared = false;
}

void ClearPreview(GameState& gs) { gs.preview_cleared = true; }

bool DiceMovable(const GameState& gs) { return CurrentFlowState(gs) == Choosing; }

bool CanEnterSelectedRow(const GameState& gs) {
  return CurrentFlowState(gs) == Choosing && IsRow(gs.SelectedRow) &&
         gs.sheet.cells[gs.CurrentColumn][gs.SelectedRow] == EMPTY_CELL;
}

bool ShowsGameTotal(const GameState& gs) {
  // FilledCount[0] is compared with the count of every row in every played column, for example
  // RowCount × 3 with three columns.
  return gs.MultiColumn && !gs.InProgress && gs.FilledCount[0] == RowCount * gs.ColumnCount;
}

FlowStep EnterSelectedRow(GameState& gs) {
  FlowStep step = NoStep();
  int row = gs.SelectedRow;
  if (!CanEnterSelectedRow(gs)) return step;
  step.entry_column = gs.CurrentColumn;
  step.entry_row = row;
  step.entry_value = EnterScore(gs, row);
  gs.preview_locked = true;
  // SelectedRow 0 stands for no row, as in NewRound.
  gs.SelectedRow = 0;
  gs.RollCount = 0;
  if (gs.PlayerCount != 1) NextPlayer(gs);
  // Held dice are recorded, bit i for die i+1, before ReturnAllDice puts them back in the cup.
  step.returned_dice = HeldDice(gs);
  ReturnAllDice(gs);
  return StartPhase(gs, step, ClosingPhase);
}

void NextPlayer(GameState& gs) {
  if (++gs.CurrentColumn >= gs.PlayerCount) gs.CurrentColumn = 0;
}

bool NextGame(GameState& gs) {
  ReturnAllDice(gs);
  gs.InProgress = true;
  gs.RollCount = 0;
  bool cleared_more = true;
  // With one player in one column, each game moves to the next column, and the game after the last
  // column clears the whole sheet. With four columns, games use columns 0 to 3 and the fifth game
  // starts over at 0.
  if (gs.PlayerCount == 1 && !gs.MultiColumn) {
    if (++gs.CurrentColumn == SheetColumns) {
      ClearSheet(gs);
      ClearCounters(gs);
      gs.CurrentColumn = 0;
    } else {
      gs.FilledCount[gs.CurrentColumn] = 0;
      cleared_more = false;
    }
  } else {
    ClearCounters(gs);
    for (int32_t col = 0; col < gs.PlayerCount; ++col) ClearColumn(gs, col);
  }
  ClearColumn(gs, gs.CurrentColumn);
  if (gs.MultiColumn)
    for (int32_t col = 0; col < gs.ColumnCount; ++col) ClearColumn(gs, col);
  return cleared_more;
}

void NewRound(GameState& gs) {
  ReturnAllDice(gs);
  ClearSheet(gs);
  ClearCounters(gs);
  gs.InProgress = false;
  gs.RollCount = 0;
  gs.CurrentColumn = 0;
  gs.SelectedRow = 0;
  gs.preview_cleared = true;
  gs.phase = NoPhase;
  gs.button_pressed = false;
}

bool ChangeColumnCount(GameState& gs, int32_t count) {
  if (count < 1 || count > SheetColumns) return false;
  int32_t before = gs.ColumnCount;
  // The count is stored even when the function returns false.
  SetColumnCount(gs, count);
  // With several players the count waits until one plays again: the
  // running game is not theirs to lose.
  if (count == before || gs.PlayerCount != 1) return false;
  NewRound(gs);
  return true;
}

bool ChangePlayerCount(GameState& gs, int32_t count) {
  if (count < 1 || count > SheetColumns || count == gs.PlayerCount) return false;
  gs.PlayerCount = count;
  // The stored column count is applied again with the new PlayerCount.
  SetColumnCount(gs, gs.ColumnCount);
  NewRound(gs);
  return true;
}
