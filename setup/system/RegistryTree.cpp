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
    if (ReadRegTree(key.Handle, std::string(name.data(), nameLength), subtree))
      tree.Subkeys.push_back(std::move(subtree));
  }
  return true;
}

bool WriteRegTree(HKEY parent, const TRegTree& tree) {
  TRegKey key;
  if (RegCreateKeyExA(parent, tree.Name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key.Handle,
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool written = true;
  for (const TRegValue& value : tree.Values)
    written &= RegSetValueExA(key.Handle, value.Name.c_str(), 0, value.Type,
                              reinterpret_cast<const BYTE*>(value.Data.data()),
                              DWORD(value.Data.size())) == ERROR_SUCCESS;
  for (const TRegTree& subtree : tree.Subkeys) written &= WriteRegTree(key.Handle, subtree);
  return written;
}
