/*
 * Tests of the computer players: the steps a turn is broken into, the easy level's choices, whole
 * one-column games at both levels, and the German hint texts. Steps replays StepToward on a copy
 * of the state and applies each step as the window would. Each result string therefore records the
 * order of actions: dice out and in, the button down and up, a preview before an entry, and
 * waiting while the cup moves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Advice.h"
#include "ComputerTurn.h"
#include "Dice.h"
#include "Flow.h"
#include "HintText.h"
#include "Random.h"
#include "Simulation.h"
#include "Sums.h"

namespace {

// Builds a game in its choosing moment after `roll` rolls, with the listed faces on the first
// dice; dice not listed keep what InitGameState gave them.
GameState ChoosingWith(std::initializer_list<int> values, int roll) {
  GameState gs;
  InitGameState(gs);
  gs.InProgress = true;
  gs.RollCount = roll;
  int i = 0;
  for (int v : values) gs.dice[i++].value = v;
  return gs;
}

// Counts the faces into a FaceCounts and turns it into an index with KeepIndex; for example {6, 6,
// 6} gives n[6] = 3.
Choice Keep(std::initializer_list<int> faces) {
  FaceCounts f = {};
  for (int face : faces) ++f.n[face];
  return {false, KeepIndex(f), 0, 0, 0, 0};
}

// Runs at most ten steps and stops early at the button's release, an entry or a wait, so a step
// sequence that never finishes still returns.
std::string Steps(GameState gs, const Choice& choice) {
  std::string seen;
  for (int i = 0; i < 10; ++i) {
    ComputerStep s = StepToward(gs, choice);
    switch (s.action) {
      case HoldDie: seen += "out" + std::to_string(s.die) + " "; TakeOutOfCup(gs, s.die, 0, 0); break;
      case ReturnDie: seen += "in" + std::to_string(s.die) + " "; PutIntoCup(gs, s.die); break;
      case PressRoll: seen += "press "; gs.button_pressed = true; break;
      case ReleaseRoll: return seen + "release";
      case PreviewRow: seen += "preview "; SelectPreview(gs, s.column, s.row); break;
      case EnterRow: return seen + "enter" + std::to_string(s.row);
      case ComputerWaits: return seen + "waits";
    }
  }
  return seen;
}

}  // namespace

TEST(ComputerTurn, StepsAsAPersonPlays) {
  // Dice out of the cup one by one, a held die that is not wanted back
  // first, then the roll button down and up.
  GameState gs = ChoosingWith({6, 1, 6, 2, 6}, 1);
  EXPECT_EQ(Steps(gs, Keep({6, 6, 6})), "out1 out3 out5 press release");
  // Dice 2 and 3 now lie on the table. Die 2 is not a wanted six, so it goes back first; die 3
  // stays out, and then dice 1 and 5 come out.
  TakeOutOfCup(gs, 2, 480, 500);
  TakeOutOfCup(gs, 3, 530, 500);
  EXPECT_EQ(Steps(gs, Keep({6, 6, 6})), "in2 out1 out5 press release");
  // Keeping nothing sends both held dice back before the roll.
  EXPECT_EQ(Steps(gs, Keep({})), "in2 in3 press release");
  // An entry is previewed before it is made.
  Choice chance = {true, -1, 0, Chance, 21, 0};
  EXPECT_EQ(Steps(gs, chance), "preview enter13");
  // Not its moment: the cup is moving.
  gs.phase = ShakingPhase;
  EXPECT_EQ(Steps(gs, chance), "waits");
}

TEST(ComputerTurn, EinfachEntersMadeCombinationsAndKeepsTheMostCommonFace) {
  struct Case {
    std::initializer_list<int> dice;
    int roll;
    bool enter;
    int row_or_face;
    int kept;
  } cases[] = {
      {{2, 2, 5, 5, 5}, 1, true, FullHouse, 0},  // 30 at once
      {{1, 3, 3, 6, 6}, 1, false, 6, 2},         // sixes before threes
      {{4, 4, 4, 1, 2}, 2, false, 4, 3},
      {{4, 4, 4, 1, 2}, 3, true, DreierPasch, 0},  // the first of 15 in 3er Pasch and Chance
  };
  for (const Case& c : cases) {
    Choice e = EasyChoice(ChoosingWith(c.dice, c.roll));
    EXPECT_EQ(e.enter, c.enter);
    if (c.enter) {
      EXPECT_EQ(e.row, c.row_or_face);
    } else {
      const FaceCounts& kept = AllDiceSets().keep[e.keep];
      EXPECT_EQ(kept.n[c.row_or_face], c.kept) << c.row_or_face;
      EXPECT_EQ(AllDiceSets().size[e.keep], c.kept);
    }
  }
}

TEST(ComputerTurn, WholeGamesOfBothLevelsFillTheColumn) {
  std::vector<float> none(static_cast<size_t>(StateLayout().count), 0.0f);
  ValueTable flat = ViewOf(none);  // every state worth 0: "Stark" plays greedily
  static ComputerMind mind;
  SeedRandom(7);
  for (PlayerKind kind : {EasyComputer, StrongComputer}) {
    // The decider is asked at each moment of a game seeded with 7, once for each level.
    int total = PlayOneColumnGame(
        [&](const GameState& gs) { return DecideMoment(gs, kind, &flat, mind); });
    EXPECT_GT(total, 0) << kind;
  }
}

TEST(HintText, ChoicesAndTotalsInGerman) {
  Choice ranked[3] = {Keep({6, 6, 6}), Keep({5, 6, 6, 6}), {true, -1, 1, Sechser, 18, 0}};
  // The values are shown rounded to one decimal with a decimal comma, and the lines are joined by
  // CRLF.
  ranked[0].value = 231.44;
  ranked[1].value = 228.91;
  ranked[2].value = 200;
  char text[512];
  FormatHint(ranked, 3, false, text, sizeof text);
  EXPECT_STREQ(text,
               "Halten 6-6-6: erwartet 231,4\r\nHalten 5-6-6-6: erwartet 228,9\r\n"
               "Sechser (18): erwartet 200,0");
  // With the flag set, the text gets a heading line and names the column counting from 1, so
  // column index 1 appears as Spalte 2.
  FormatHint(ranked + 2, 1, true, text, sizeof text);
  EXPECT_STREQ(text, "Sch\xE4tzung \xFC" "ber alle Spalten:\r\nSechser in Spalte 2 (18): gesch\xE4tzt 200,0");
  Choice all = Keep({});
  DescribeChoice(all, false, text, sizeof text);
  EXPECT_STREQ(text, "Alle w\xFCrfeln");
}
