/*
 * Copies a registry key into memory recursively: first every value of the key with its name, type
 * and raw data, then, depth first, each subkey that can be opened.
 */
#include "RegistryTree.h"

#include <algorithm>

#include "Handles.h"

bool ReadRegTree(HKEY parent, const std::string& subkey, TRegTree& tree) {
  TRegKey key;
  if (RegOpenKeyExA(parent, subkey.c_str(), 0, KEY_READ, &key.Handle) != ERROR_SUCCESS)
    return false;
  tree.Name = subkey;
  DWORD longestKey = 0, longestValueName = 0, longestData = 0;
  RegQueryInfoKeyA(key.Handle, nullptr, nullptr, nullptr, nullptr, &longestKey, nullptr, nullptr,
                   &longestValueName, &longestData, nullptr, nullptr);
  // One name buffer serves both values and subkeys, so it takes the longer of the two maximum
  // lengths, plus one for the terminating zero that those lengths leave out.
  std::vector<char> name(std::max(longestKey, longestValueName) + 1);
  std::vector<char> data(longestData + 1);
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = DWORD(name.size()), dataLength = DWORD(data.size()), type = 0;
    if (RegEnumValueA(key.Handle, i, name.data(), &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(data.data()), &dataLength) != ERROR_SUCCESS)
      break;
    tree.Values.push_back(
        {std::string(name.data(), nameLength), type, std::string(data.data(), dataLength)});
  }
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = DWORD(name.size());
    if (RegEnumKeyExA(key.Handle, i, name.data(), &nameLength, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS)
      break;
    TRegTree subtree;
    // A subkey that cannot be opened, for example for lack of read rights, is left out and does
    // not end the reading of its siblings.
    if (ReadRegTree(key.Handle, std::string(name.data(), nameLength), subtree))
      tree.Subkeys.push_back(std::move(subtree));
  }
  return true;
}
