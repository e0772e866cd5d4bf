// Any bytes as a players file: never reads outside them, takes only known
// kinds and terminated names, and what it takes writes back to the same
// bytes. Each input is also tried with a valid header and check sum, so that
// the seats are reached.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Players.h"

static void ParseAndRewrite(const uint8_t* data, size_t size) {
  Players p;
  DefaultPlayers(p);
  if (!ParsePlayers(data, size, p)) return;
  for (const Seat& s : p.seat)
    if (s.kind < HumanPlayer || s.kind >= PlayerKindCount || !std::memchr(s.name, 0, sizeof s.name))
      std::abort();
  uint8_t file[PlayersFileSize];
  FormatPlayers(p, file);
  Players again;
  uint8_t file_again[PlayersFileSize];
  if (!ParsePlayers(file, sizeof file, again)) std::abort();
  FormatPlayers(again, file_again);
  if (std::memcmp(file, file_again, sizeof file) != 0) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseAndRewrite(data, size);
  std::vector<uint8_t> file = {'Q', 'S', 'P', 'L', 1};
  size_t seats = PlayersFileSize - file.size() - 4;
  file.insert(file.end(), data, data + (size < seats ? size : seats));
  file.resize(PlayersFileSize - 4);
  uint32_t sum = 0;
  for (uint8_t b : file) sum += b;
  for (int i = 0; i < 4; ++i) file.push_back(uint8_t(sum >> (8 * i)));
  ParseAndRewrite(file.data(), file.size());
  return 0;
}
