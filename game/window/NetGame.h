// What both sides of a network game share in the window: whether a message
// can be played now, the dialog told of changes, notices shown from the
// window's own loop one at a time, the game's start with the seats this
// machine plays, its end with the totals, and this machine's own players back
// afterwards.
#pragma once

#include "BoxQueue.h"
#include "NetMessage.h"

// A move waits while this machine's cup moves or a die is in the hand; the
// host's throw waits until the cup has shaken.
bool ReadyForMessage(const NetMessage& m);

void RefreshNetDialog();
// A box of the network game that runs now.
WaitingBox GameBox(BoxKind kind, int seat, const char* text);
// Shown from the window's own loop, not inside a socket event, once the
// boxes before it have closed.
void ShowLater(const WaitingBox& box);
void Notice(const char* text);
// The box belongs to the network game that still runs here.
bool SameGame(const WaitingBox& box);
const char* SeatNameOf(int seat);

// The game starts with this machine at `seat`; the host also plays the
// computer's seats.
void StartPlaying(const NetMessage& start, int seat, bool plays_computers);
// This machine's own players come back, on an empty sheet.
void StopPlaying();
// The last entry's closing ended: the totals wait to be shown.
void EndNetGame();
// The totals; when their box closes the connections end.
void ShowTotals(const WaitingBox& box);
