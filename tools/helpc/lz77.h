// The help viewer's LZ77 variant: a flag byte before every eight items, its
// bits from the lowest up; a clear bit is one literal byte, a set bit a
// 16-bit back reference (low 12 bits distance - 1, high 4 bits length - 3).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Packs pieces one after another; a piece refers back into the pieces before
// it but ends within itself, so each piece's packed size is known at once.
class Lz77Encoder {
 public:
  void Add(const std::vector<uint8_t>& piece);
  const std::vector<uint8_t>& Packed() const { return packed_; }
  size_t PlainSize() const { return data_.size(); }

 private:
  std::vector<uint8_t> data_, packed_;
  size_t items_ = 0, flag_at_ = 0;
};
