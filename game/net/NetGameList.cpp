/*
 * Keeps the join dialog's list of announced games. HearGame updates the entry of a known sender or
 * places a new one. ForgetSilentGames compacts out the entries not heard for ForgetGameMs.
 */
#include "NetGameList.h"

#include "NetLink.h"

namespace {

// The entry of `address`, else a free one, else the one heard longest ago.
int PlaceFor(const FoundGames& found, uint32_t address, uint32_t now) {
  int oldest = 0;
  for (int i = 0; i < found.count; ++i) {
    if (found.games[i].address == address) return i;
    // Ages are taken as now minus heard_at, so the comparison holds across a clock wrap.
    if (now - found.games[i].heard_at > now - found.games[oldest].heard_at) oldest = i;
  }
  // An unknown address gets index count while room remains, and HearGame takes that index as a new
  // entry.
  return found.count < FoundGamesMax ? found.count : oldest;
}

}  // namespace

void ClearFoundGames(FoundGames& found) { found.count = 0; }

void HearGame(FoundGames& found, uint32_t address, const NetMessage& announce, uint32_t now) {
  int i = PlaceFor(found, address, now);
  if (i == found.count) ++found.count;
  found.games[i] = {address, now, announce};
}

void ForgetSilentGames(FoundGames& found, uint32_t now) {
  int kept = 0;
  for (int i = 0; i < found.count; ++i)
    if (!HasPassed(now, found.games[i].heard_at, ForgetGameMs))
      found.games[kept++] = found.games[i];
  found.count = kept;
}
