#pragma once
// The uninstall data file's header written out by hand from the format
// table, offsets as plain numbers: signature at 0, count at 8, the name's
// length byte at 12 and its characters from 13, the directory at 76, the
// administrator flag at 336, 340 bytes in all.
#include <cstring>
#include <string>

inline std::string HandMadeUndoHeader(char count, const std::string& name, const std::string& dir,
                                      char admin) {
  std::string h(340, '\0');
  std::memcpy(&h[0], "u111-32\x1A", 8);
  h[8] = count;
  h[12] = char(name.size());
  h.replace(13, name.size(), name);
  h.replace(76, dir.size(), dir);
  h[336] = admin;
  return h;
}
