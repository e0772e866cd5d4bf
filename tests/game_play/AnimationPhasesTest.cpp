// Counting of the cup phases: ticks per phase, the order inside a tick, the
// swing of the shaking cup and the guard against nested ticks.
#include "CupPhases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Dice.h"
#include "Flow.h"
#include "Random.h"

extern const PhaseHooks hooks;
extern const PhaseHooks flow_hooks;

namespace {

CupPhases phases;
// What the ticks did, one word per hook call: "c3" cup frame 3, "s0"
// shaking frame 0, "f" final picture, "O" "C" "S" the ends of the phases.
std::vector<std::string> log;
// What an ended hook starts next.
bool shake_after_closing, open_after_shaking;
bool nest_in_draw;

void DrawCup(int frame) {
  log.push_back("c" + std::to_string(frame));
  if (nest_in_draw) CupTick(phases, hooks);
}
void DrawShaking(int frame) { log.push_back("s" + std::to_string(frame)); }
void DrawFinal() { log.push_back("f"); }
void OpeningEnded() { log.push_back("O"); }
void ClosingEnded() {
  log.push_back("C");
  if (shake_after_closing) BeginShaking(phases);
}
void ShakingEnded() {
  log.push_back("S");
  if (open_after_shaking) BeginOpening(phases);
}

}  // namespace

const PhaseHooks hooks = {DrawCup, DrawShaking, DrawFinal, OpeningEnded, ClosingEnded,
                          ShakingEnded};

namespace {

class AnimationPhasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    phases = CupPhases{};
    log.clear();
    shake_after_closing = open_after_shaking = nest_in_draw = false;
    SeedRandom(1234);
  }

  // Ticks until no phase is left; returns their number.
  int RunToEnd() { return RunToEndWith(hooks); }
  int RunToEndWith(const PhaseHooks& with) {
    int ticks = 0;
    do ++ticks;
    while (CupTick(phases, with) && ticks < 1000);
    return ticks;
  }

  static std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
  }
};

