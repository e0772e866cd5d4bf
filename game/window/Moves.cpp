/*
 * Carries every move through the one sequence in MakeMove. The mover's entry in Ways picks how the
 * referee's rules are applied, whether the other machines are told and whether the move is drawn
 * here. ChangeGame changes the game, Taken drops news of moves the game refused, TellMove sends
 * the rest, and Show draws. The Make* helpers build the message for moves made on this machine.
 */
#include "Moves.h"

#include "Flow.h"
#include "Gdi.h"
#include "MousePlayAreas.h"
#include "MovingPictures.h"
#include "NetMoves.h"
#include "NetReferee.h"
#include "SheetPreview.h"
#include "Turns.h"
#include "View.h"

namespace {

enum Rules { AsMade, CheckedHere, ConfirmedByHost };

struct MoverWay {
  Rules rules;
  bool told;    // the other machines hear of it
  bool shown;   // the screen shows it; else the mouse's drag draws it
  bool remote;  // made on another machine: its roll button goes down here too
};

// Indexed by Mover, so the order of the rows must follow the order of that enum.
const MoverWay Ways[] = {
    {AsMade, true, true, false},           // PersonMoves
    {AsMade, true, true, false},           // ComputerMoves
    {AsMade, true, false, false},          // DragMoves
    {AsMade, false, false, false},         // DragMovesUntold
    {CheckedHere, true, true, true},       // ClientMoves
    {ConfirmedByHost, false, true, true},  // HostMoves
};

// A preview of what shows already, or of no row, changes nothing.
bool ShowsAlready(const NetMessage& m) {
  const GameState& gs = g_play.game;
  if (m.type != MsgPreview || m.row == 0) return false;
  bool selected = m.column == gs.CurrentColumn && m.row == gs.SelectedRow;
  // Taking the preview away (row 0) never counts as shown already. A row outside the sheet always
  // does.
  return !IsRow(m.row) || (selected && !gs.preview_cleared);
}

bool ChangeGame(const NetMessage& m, Rules rules, FlowStep& step) {
  GameState& gs = g_play.game;
  // Reset first, so a refused move leaves a default step behind.
  step = FlowStep();
  switch (rules) {
    // The host's move is taken by TakeHostMove alone, which also fills the step. ApplyMove does
    // not run for it.
    case ConfirmedByHost: return TakeHostMove(gs, m, step);
    case CheckedHere:
      // A refused client move returns before ApplyMove, so the game stays as it was.
      if (CheckMove(gs, CurrentSeat(gs), m) != NoReason) return false;
      break;
    case AsMade: break;
  }
  step = ApplyMove(gs, m);
  return true;
}

// A move the game did not take is no news for the other machines.
bool Taken(const NetMessage& m, const FlowStep& step) {
  // A roll counts only if it started a phase, and an entry only if it named a row.
  if (m.type == MsgRoll) return step.start != NoPhase;
  if (m.type == MsgEnter) return step.entry_row != 0;
  return true;
}

void Show(const NetMessage& m, const FlowStep& step, const PreviewBefore& before, bool remote) {
  switch (m.type) {
    case MsgHold:
    case MsgUnhold: ShowMovedDie(m.die); break;
    case MsgPreview: {
      GameDC dc;
      if (m.row)
        DrawPreview(dc, before, m.column, m.row);
      else
        DrawPreviewCleared(dc, before);
      break;
    }
    case MsgRoll:
      // Another machine's roll shows its button going down and up here before the roll's step
      // runs.
      if (remote) ShowRollButtonPressed();
      ApplyFlowStep(step);
      break;
    case MsgEnter:
    case MsgEntered: ApplyFlowStep(step); break;
  }
}

NetMessage MoveOf(NetType type, int column, int row) {
  NetMessage m = MakeMessage(type);
  m.column = uint8_t(column);
  m.row = uint8_t(row);
  return m;
}

}  // namespace

bool MakeMove(const NetMessage& move, Mover who) {
  const MoverWay& way = Ways[who];
  // The seat is read before the move changes the game, so TellMove is given the seat that made the
  // move.
  int seat = CurrentSeat(g_play.game);
  // Taken before ChangeGame, while the preview state is still the one the screen shows.
  PreviewBefore before = LookBeforePreview(move.column, move.row);
  bool already = ShowsAlready(move);
  FlowStep step;
  if (!ChangeGame(move, way.rules, step)) return false;
  // The game took the move, but nothing is told or drawn.
  if (already) return true;
  if (way.told && Taken(move, step)) TellMove(move, step, way.remote, seat);
  if (way.shown) Show(move, step, before, way.remote);
  return true;
}

void MakeRoll(Mover who) { MakeMove(MakeMessage(MsgRoll), who); }

void MakeHold(int die, int x, int y, Mover who) {
  NetMessage m = MakeMessage(MsgHold);
  m.die = uint8_t(die);
  m.x = int16_t(x);
  m.y = int16_t(y);
  MakeMove(m, who);
}

void MakeHoldAtHome(int die, Mover who) {
  // The die goes home unless another held die covers that place. Then the first free place is
  // used.
  Place place = RightClickPlace(g_play.game, die);
  MakeHold(die, place.x, place.y, who);
}

void MakeUnhold(int die, Mover who) {
  NetMessage m = MakeMessage(MsgUnhold);
  m.die = uint8_t(die);
  MakeMove(m, who);
}

void MakePreview(int col, int row, Mover who) { MakeMove(MoveOf(MsgPreview, col, row), who); }

void MakeEntry(Mover who) {
  const GameState& gs = g_play.game;
  MakeMove(MoveOf(MsgEnter, gs.CurrentColumn, gs.SelectedRow), who);
}
