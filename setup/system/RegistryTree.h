#pragma once
// A registry key with its values and subkeys read into memory, so that the
// journal can make a key deleted during the run again as it was.
#include <windows.h>

#include <string>
#include <vector>

struct TRegValue {
  std::string Name;
  DWORD Type;
  std::string Data;
};

struct TRegTree {
  std::string Name;  // relative to the parent it was read under
  std::vector<TRegValue> Values;
  std::vector<TRegTree> Subkeys;
};

// False when subkey of parent does not open.
bool ReadRegTree(HKEY parent, const std::string& subkey, TRegTree& tree);