TEST_F(AnimationPhasesTest, CupPhasesTakeTheirTicksAndFrames) {
  struct Case {
    const char* name;
    int cup_frame;
    void (*begin)(CupPhases&);
    int ticks;
    const char* drawn;
    int cup_frame_after;
  } cases[] = {
      {"closing from a lifted cup", 8, BeginClosing, 8, "c7 c6 c5 c4 c3 c2 c1 c0 C", 0},
      {"closing from a closed cup", 0, BeginClosing, 1, "c0 C", 0},
      {"opening", 0, BeginOpening, 9, "c0 c1 c2 c3 c4 c5 c6 c7 c8 O", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    phases.cup_frame = c.cup_frame;
    c.begin(phases);
    EXPECT_EQ(RunToEnd(), c.ticks);
    EXPECT_EQ(Joined(log), c.drawn);
    EXPECT_EQ(phases.cup_frame, c.cup_frame_after);
    EXPECT_FALSE(AnyCupPhase(phases));
  }
}

TEST_F(AnimationPhasesTest, ShakingLastsTenToThirtyTicksAndSwingsBetweenLowAndHighFrames) {
  std::set<int> lengths;
  for (unsigned seed = 0; seed < 3000; ++seed) {
    SeedRandom(seed);
    phases = CupPhases{};
    log.clear();
    BeginShaking(phases);
    int ticks = RunToEnd();
    lengths.insert(ticks);
    ASSERT_EQ(log.size(), size_t(ticks) + 2) << "seed " << seed;
    ASSERT_EQ(log[0], "s0");
    ASSERT_EQ(log[ticks], "f");
    ASSERT_EQ(log[ticks + 1], "S");
    // Each frame moves one or two steps (or stays at an end); the direction
    // turns only at the low frames 0..2 or the high frames 5..8.
    int dir = 1, highest = 0;
    for (int i = 1; i < ticks; ++i) {
      int before = std::stoi(log[i - 1].substr(1)), frame = std::stoi(log[i].substr(1));
      ASSERT_GE(frame, 0);
      ASSERT_LE(frame, 8);
      int step = frame - before;
      ASSERT_LE(std::abs(step), 2) << "seed " << seed;
      if (step != 0 && (step > 0) != (dir > 0)) {
        ASSERT_TRUE(dir > 0 ? before >= 5 : before <= 2) << "seed " << seed << " tick " << i;
        dir = -dir;
      }
      highest = std::max(highest, frame);
    }
    ASSERT_GE(highest, 5) << "seed " << seed;
  }
  EXPECT_EQ(*lengths.begin(), 10);
  EXPECT_EQ(*lengths.rbegin(), 30);
  EXPECT_EQ(lengths.size(), 21u);
}

TEST_F(AnimationPhasesTest, APhaseBegunByAnEarlierOneStepsInTheSameTick) {
  shake_after_closing = open_after_shaking = true;
  phases.cup_frame = 0;
  BeginClosing(phases);
  ASSERT_TRUE(CupTick(phases, hooks));
  EXPECT_EQ(Joined(log), "c0 C s0");

  // The opening is handled before the shaking in a tick: it starts one tick
  // after the shaking ended, with the cup down.
  log.clear();
  // The rest of the shaking, then the nine frames of the opening.
  int shake_ticks_left = phases.shake_ticks;
  EXPECT_EQ(RunToEnd(), shake_ticks_left + 9);
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(Joined({log.end() - 12, log.end()}), "f S c0 c1 c2 c3 c4 c5 c6 c7 c8 O");
  EXPECT_EQ(phases.cup_frame, 8);
}

TEST_F(AnimationPhasesTest, ATickInsideAnotherDoesNothing) {
  nest_in_draw = true;
  phases.cup_frame = 8;
  BeginClosing(phases);
  EXPECT_TRUE(CupTick(phases, hooks));
  EXPECT_EQ(Joined(log), "c7");
  EXPECT_EQ(phases.cup_frame, 7);
  EXPECT_FALSE(phases.in_tick);
}

// The cup phases driving the game's flow, as the window does: the dice keep
// their values through the whole shaking and change only at its end.
GameState game;
std::vector<int> values_before;
int shaking_draws;

std::vector<int> Values() {
  std::vector<int> v;
  for (const Die& d : game.dice) v.push_back(d.value);
  return v;
}

void Start(const FlowStep& step) {
  if (step.start == ClosingPhase) BeginClosing(phases);
  if (step.start == ShakingPhase) BeginShaking(phases);
  if (step.start == OpeningPhase) BeginOpening(phases);
}

void NoDraw(int) {}
void NoFinal() {}
void CountShaking(int) {
  ++shaking_draws;
  EXPECT_EQ(Values(), values_before);
}
void FlowOpeningEnded() { Start(OpeningEnded(game)); }
void FlowClosingEnded() { Start(ClosingEnded(game)); }
void FlowShakingEnded() { Start(ShakingEnded(game)); }

TEST_F(AnimationPhasesTest, DiceKeepTheirValuesWhileTheCupShakes) {
  InitGameState(game);
  for (int roll = 1; roll <= 3; ++roll) {
    SCOPED_TRACE(roll);
    values_before = Values();
    shaking_draws = 0;
    ASSERT_TRUE(PressRollButton(game));
    ReleaseRollButton(game);
    Start(RequestRoll(game));
    int ticks = RunToEndWith(flow_hooks);
    EXPECT_GE(shaking_draws, 10);
    EXPECT_LE(shaking_draws, 30);
    // From the closed cup the closing shares its tick with the first shake.
    EXPECT_EQ(ticks, (roll == 1 ? 0 : 7) + shaking_draws + 9);
    EXPECT_NE(Values(), values_before);
    EXPECT_EQ(CurrentFlowState(game), Choosing);
    EXPECT_EQ(game.RollCount, roll);
    EXPECT_EQ(phases.cup_frame, 8);
  }
  EXPECT_FALSE(PressRollButton(game));
}

}  // namespace

const PhaseHooks flow_hooks = {NoDraw, CountShaking, NoFinal, FlowOpeningEnded, FlowClosingEnded,
                               FlowShakingEnded};
