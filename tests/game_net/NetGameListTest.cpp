/*
 * Checks the list of open games built from heard announcements. Each address keeps one entry,
 * which its latest announcement replaces. A full list still makes room for a new address. Entries
 * that have been silent for ForgetGameMs are dropped, even across a clock that wraps past zero.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "NetGameList.h"

namespace {

NetMessage Announce(const char* game, uint16_t port = NetGamePort) {
  NetMessage m = MakeMessage(MsgAnnounce);
  std::strcpy(m.game, game);
  m.port = port;
  return m;
}

}  // namespace

TEST(NetGameList, EachAddressHasOneEntryWithItsLatestAnnouncement) {
  FoundGames found;
  ClearFoundGames(found);
  HearGame(found, 7, Announce("Runde", 27620), 0);
  HearGame(found, 8, Announce("Andere"), 10);
  // Forty-nine more announcements from address 7, one on each port from 1 to 49, only replace its
  // entry: the count stays at 2.
  for (uint16_t port = 1; port < 50; ++port) HearGame(found, 7, Announce("Falsch", port), 20);
  HearGame(found, 7, Announce("Freitag", 27621), 30);
  ASSERT_EQ(found.count, 2);
  EXPECT_STREQ(found.games[0].announce.game, "Freitag");
  EXPECT_EQ(found.games[0].announce.port, 27621);
  EXPECT_EQ(found.games[0].heard_at, 30u);
}

TEST(NetGameList, AFullListMakesRoomForANewAddressAndForgetsSilentGames) {
  FoundGames found;
  ClearFoundGames(found);
  // t0 is 256 ms before the wrap, so t0 + 2000 is 1744 on the wrapped clock.
  const uint32_t t0 = 0xFFFFFF00u;  // the clock wraps meanwhile
  HearGame(found, 1, Announce("Echt"), t0);
  // Forged announcements from many addresses, over and over.
  for (int round = 0; round < 3; ++round)
    for (uint32_t a = 100; a < 100 + 2 * FoundGamesMax; ++a)
      HearGame(found, a, Announce("Falsch"), t0 + 1 + round);
  EXPECT_EQ(found.count, FoundGamesMax);
  HearGame(found, 1, Announce("Echt"), t0 + 2000);  // its next announcement
  int real = 0;
  for (int i = 0; i < found.count; ++i) real += found.games[i].address == 1;
  EXPECT_EQ(real, 1);

  // The forged entries were last heard at t0 + 3 (round 2), so here they are ForgetGameMs old and
  // go; Echt, heard at t0 + 2000, stays.
  ForgetSilentGames(found, t0 + 3 + ForgetGameMs);
  ASSERT_EQ(found.count, 1) << "the forged ones went quiet";
  EXPECT_STREQ(found.games[0].announce.game, "Echt");
  ForgetSilentGames(found, t0 + 2000 + ForgetGameMs);
  EXPECT_EQ(found.count, 0);
}
