/*
 * Slots from the count up to the capacity stay allocated, and Add grows the vector eight slots at
 * a time.
 */
#include "SimpleStringList.h"

#include <algorithm>

void TSimpleStringList::Add(const std::string& s) {
  if (FCount == FItems.size()) SetCapacity(FItems.size() + CapacityStep);
  FItems[FCount++] = s;
}

void TSimpleStringList::AddUnique(const std::string& s) {
  // Searches only the counted slots, so empty spare slots never make an empty string look present.
  if (std::find(FItems.begin(), FItems.begin() + FCount, s) == FItems.begin() + FCount) Add(s);
}

void TSimpleStringList::SetCapacity(size_t capacity) {
  FItems.resize(capacity);
  FCount = std::min(FCount, capacity);
}

void TSimpleStringList::Clear() {
  FItems.clear();
  FItems.shrink_to_fit();
  FCount = 0;
}
