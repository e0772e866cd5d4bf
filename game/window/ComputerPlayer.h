// Computer players in the window: on a timer of its own, a computer player
// to move takes one step of its turn per tick, through the same flow,
// pictures and sounds as a person's turn. Between ticks the window is free.
#pragma once

#include <windows.h>

// At window creation: the strategy's table from the resources, the timer.
void StartComputerPlayers();
void StopComputerPlayers();

void OnComputerTimer();
