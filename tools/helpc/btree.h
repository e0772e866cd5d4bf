// The help file's B+ trees: leaf pages in key order, linked both ways, under
// index pages whose entries name the first key of each child but the first.
#pragma once

#include <cstdint>
#include <vector>

#include "hlp_bytes.h"

struct TreeEntry {
  Bytes key, value;  // a leaf entry is the key followed by the value
};

struct TreeShape {
  const char* structure;  // the letters of the entry's fields
  uint16_t flags;
  int page_size;
};

// The tree over entries already in key order, and the number of the leaf
// page that holds each entry.
struct WrittenTree {
  Bytes bytes;
  std::vector<uint16_t> leaf_of_entry;
};

WrittenTree WriteTree(const TreeShape& shape, const std::vector<TreeEntry>& entries);
