// Any bytes as a stream from a peer: the decoder never reads outside them,
// what it takes encodes back to the same frame, and every move it takes is
// checked by the host's referee before it touches the game, which stays a
// game the rules can reach.
#include <cstdlib>
#include <cstring>

#include "NetReferee.h"
#include "NetTestPlay.h"

static void CheckGame(const GameState& gs) {
  for (const Die& d : gs.dice)
    if (d.value < 1 || d.value > 6) std::abort();
  for (int col = 0; col < SheetColumns; ++col)
    for (int row = 1; row <= RowCount; ++row)
      if (gs.sheet.cells[col][row] < EMPTY_CELL) std::abort();
  if (gs.RollCount < 0 || gs.RollCount > 3) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameState gs = HostGame(FuzzSeats, FuzzSeed);
  std::vector<NetMessage> throws;
  size_t at = 0;
  while (at < size) {
    NetMessage m;
    size_t used = 0;
    if (DecodeMessage(data + at, size - at, m, used) != Decoded) break;
    if (used <= NetLengthBytes || used > size - at) std::abort();
    uint8_t frame[NetMaxFrame];
    size_t n = EncodeMessage(m, frame);
    bool foreign = (m.type == MsgHello || m.type == MsgAnnounce) && m.version != NetVersion;
    if (!foreign && (n != used || std::memcmp(frame, data + at, n) != 0)) std::abort();
    at += used;
    for (int seat = 0; seat < FuzzSeats; ++seat) {
      if (CheckMove(gs, seat, m) != NoReason) continue;
      ApplyMove(gs, m);
      RunHostPhases(gs, throws);
      CheckGame(gs);
    }
    throws.clear();
  }
  return 0;
}
