#pragma once
// Dice as multisets. No row cares which die shows which face, so a throw of
// five dice is how many show each face: 252 throws instead of 7776 ordered
// ones. What a player keeps before a roll is a multiset of 0..5 dice: 462
// keeps, the 252 throws among them (throw t is keep t).

#include <cstdint>

enum { ThrowCount = 252, KeepCount = 462 };
// Throws reached from all keeps together, and keeps of one throw at most
// (five different faces: every subset).
enum { TransitionCount = 4368, MaxKeepsOfThrow = 32 };

struct FaceCounts {
  int8_t n[7];  // n[face], face 1..6; n[0] unused
};

// Rolling the dice that are not kept: the throw it ends in, with its chance.
struct Transition {
  uint16_t to;  // throw
  double chance;
};

struct DiceSets {
  FaceCounts keep[KeepCount];
  int8_t size[KeepCount];
  // Throws that keep k rolls to: rolls[roll_begin[k] .. roll_begin[k + 1]).
  int roll_begin[KeepCount + 1];
  Transition rolls[TransitionCount];
  // Keeps that can be taken from throw t (each sub-multiset once):
  // subs[sub_begin[t] .. sub_begin[t + 1]).
  int sub_begin[ThrowCount + 1];
  uint16_t subs[ThrowCount * MaxKeepsOfThrow];
  int16_t by_key[46656];  // keep index of a multiset by its base-6 key, -1 for none
};

// Built at the first call.
const DiceSets& AllDiceSets();

// The keep (or throw) index of a multiset of at most five dice; -1 otherwise.
int KeepIndex(const FaceCounts& f);
