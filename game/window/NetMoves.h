// The network game as the play sees it: whether this machine may play the
// turn, the moves made here going to the other machines, and the cup that
// waits for the host's throw. The window's network part hears of the cup's
// moments through posted messages, so that it can play what waited.
#pragma once

#include <windows.h>

#include "Flow.h"

// A network game runs and its turn is played on another machine, or it is
// over.
bool RemoteToMove();

// Moves made on this machine, for the other machines.
void NetDieHeld(int die, int x, int y);
void NetDieReturned(int die);
void NetRollRequested();
void NetPreviewShown(int col, int row);  // row 0: the preview went
void NetEntryMade(const FlowStep& step);

// At the end of the shaking: on a client the cup waits for the host's throw
// (true); on the host the throw made goes to the clients (false).
bool NetThrowAwaited();
void NetThrowMade();

// The cup's animation ended; the game ended.
void NetCupSettled();
void NetGameEnded();
