// Any bytes as a statistics file: never reads outside them, and what it takes
// writes back to a file that reads the same. Each input is also tried with a
// valid header and check sum, so that the entries are reached.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Statistics.h"

static void ParseAndRewrite(const uint8_t* data, size_t size) {
  Statistics stats;
  if (!ParseStatistics(data, size, stats)) return;
  if (stats.count < 0 || stats.count > StatsMaxNames) std::abort();
  uint8_t file[StatsFileMaxSize];
  size_t n = FormatStatistics(stats, file);
  Statistics again;
  uint8_t file_again[StatsFileMaxSize];
  if (!ParseStatistics(file, n, again) || FormatStatistics(again, file_again) != n ||
      std::memcmp(file, file_again, n) != 0)
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseAndRewrite(data, size);
  size_t count = size / StatsEntrySize;
  if (count > StatsMaxNames) count = StatsMaxNames;
  std::vector<uint8_t> file = {'Q', 'S', 'T', 'A', 1, uint8_t(count)};
  file.insert(file.end(), data, data + count * StatsEntrySize);
  uint32_t sum = 0;
  for (uint8_t b : file) sum += b;
  for (int i = 0; i < 4; ++i) file.push_back(uint8_t(sum >> (8 * i)));
  ParseAndRewrite(file.data(), file.size());
  return 0;
}
