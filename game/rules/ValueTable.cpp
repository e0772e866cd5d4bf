/*
 * Indexes the one-column states compactly and reads or writes the float table of their values.
 * Build runs once through StateLayout. For each set of filled upper rows it numbers the reachable
 * capped upper sums. Then it gives every filled mask a base block, with a second block where 5er
 * Pasch is filled. StateIndex adds base and slot, and StateValue reads the float at that index
 * from a view that ParseValueTable points into the file's own bytes.
 */
#include "ValueTable.h"

#include <cstring>

#include "FileBytes.h"
#include "GameState.h"

namespace {

enum { FiveRowBit = RowBit(FuenferPasch), UpperRowsMask = 63, HeaderSize = 12, CheckSize = 4 };
const uint8_t Magic[4] = {'Q', 'O', 'P', 'T'};
constexpr uint8_t Version = 1;

// The upper sums (capped) that filled upper rows can make: each row face
// holds face x 0..5.
void ReachableSums(int upper_rows, bool reach[UpperCap + 1]) {
  // Only sum 0 is reachable at first. Each filled face row adds face x 0..5 to every sum reached
  // so far, capped at UpperCap. Example: with only the Zweier row filled, 0, 2, 4, 6, 8 and 10 are
  // reachable.
  std::memset(reach, 0, UpperCap + 1);
  reach[0] = true;
  for (int face = 1; face <= 6; ++face) {
    if (!(upper_rows & RowBit(face))) continue;
    bool next[UpperCap + 1] = {};
    for (int u = 0; u <= UpperCap; ++u)
      if (reach[u])
        for (int n = 0; n <= 5; ++n) next[u + face * n > UpperCap ? UpperCap : u + face * n] = true;
    // A fresh array per face keeps one row from being counted twice in the same step.
    std::memcpy(reach, next, sizeof next);
  }
}

TableLayout Build() {
  TableLayout l;
  int32_t slots[64];
  for (int rows = 0; rows < 64; ++rows) {
    bool reach[UpperCap + 1];
    ReachableSums(rows, reach);
    slots[rows] = 0;
    // Reachable sums get slots 0, 1, 2... in increasing order and the rest get -1; slots stay
    // below 64, within int8_t.
    for (int u = 0; u <= UpperCap; ++u)
      l.upper_slot[rows][u] = static_cast<int8_t>(reach[u] ? slots[rows]++ : -1);
  }
  l.count = 0;
  // Blocks follow the order of filled: the five_held = false block first, then a true block only
  // where FuenferPasch's bit is set. count ends as the table's length.
  for (int filled = 0; filled < RowMaskCount; ++filled) {
    l.base[filled][0] = l.count;
    l.count += slots[filled & UpperRowsMask];
    l.base[filled][1] = -1;
    if (filled & FiveRowBit) {
      l.base[filled][1] = l.count;
      l.count += slots[filled & UpperRowsMask];
    }
  }
  return l;
}



}  // namespace

const TableLayout& StateLayout() {
  static const TableLayout layout = Build();
  return layout;
}

int32_t StateIndex(const ColumnState& s) {
  const TableLayout& l = StateLayout();
  // Out-of-range fields give -1 before any array is indexed.
  if (s.filled < 0 || s.filled >= RowMaskCount || s.upper < 0 || s.upper > UpperCap) return -1;
  int32_t base = l.base[s.filled][s.five_held ? 1 : 0];
  int slot = l.upper_slot[s.filled & UpperRowsMask][s.upper];
  return base < 0 || slot < 0 ? -1 : base + slot;
}

// The view borrows the vector's storage and is only valid while the vector lives and is not
// reallocated.
ValueTable ViewOf(const std::vector<float>& values) {
  return {reinterpret_cast<const uint8_t*>(values.data()), static_cast<int32_t>(values.size())};
}

double StateValue(const ValueTable& t, const ColumnState& s) {
  int32_t i = StateIndex(s);
  if (i < 0 || i >= t.count) return 0;
  float v;
  // memcpy avoids relying on the alignment of the bytes, which may lie anywhere inside a resource.
  std::memcpy(&v, t.values + 4 * static_cast<size_t>(i), sizeof v);
  return v;
}

bool ParseValueTable(const uint8_t* data, size_t size, ValueTable& t) {
  t = ValueTable{nullptr, 0};
  size_t count = static_cast<size_t>(StateLayout().count);
  // The size must match the layout's count exactly: a count N needs 12 + 4N + 4 bytes.
  if (!data || size != HeaderSize + 4 * count + CheckSize) return false;
  if (std::memcmp(data, Magic, sizeof Magic) != 0 || data[4] != Version ||
      Get32(data + 8) != count || Get32(data + size - CheckSize) != ByteSum(data, size - CheckSize))
    return false;
  t = ValueTable{data + HeaderSize, static_cast<int32_t>(count)};
  return true;
}

// The count comes from the vector, and ParseValueTable accepts the result only if it equals
// StateLayout().count.
std::vector<uint8_t> FormatValueTable(const std::vector<float>& values) {
  size_t count = values.size();
  std::vector<uint8_t> out(HeaderSize + 4 * count + CheckSize, 0);
  std::memcpy(out.data(), Magic, sizeof Magic);
  out[4] = Version;
  Put32(out.data() + 8, static_cast<uint32_t>(count));
  std::memcpy(out.data() + HeaderSize, values.data(), 4 * count);
  // The checksum covers every byte before it, the header included.
  Put32(out.data() + out.size() - CheckSize, ByteSum(out.data(), out.size() - CheckSize));
  return out;
}
