#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Solver.h"
#include "ValueTable.h"

// The table the game ships is the one the solver computes from the rules.
TEST(ValueTable, ShippedTableIsTheComputedOne) {
  std::ifstream in(std::string(QUAD_RESOURCES) + "/Quaderon.opt", std::ios::binary);
  std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> computed;
  ComputeValueTable(computed);
  EXPECT_TRUE(FormatValueTable(computed) == shipped)
      << "game/resources/Quaderon.opt is stale: run optgen game/resources/Quaderon.opt";
}
