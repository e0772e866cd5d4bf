/*
 * Checks each move a seat sends against the host's game state and applies it as the mouse would; a
 * client replays what the host confirmed. CheckMove rules on the turn and the phase, then
 * CheckChoice applies the rule of the move's own type, and ApplyMove changes the state and returns
 * the flow step the window runs. Clients take the host's throw through TakeHostDice and its moves
 * through TakeHostMove, which reuses CheckMove and ApplyMove on the client's own state so that
 * both games walk the same path; a mismatch returns false.
 */
#include "NetReferee.h"

#include "Dice.h"
#include "Layout.h"
#include "MousePlayAreas.h"
#include "Players.h"

namespace {

// Dice are numbered 1..5 in messages, so `die - 1` indexes gs.dice; a die out of the cup counts as
// held.
bool IsHeld(const GameState& gs, int die) { return !gs.dice[die - 1].in_cup; }

// A die may lie where the mouse or a right click may put it: on the table,
// where a drop would not send it back into the cup.
bool FreeTablePlace(const GameState& gs, int die, int x, int y) {
  return Contains(HeldDiceArea, x, y) && !DropsIntoCup(gs, die, x, y);
}

// The caller has already checked the turn; here each move type gets its own rule. Roll needs the
// Choosing state and fewer than 3 rolls, so after the third roll only an entry is left. Types that
// are no move fall to RefusedImpossible.
NetReason CheckChoice(const GameState& gs, const NetMessage& m) {
  bool choosing = CurrentFlowState(gs) == Choosing;
  switch (m.type) {
    case MsgRoll: return choosing && gs.RollCount < 3 ? NoReason : RefusedNotNow;
    case MsgHold:
      if (!DiceMovable(gs)) return RefusedNotNow;
      // A held die may move to another place on the table.
      return FreeTablePlace(gs, m.die, m.x, m.y) ? NoReason : RefusedImpossible;
    case MsgUnhold:
      if (!DiceMovable(gs)) return RefusedNotNow;
      return IsHeld(gs, m.die) ? NoReason : RefusedImpossible;
    case MsgPreview:
      if (m.column != gs.CurrentColumn) return RefusedImpossible;
      // Row 0 clears the preview and is allowed whenever the column matches; a real row also needs
      // PreviewAllowed.
      return m.row == 0 || PreviewAllowed(gs) ? NoReason : RefusedNotNow;
    case MsgEnter:
      if (!choosing) return RefusedNotNow;
      if (m.column != gs.CurrentColumn || !IsRow(m.row)) return RefusedImpossible;
      // An entry goes only into an empty cell of the current column.
      return gs.sheet.cells[m.column][m.row] == EMPTY_CELL ? NoReason : RefusedImpossible;
    default: return RefusedImpossible;
  }
}

// Bit i stands for die i+1, as in the Dice message's `thrown` field: with dice 1 and 3 in the cup
// the mask is binary 101, that is 5.
int32_t InCupMask(const GameState& gs) {
  int32_t mask = 0;
  for (int i = 0; i < DiceCount; ++i)
    if (gs.dice[i].in_cup) mask |= 1 << i;
  return mask;
}

}  // namespace

NetReason CheckMove(const GameState& gs, int seat, const NetMessage& m) {
  // A move is refused here only when the game is not in progress and the flow is not animating
  // either; CheckChoice's own state checks decide the rest.
  if (!gs.InProgress && CurrentFlowState(gs) != Animating) return RefusedNotNow;
  if (seat != CurrentSeat(gs)) return RefusedNotYourTurn;
  return CheckChoice(gs, m);
}

FlowStep ApplyMove(GameState& gs, const NetMessage& m) {
  FlowStep none = FlowStep();
  switch (m.type) {
    case MsgRoll: return RequestRoll(gs);
    case MsgHold: TakeOutOfCup(gs, m.die, m.x, m.y); break;
    case MsgUnhold: PutIntoCup(gs, m.die); break;
    case MsgPreview:
      if (m.row == 0)
        ClearPreview(gs);
      else
        SelectPreview(gs, m.column, m.row);
      break;
    // The row is selected first so that the entry lands on the row the message names, not on an
    // earlier preview.
    case MsgEnter: SelectPreview(gs, m.column, m.row); return EnterSelectedRow(gs);
    default: break;
  }
  return none;
}

NetMessage TurnMessage(const GameState& gs) {
  NetMessage m = MakeMessage(MsgTurn);
  m.seat = uint8_t(CurrentSeat(gs));
  m.column = uint8_t(gs.CurrentColumn);
  return m;
}

NetMessage DiceMessage(const GameState& gs) {
  NetMessage m = MakeMessage(MsgDice);
  m.roll = uint8_t(gs.RollCount);
  for (int i = 0; i < DiceCount; ++i) m.dice[i] = uint8_t(gs.dice[i].value);
  m.thrown = uint8_t(InCupMask(gs));
  return m;
}

// The throw must belong to the shaking phase, the same roll count and the same dice in the cup; a
// die outside the cup must already show the host's value.
bool TakeHostDice(GameState& gs, const NetMessage& m) {
  if (m.type != MsgDice || gs.phase != ShakingPhase || m.roll != gs.RollCount ||
      m.thrown != InCupMask(gs))
    return false;
  for (int i = 0; i < DiceCount; ++i) {
    if (gs.dice[i].in_cup)
      gs.dice[i].value = m.dice[i];
    else if (gs.dice[i].value != m.dice[i])
      return false;
  }
  gs.phase = OpeningPhase;
  return true;
}

bool TakeHostMove(GameState& gs, const NetMessage& m, FlowStep& step) {
  step = FlowStep();
  // A Turn changes nothing; it only confirms that the client's flow has reached the same seat and
  // column.
  if (m.type == MsgTurn) return m.seat == CurrentSeat(gs) && m.column == gs.CurrentColumn;
  NetMessage move = m;
  // An Entered is replayed as an Enter on the client's state, and it fits only when the client's
  // entry yields the same value the host sent.
  if (m.type == MsgEntered) move.type = MsgEnter;
  if (IsMove(NetType(move.type))) {
    if (CheckMove(gs, CurrentSeat(gs), move) != NoReason) return false;
    step = ApplyMove(gs, move);
    return m.type != MsgEntered || step.entry_value == m.value;
  }
  return false;
}

FlowStep StartNetworkGame(GameState& gs, int seat_count) {
  // The seat count is set before SetColumnCount and NewRound run, so both work with the network
  // game's players; RequestRoll then gives the step that closes the cup.
  gs.PlayerCount = seat_count;
  SetColumnCount(gs, gs.ColumnCount);
  NewRound(gs);
  return RequestRoll(gs);
}
