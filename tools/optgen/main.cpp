// Computes the value of every state between turns of a one-column game under
// optimal play and writes the table that the game ships.
// Usage: optgen <table file>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Solver.h"
#include "ValueTable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: optgen <table file>\n");
    return 2;
  }
  auto begin = std::chrono::steady_clock::now();
  std::vector<float> values;
  ComputeValueTable(values);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::vector<uint8_t> bytes = FormatValueTable(values);
  FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "optgen: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%zu states, %zu bytes, %.1f s; a new column is worth %.4f\n", values.size(),
              bytes.size(), seconds, StateValue(ViewOf(values), ColumnState{0, 0, false}));
  return 0;
}
