#pragma once
// The host of a game as a player types it: a name or an address, and after
// a colon the game's port where it is not NetGamePort ("spielrechner",
// "192.168.1.20:27620").

#include <cstdint>

enum { HostTextMax = 253 };  // the longest name the network resolves

enum HostEntry { HostGiven, HostMissing, HostNameBad, PortBad };

// A port as typed, 1 to 65535; spaces around it are allowed.
bool ParsePort(const char* text, uint16_t& port);

// The host's name or address into `host`, and the port.
HostEntry ParseHostEntry(const char* text, char host[HostTextMax + 1], uint16_t& port);
