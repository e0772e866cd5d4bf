#pragma once
// Playing the host's game in tests, the fuzz target and its seeds: the cup
// phases run to their end as the window's timer would end them, and a
// computer player's steps become the messages its machine would send.

#include <vector>

#include "ComputerTurn.h"
#include "NetMessage.h"

// Runs the host's cup phases to their end and collects its throws.
void RunHostPhases(GameState& gs, std::vector<NetMessage>& sent);

// The message for step `s`; false for a step that sends nothing.
bool StepMessage(const ComputerStep& s, const GameState& gs, NetMessage& m);

// A client's game takes what the host sent, its cup running up to the throw
// at once; false when out of step.
bool ClientTakes(GameState& gs, const NetMessage& m);

// A fresh host's game of `seats` players with its first throw made.
GameState HostGame(int seats, uint32_t seed);

// The game the fuzz target plays and its seeds are made for.
enum { FuzzSeats = 2, FuzzSeed = 1 };
