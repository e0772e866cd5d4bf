/*
 * Builds, on first use, every table of dice multisets: the 462 keeps, a lookup from base-6 key to
 * index, each keep's roll outcomes with their chances, and each throw's sub-keeps. Ranges are
 * stored as begin arrays closed by a sentinel entry. Five-dice sets are enumerated first, which
 * makes keeps 0..251 the throws.
 */
#include "DiceSets.h"

#include <cstring>

namespace {

int Key(const FaceCounts& f) {
  int key = 0;
  // Each count of 0..5 fits one base-6 digit, with face 6 the highest digit: one 1 and four 6s
  // give 4·6^5 + 1 = 31105.
  for (int face = 6; face >= 1; --face) key = key * 6 + f.n[face];
  return key;
}

int Total(const FaceCounts& f) {
  int total = 0;
  for (int face = 1; face <= 6; ++face) total += f.n[face];
  return total;
}

// Every multiset of `dice` dice, faces from `face` up, appended to list.
void Enumerate(FaceCounts& f, int face, int dice, FaceCounts* list, int& count) {
  if (face == 6) {
    f.n[6] = static_cast<int8_t>(dice);
    list[count++] = f;
    return;
  }
  for (int k = dice; k >= 0; --k) {
    f.n[face] = static_cast<int8_t>(k);
    Enumerate(f, face + 1, dice - k, list, count);
  }
  f.n[face] = 0;
}

// Ways to order a multiset: dice! / product of count!.
double Orderings(const FaceCounts& f) {
  static const int factorial[6] = {1, 1, 2, 6, 24, 120};
  // For example, {1, 1, 6} gives 3! / (2!·1!) = 3 of the 6^3 ordered rolls.
  double ways = factorial[Total(f)];
  for (int face = 1; face <= 6; ++face) ways /= factorial[f.n[face]];
  return ways;
}

void AddRolls(DiceSets& d, int k, int& next) {
  d.roll_begin[k] = next;
  // The outcomes are the keeps of exactly the rolled size. A five-dice keep rolls nothing and
  // reaches itself with chance 1.
  int rolled = 5 - d.size[k];
  double all = 1;
  for (int i = 0; i < rolled; ++i) all *= 6;
  for (int m = 0; m < KeepCount; ++m) {
    if (d.size[m] != rolled) continue;
    FaceCounts sum = d.keep[k];
    for (int face = 1; face <= 6; ++face) sum.n[face] += d.keep[m].n[face];
    d.rolls[next++] = {static_cast<uint16_t>(d.by_key[Key(sum)]), Orderings(d.keep[m]) / all};
  }
}

void AddSubs(DiceSets& d, int t, int& next) {
  d.sub_begin[t] = next;
  const FaceCounts& f = d.keep[t];
  FaceCounts sub = {};
  // Odometer over 0..n[face] for every face.
  for (;;) {
    d.subs[next++] = static_cast<uint16_t>(d.by_key[Key(sub)]);
    int face = 1;
    while (face <= 6 && sub.n[face] == f.n[face]) sub.n[face++] = 0;
    if (face > 6) break;
    ++sub.n[face];
  }
}

DiceSets Build() {
  DiceSets d;
  std::memset(&d, 0, sizeof d);
  int count = 0;
  for (int dice = 5; dice >= 0; --dice) {
    FaceCounts f = {};
    Enumerate(f, 1, dice, d.keep, count);
  }
  // Bytes of 0xFF make every int16 entry -1.
  std::memset(d.by_key, -1, sizeof d.by_key);
  for (int k = 0; k < KeepCount; ++k) {
    d.size[k] = static_cast<int8_t>(Total(d.keep[k]));
    d.by_key[Key(d.keep[k])] = static_cast<int16_t>(k);
  }
  int next = 0;
  for (int k = 0; k < KeepCount; ++k) AddRolls(d, k, next);
  d.roll_begin[KeepCount] = next;
  next = 0;
  for (int t = 0; t < ThrowCount; ++t) AddSubs(d, t, next);
  d.sub_begin[ThrowCount] = next;
  return d;
}

}  // namespace

const DiceSets& AllDiceSets() {
  static const DiceSets sets = Build();
  return sets;
}

int KeepIndex(const FaceCounts& f) {
  int total = 0;
  for (int face = 1; face <= 6; ++face) {
    // Negative counts, or more than five dice in total, have no keep.
    if (f.n[face] < 0) return -1;
    total += f.n[face];
  }
  return total <= 5 ? AllDiceSets().by_key[Key(f)] : -1;
}
