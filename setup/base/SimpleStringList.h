#pragma once
// A plain list of strings with a count and a capacity that grows by 8 slots.
#include <string>
#include <vector>

class TSimpleStringList {
 public:
  static constexpr size_t CapacityStep = 8;
  void Add(const std::string& s);
  // Adds s unless an equal string (case-sensitive) is present.
  void AddUnique(const std::string& s);
  // Resizes the slots; new slots are empty, strings beyond the capacity go.
  void SetCapacity(size_t capacity);
  // Releases all strings; count and capacity become 0.
  void Clear();
  size_t Count() const { return FCount; }
  size_t Capacity() const { return FItems.size(); }
  const std::string& operator[](size_t index) const { return FItems[index]; }

 private:
  std::vector<std::string> FItems;  // the slots
  size_t FCount = 0;
};
