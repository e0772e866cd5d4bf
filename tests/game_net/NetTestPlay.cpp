/*
 * Plays the network game without a window or timer. Cup phases end at once, computer steps become
 * messages, and a client's game takes the host's messages in the order sent.
 */
#include "NetTestPlay.h"

#include "Flow.h"
#include "MousePlayAreas.h"
#include "NetReferee.h"
#include "Random.h"

void RunHostPhases(GameState& gs, std::vector<NetMessage>& sent) {
  // The phase checks follow one another, so one pass can go from closing through shaking to
  // opening; ending the shake makes the throw whose dice message is collected.
  while (gs.phase != NoPhase) {
    if (gs.phase == ClosingPhase) ClosingEnded(gs);
    if (gs.phase == ShakingPhase) {
      ShakingEnded(gs);
      sent.push_back(DiceMessage(gs));
    }
    if (gs.phase == OpeningPhase) OpeningEnded(gs);
  }
}

bool StepMessage(const ComputerStep& s, const GameState& gs, NetMessage& m) {
  switch (s.action) {
    case HoldDie: {
      // A hold is sent at the place a right click would put the die.
      Place p = RightClickPlace(gs, s.die);
      m = MakeMessage(MsgHold);
      m.die = uint8_t(s.die);
      m.x = int16_t(p.x);
      m.y = int16_t(p.y);
      return true;
    }
    case ReturnDie:
      m = MakeMessage(MsgUnhold);
      m.die = uint8_t(s.die);
      return true;
    case PressRoll: m = MakeMessage(MsgRoll); return true;  // the machine asks once
    case PreviewRow:
    case EnterRow:
      m = MakeMessage(s.action == EnterRow ? MsgEnter : MsgPreview);
      m.column = uint8_t(s.column);
      m.row = uint8_t(s.row);
      return true;
    default: return false;
  }
}

GameState HostGame(int seats, uint32_t seed) {
  GameState gs;
  InitGameState(gs);
  // Seeding before the game starts makes its throws repeat; the first throw's message is dropped.
  SeedRandom(seed);
  std::vector<NetMessage> sent;
  StartNetworkGame(gs, seats);
  RunHostPhases(gs, sent);
  return gs;
}

bool ClientTakes(GameState& gs, const NetMessage& m) {
  if (m.type == MsgDice) {
    // TakeHostDice refuses dice while the cup is still closing, so closing ends first; opening
    // ends after, so the dice can be read.
    if (gs.phase == ClosingPhase) ClosingEnded(gs);
    if (!TakeHostDice(gs, m)) return false;
    OpeningEnded(gs);
    return true;
  }
  FlowStep step;
  if (!TakeHostMove(gs, m, step)) return false;
  // A move that starts the cup closing has that phase ended at once.
  if (gs.phase == ClosingPhase) ClosingEnded(gs);
  return true;
}
