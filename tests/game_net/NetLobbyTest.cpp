/*
 * Tests NetLobby from opening to the start: OpenLobby puts the host in seat 0 and the given kinds
 * in the seats after it, JoinLobby and LeaveLobby touch only free and player seats, and StartSeats
 * packs the taken seats into a Start message that StartedPlayers turns into Players.
 */
#include <gtest/gtest.h>

#include "NetLobby.h"

TEST(NetLobby, PlayersJoinAndLeaveUntilTheStart) {
  NetLobby lobby;
  const NetSeatKind kinds[] = {SeatFree, SeatStrong, SeatFree};
  OpenLobby(lobby, "Freitagsrunde mit langem Namen", "Anna", kinds, 4);
  // The name is cut to 23 of its 30 characters.
  EXPECT_STREQ(lobby.game, "Freitagsrunde mit lange");
  EXPECT_STREQ(lobby.seats[2].name, "Computer 1");
  // kinds fill seats 1 to 3, so seats 1 and 3 are free and seat 2 holds the computer.
  EXPECT_EQ(FreeSeats(lobby), 2);
  EXPECT_TRUE(CanStart(lobby));  // the host and the computer

  EXPECT_EQ(JoinLobby(lobby, "Bert"), 1);
  EXPECT_EQ(JoinLobby(lobby, "Carla"), 3);
  EXPECT_EQ(JoinLobby(lobby, "Dora"), -1);
  LeaveLobby(lobby, 1);
  LeaveLobby(lobby, 2);  // the computer's seat is no player's to leave
  EXPECT_EQ(lobby.seats[2].kind, SeatStrong);
  EXPECT_EQ(JoinLobby(lobby, "Dora"), 1);

  LeaveLobby(lobby, 3);
  NetMessage start;
  int moved[SheetColumns];
  StartSeats(lobby, start, moved);
  ASSERT_EQ(start.seat_count, 3);
  EXPECT_STREQ(start.seats[1].name, "Dora");
  // Carla left seat 3 before the start, so it maps to -1, while the computer keeps seat 2.
  EXPECT_EQ(moved[3], -1);
  EXPECT_EQ(moved[2], 2);

  Players players;
  StartedPlayers(start, players);
  EXPECT_EQ(players.seat[1].kind, HumanPlayer);
  EXPECT_EQ(players.seat[2].kind, StrongComputer);
  EXPECT_STREQ(players.seat[0].name, "Anna");
}

TEST(NetLobby, TheHostAloneCannotStart) {
  NetLobby lobby;
  const NetSeatKind kinds[] = {SeatFree};
  OpenLobby(lobby, "Runde", "Anna", kinds, 2);
  EXPECT_FALSE(CanStart(lobby));
  NetMessage m = LobbyMessage(lobby);
  EXPECT_EQ(m.seat_count, 2);
  EXPECT_EQ(m.seats[1].kind, SeatFree);
}
