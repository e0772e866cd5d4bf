/*
 * Checks the per-name game statistics. RecordGame and RecordFinishedGame update one record per
 * name and kind of game. FormatStatistics and ParseStatistics must round-trip exactly and refuse
 * any damaged byte. ReadStatistics and WriteStatistics report whether a file on disk is missing,
 * read or damaged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Statistics.h"
#include "TestState.h"

namespace {

std::vector<uint8_t> Bytes(const Statistics& stats) {
  // The buffer has room for the largest file; only the n bytes FormatStatistics reports are kept.
  uint8_t buf[StatsFileMaxSize];
  size_t n = FormatStatistics(stats, buf);
  return std::vector<uint8_t>(buf, buf + n);
}

Statistics Empty() {
  Statistics stats;
  ClearStatistics(stats);
  return stats;
}

TEST(Statistics, GamesAreCountedPerNameAndKind) {
  Statistics stats = Empty();
  RecordGame(stats, "Nelo", SingleColumnGame, 180);
  RecordGame(stats, "Nelo", SingleColumnGame, 240);
  RecordGame(stats, "Nelo", SingleColumnGame, 150);
  RecordGame(stats, "Nelo", MultiColumnGame, 0);
  RecordGame(stats, "Abc", MultiColumnGame, 600);
  ASSERT_EQ(stats.count, 2);
  // Names keep the order of their first game, so index 0 is the first name recorded.
  const GameRecord& single = stats.names[0].kinds[SingleColumnGame];
  EXPECT_EQ(single.games, 3u);
  EXPECT_EQ(single.best, 240);
  // sum holds the total score, so the mean is taken here: (180 + 240 + 150) / 3 = 190.
  EXPECT_EQ(single.sum / single.games, 190u);
  EXPECT_EQ(single.last, 150);
  EXPECT_EQ(stats.names[0].kinds[MultiColumnGame].games, 1u);
  // A lone game of 0 in that kind is its best.
  EXPECT_EQ(stats.names[0].kinds[MultiColumnGame].best, 0);
  EXPECT_STREQ(stats.names[1].name, "Abc");
  EXPECT_EQ(stats.names[1].kinds[SingleColumnGame].games, 0u);
}

TEST(Statistics, AFullTableDropsTheNameWithTheFewestGames) {
  Statistics stats = Empty();
  for (int i = 0; i < StatsMaxNames; ++i) {
    char name[12];
    std::snprintf(name, sizeof name, "P%d", i);
    // Every name gets two games except index 5, which gets one, so it has the fewest.
    for (int g = 0; g <= (i == 5 ? 0 : 1); ++g) RecordGame(stats, name, SingleColumnGame, 100);
  }
  RecordGame(stats, "Neu", MultiColumnGame, 300);
  EXPECT_EQ(stats.count, StatsMaxNames);
  // The new name takes the dropped name's slot, and no games of the other kind carry over.
  EXPECT_STREQ(stats.names[5].name, "Neu");
  EXPECT_EQ(stats.names[5].kinds[SingleColumnGame].games, 0u);
}

TEST(Statistics, AFinishedGameCountsByItsModeUnderEachColumnsName) {
  GameState gs = FreshGame();
  gs.sheet.cells[1][Chance] = 20;
  // With one player and one column, the game is recorded as single-column with the current
  // column's total, 20.
  gs.CurrentColumn = 1;
  Statistics stats = Empty();
  const char* const one[SheetColumns] = {"Nelo", "Nelo", "Nelo", "Nelo"};
  RecordFinishedGame(stats, gs, one);
  EXPECT_EQ(stats.names[0].kinds[SingleColumnGame].last, 20);

  // Two players: each column under its player's name.
  gs.PlayerCount = 2;
  gs.sheet.cells[0][Chance] = 7;
  const char* const two[SheetColumns] = {"Nelo", "Computer 1", "", ""};
  // Column 0 with 7 goes to the first name, which reaches two games and a sum of 20 + 7 = 27.
  // Column 1's 20 goes to a second, new name.
  RecordFinishedGame(stats, gs, two);
  EXPECT_EQ(stats.names[0].kinds[SingleColumnGame].games, 2u);
  EXPECT_EQ(stats.names[0].kinds[SingleColumnGame].sum, 27u);
  EXPECT_STREQ(stats.names[1].name, "Computer 1");
  EXPECT_EQ(stats.names[1].kinds[SingleColumnGame].last, 20);

  gs.PlayerCount = 1;
  SetColumnCount(gs, 2);
  RecordFinishedGame(stats, gs, one);
  // With two columns and one player, the totals of both columns, 20 and 7, form one multi-column
  // game of 27.
  EXPECT_EQ(stats.names[0].kinds[MultiColumnGame].last, 27);
}

TEST(Statistics, TheFileReadsBackAndItsDamageIsFound) {
  Statistics stats = Empty();
  RecordGame(stats, "Nelo", SingleColumnGame, 212);
  RecordGame(stats, "\xC4rger", MultiColumnGame, 777);
  std::vector<uint8_t> file = Bytes(stats);
  // Six header bytes, 44 per name and four check bytes.
  ASSERT_EQ(file.size(), size_t(6 + 2 * 44 + 4));
  EXPECT_EQ(std::string(file.begin(), file.begin() + 5), std::string("QSTA\x01"));
  Statistics back;
  ASSERT_TRUE(ParseStatistics(file.data(), file.size(), back));
  EXPECT_EQ(Bytes(back), file);
  EXPECT_STREQ(back.names[1].name, "\xC4rger");

  struct Damage {
    const char* what;
    size_t at;
    int delta;
  } damages[] = {{"magic", 0, 1},
                 {"version", 4, 1},
                 {"count", 5, 1},
                 {"entry", 20, 1},
                 {"check", file.size() - 1, 1}};
  // Raising any one byte by 1, whether in the header, an entry or the check, makes the parse fail
  // and leaves count at 0.
  for (const Damage& d : damages) {
    std::vector<uint8_t> bad = file;
    bad[d.at] = uint8_t(bad[d.at] + d.delta);
    EXPECT_FALSE(ParseStatistics(bad.data(), bad.size(), back)) << d.what;
    EXPECT_EQ(back.count, 0) << d.what;
  }
  // A file one byte short is refused, and so are no bytes at all.
  EXPECT_FALSE(ParseStatistics(file.data(), file.size() - 1, back));
  EXPECT_FALSE(ParseStatistics(nullptr, 0, back));
}

TEST(Statistics, FilesOnDisk) {
  std::string path = testing::TempDir() + "stats_test.sta";
  std::remove(path.c_str());
  Statistics stats;
  EXPECT_EQ(ReadStatistics(stats, path.c_str()), StatsMissing);
  RecordGame(stats, "Nelo", SingleColumnGame, 99);
  ASSERT_TRUE(WriteStatistics(stats, path.c_str()));
  Statistics back;
  EXPECT_EQ(ReadStatistics(back, path.c_str()), StatsRead);
  EXPECT_EQ(back.names[0].kinds[SingleColumnGame].best, 99);

  // A single byte appended at the end is enough to count as damage.
  std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
  EXPECT_EQ(ReadStatistics(back, path.c_str()), StatsDamaged);
  EXPECT_EQ(back.count, 0);
  std::remove(path.c_str());
}

}  // namespace
