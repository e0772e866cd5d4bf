// What both sides of a network game share in the window: whether a message
// can be played now, the dialog told of changes, notices shown from the
// window's own loop, the game's start with the seats this machine plays, its
// end with the totals, and this machine's own players back afterwards.
#pragma once

#include "NetMessage.h"

// A move waits while this machine's cup moves or a die is in the hand; the
// host's throw waits until the cup has shaken.
bool ReadyForMessage(const NetMessage& m);

void RefreshNetDialog();
// Shown from the window's own loop, not inside a socket event.
void Notice(const char* text);
const char* SeatNameOf(int seat);

// The game starts with this machine at `seat`; the host also plays the
// computer's seats.
void StartPlaying(const NetMessage& start, int seat, bool plays_computers);
// This machine's own players come back, on an empty sheet.
void StopPlaying();
// The last entry's closing ended: the totals, then the connections end.
void ShowGameOver();
