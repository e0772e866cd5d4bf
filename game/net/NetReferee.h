#pragma once
// The host's authority over the moves of the network game: a move is checked
// against the host's own game state by the game's own rules before it is
// applied and sent on; the clients apply what the host sends back.

#include "Flow.h"
#include "GameState.h"
#include "NetMessage.h"

// Whether the player at `seat` may make move `m` now: 0 when allowed, else
// the NetReason that goes back in a Refused message.
NetReason CheckMove(const GameState& gs, int seat, const NetMessage& m);

// Applies an allowed move (Roll, Hold, Unhold, Preview or Enter) to the
// host's game as the mouse would; the window then runs the step.
FlowStep ApplyMove(GameState& gs, const NetMessage& m);

// The Dice message for the throw that the host's flow has just made: the
// dice still in the cup are the ones thrown.
NetMessage DiceMessage(const GameState& gs);

// A client's game takes the host's throw in place of rolling its own: the
// dice that were in the cup get the host's values and the cup opens. Returns
// false when the message does not fit the client's game (out of step).
bool TakeHostDice(GameState& gs, const NetMessage& m);

// Whose turn it is in the host's game, sent after each entry.
NetMessage TurnMessage(const GameState& gs);

// A client's game takes a move or an entry the host confirmed, or checks a
// Turn against its own; false when it does not fit the client's game (out
// of step).
bool TakeHostMove(GameState& gs, const NetMessage& m, FlowStep& step);

// Host and clients alike start the network game of `seat_count` players, one
// column each, on an empty sheet: the cup closes for the first throw.
FlowStep StartNetworkGame(GameState& gs, int seat_count);
