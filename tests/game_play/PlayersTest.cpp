/*
 * Tests the players module: default names that number computer seats among themselves, column
 * names and whether a computer is to move, and the players file's round trip with its damage
 * checks. PutSum rewrites the trailing sum so that a test can change content without the sum check
 * catching it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Players.h"

namespace {

// Adds every byte before the last four into a 32-bit sum and stores it low byte first in the last
// four bytes.
void PutSum(uint8_t* bytes) {
  uint32_t sum = 0;
  for (size_t i = 0; i < PlayersFileSize - 4; ++i) sum += bytes[i];
  for (int i = 0; i < 4; ++i) bytes[PlayersFileSize - 4 + i] = static_cast<uint8_t>(sum >> (8 * i));
}

}  // namespace

TEST(Players, ComputersAreNumberedAmongThemselves) {
  Players p;
  DefaultPlayers(p);
  // Seats 1 and 3 are computers, so they are named 1 and 2 in that order, while seat 2, a person,
  // keeps a name from its seat index plus one.
  p.seat[1].kind = StrongComputer;
  p.seat[3].kind = EasyComputer;
  char name[NameMax + 1];
  DefaultName(p, 1, name);
  EXPECT_STREQ(name, "Computer 1");
  DefaultName(p, 3, name);
  EXPECT_STREQ(name, "Computer 2");
  DefaultName(p, 2, name);
  EXPECT_STREQ(name, "Spieler 3");
  EXPECT_TRUE(IsDefaultName("Computer 2"));
  EXPECT_TRUE(IsDefaultName(""));
  EXPECT_FALSE(IsDefaultName("Computer 12"));
  EXPECT_FALSE(IsDefaultName("Nelo"));
}

TEST(Players, TheColumnsNameAndWhoIsToMove) {
  Players p;
  DefaultPlayers(p);
  std::strcpy(p.seat[1].name, "Computer 1");
  p.seat[1].kind = StrongComputer;
  GameState gs;
  InitGameState(gs);
  gs.PlayerCount = 2;
  // The first player as a person is PlayerName, as the settings file keeps it.
  EXPECT_STREQ(ColumnName(gs, p, 0), "Nelo");
  EXPECT_STREQ(ColumnName(gs, p, 1), "Computer 1");
  gs.InProgress = true;
  EXPECT_FALSE(ComputerToMove(gs, p));
  // Once the current column is seat 1's column, ComputerToMove turns true, but only while a game
  // is in progress.
  gs.CurrentColumn = 1;
  EXPECT_TRUE(ComputerToMove(gs, p));
  // Between games nobody is to move: a person starts the next one.
  gs.InProgress = false;
  EXPECT_FALSE(ComputerToMove(gs, p));
}

TEST(Players, TheFileReadsBackAndItsDamageIsFound) {
  Players p;
  DefaultPlayers(p);
  p.seat[2].kind = EasyComputer;
  std::strcpy(p.seat[2].name, "\xC4rger");
  uint8_t bytes[PlayersFileSize];
  FormatPlayers(p, bytes);
  EXPECT_EQ(std::memcmp(bytes, "QSPL\x01", 5), 0);
  Players back;
  DefaultPlayers(back);
  ASSERT_TRUE(ParsePlayers(bytes, sizeof bytes, back));
  EXPECT_EQ(back.seat[2].kind, EasyComputer);
  EXPECT_STREQ(back.seat[2].name, "\xC4rger");
  // Each damaged copy flips bit 0x40 at byte 4, at byte 5 + 13 * 2 = 31, or at the last byte,
  // which is part of the sum; every one of them must make ParsePlayers fail.
  for (size_t at : {size_t(4), size_t(5 + 13 * 2), sizeof bytes - 1}) {
    uint8_t damaged[PlayersFileSize];
    std::memcpy(damaged, bytes, sizeof bytes);
    damaged[at] ^= 0x40;
    EXPECT_FALSE(ParsePlayers(damaged, sizeof damaged, back)) << at;
  }
  // A kind the game does not know is damage too, even with a right sum.
  uint8_t unknown[PlayersFileSize];
  std::memcpy(unknown, bytes, sizeof bytes);
  // PlayerKindCount is one past the last kind, and PutSum refits the sum so that only the kind
  // check can reject the file.
  unknown[5] = PlayerKindCount;
  PutSum(unknown);
  EXPECT_FALSE(ParsePlayers(unknown, sizeof unknown, back));
  // A buffer one byte short is rejected even though its bytes are a good file.
  EXPECT_FALSE(ParsePlayers(bytes, sizeof bytes - 1, back));
}
