// Simulated one-column games under the rules' own dice: "Stark", "Einfach"
// and a random legal player, each from the same seed. Prints mean, standard
// deviation and standard error of the totals, the optimum from the table,
// the time per "Stark" decision and the table's load time and size. Fails
// when the "Stark" mean lies more than three standard errors from the
// optimum, or the levels are not in order.
// Usage: strategy_bench <games> <table file>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "Advice.h"
#include "ComputerTurn.h"
#include "Random.h"
#include "Simulation.h"

namespace {

struct Result {
  const char* name;
  double mean, sd, se;
  int games;
};

Result Simulate(const char* name, const Policy& policy, int games, double* seconds,
                int* decisions) {
  SeedRandom(1);
  double sum = 0, squares = 0;
  for (int i = 0; i < games; ++i) {
    double total = PlayOneColumnGame(policy, seconds, decisions);
    sum += total;
    squares += total * total;
  }
  double mean = sum / games;
  double sd = std::sqrt((squares - games * mean * mean) / (games - 1));
  return {name, mean, sd, sd / std::sqrt(static_cast<double>(games)), games};
}

// At each moment: half the time (while rolls are left) a random keep and a
// roll, else a random open row.
Choice RandomChoice(const GameState& gs, std::mt19937& rng) {
  if (gs.RollCount < 3 && rng() % 2) {
    FaceCounts keep = {};
    for (const Die& d : gs.dice)
      if (rng() % 2) ++keep.n[d.value];
    return {false, KeepIndex(keep), 0, 0, 0, 0};
  }
  int open[RowCount], n = 0;
  for (int row = Einer; row <= Chance; ++row)
    if (gs.sheet.cells[gs.CurrentColumn][row] == EMPTY_CELL) open[n++] = row;
  return {true, -1, gs.CurrentColumn, open[rng() % n], 0, 0};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: strategy_bench <games> <table file>\n");
    return 2;
  }
  int games = std::atoi(argv[1]);
  std::ifstream in(argv[2], std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ValueTable table;
  auto begin = std::chrono::steady_clock::now();
  bool loaded = ParseValueTable(bytes.data(), bytes.size(), table);
  double load = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (games < 2 || !loaded) {
    std::fprintf(stderr, "strategy_bench: no games or no table in %s\n", argv[2]);
    return 2;
  }
  double optimum = StateValue(table, ColumnState{0, 0, false});
  static ComputerMind mind;
  std::mt19937 rng(1);
  double stark_seconds = 0;
  int stark_decisions = 0;
  Result results[3] = {
      Simulate("Stark",
               [&](const GameState& gs) { return DecideMoment(gs, StrongComputer, &table, mind); },
               games, &stark_seconds, &stark_decisions),
      Simulate("Einfach", [](const GameState& gs) { return EasyChoice(gs); }, games, nullptr,
               nullptr),
      Simulate("Zufall", [&](const GameState& gs) { return RandomChoice(gs, rng); }, games, nullptr,
               nullptr),
  };
  std::printf("optimum of a new column: %.4f\n", optimum);
  std::printf("%-8s %10s %10s %8s %8s\n", "level", "mean", "sd", "se", "games");
  for (const Result& r : results)
    std::printf("%-8s %10.4f %10.4f %8.4f %8d\n", r.name, r.mean, r.sd, r.se, r.games);
  std::printf("Stark: %.1f us per decision over %d decisions\n",
              1e6 * stark_seconds / stark_decisions, stark_decisions);
  std::printf("table: %d values, %zu bytes, loaded in %.2f ms\n", int(table.count), bytes.size(),
              1e3 * load);
  bool near = std::fabs(results[0].mean - optimum) <= 3 * results[0].se;
  bool ordered = results[0].mean > results[1].mean && results[1].mean > results[2].mean;
  if (!near) std::printf("FAILED: Stark is more than three standard errors off the optimum\n");
  if (!ordered) std::printf("FAILED: the levels are not in order\n");
  return near && ordered ? 0 : 1;
}
