/*
 * Packs bytes in the viewer's LZ77 form. Each Add appends a piece to the plain data and encodes it
 * greedily: at every position it takes the longest earlier copy of 3 to 18 bytes within 4096 back,
 * and otherwise a literal.
 */
#include "lz77.h"

#include <algorithm>

namespace {

constexpr size_t Window = 4096, MinMatch = 3, MaxMatch = 18, ItemsPerFlag = 8;

struct Match {
  size_t distance = 0, length = 0;
};

// The longest earlier copy of the bytes at `at` that ends by `end`; the
// nearest among equals.
Match LongestMatch(const std::vector<uint8_t>& data, size_t at, size_t end) {
  Match best;
  size_t limit = std::min(MaxMatch, end - at);
  for (size_t d = 1; d <= Window && d <= at; ++d) {
    if (data[at - d] != data[at]) continue;
    size_t n = 1;
    while (n < limit && data[at - d + n] == data[at + n]) ++n;
    if (n > best.length) best = {d, n};
    if (n == limit) break;
  }
  return best;
}

}  // namespace

void Lz77Encoder::Add(const std::vector<uint8_t>& piece) {
  size_t at = data_.size();
  data_.insert(data_.end(), piece.begin(), piece.end());
  while (at < data_.size()) {
    // items_ runs on across pieces, so a flag byte opened by one piece can also carry the bits of
    // the next piece's first items.
    if (items_++ % ItemsPerFlag == 0) flag_at_ = packed_.size(), packed_.push_back(0);
    Match m = LongestMatch(data_, at, data_.size());
    if (m.length < MinMatch) {
      packed_.push_back(data_[at++]);
      continue;
    }
    packed_[flag_at_] |= uint8_t(1 << ((items_ - 1) % ItemsPerFlag));
    // Example: distance 5 and length 7 give 4 | (4 << 12) = 0x4004, stored low byte first as 04
    // 40.
    uint16_t code = uint16_t((m.distance - 1) | (m.length - MinMatch) << 12);
    packed_.push_back(uint8_t(code)), packed_.push_back(uint8_t(code >> 8));
    at += m.length;
  }
}
