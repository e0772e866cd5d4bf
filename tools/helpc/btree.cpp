#include "btree.h"

#include <stdexcept>

namespace {

constexpr uint16_t TreeMagic = 0x293B;
constexpr int LeafHeaderSize = 8, IndexHeaderSize = 6;
constexpr uint16_t NoPage = 0xFFFF;

struct Page {
  Bytes entries;
  uint16_t count = 0;
  Bytes first_key;
  uint16_t first_child = NoPage;  // index pages only
};

// Leaf entries filled into pages of `room` bytes, in order.
std::vector<Page> FillLeaves(const std::vector<Bytes>& items, const std::vector<Bytes>& keys,
                             size_t room) {
  std::vector<Page> pages(1);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Size() > room) throw std::runtime_error("a tree entry is longer than a page");
    if (pages.back().entries.Size() + items[i].Size() > room) pages.emplace_back();
    Page& p = pages.back();
    if (p.count++ == 0) p.first_key = keys[i];
    p.entries.Append(items[i]);
  }
  return pages;
}

void WritePage(Bytes& out, const Bytes& header, const Bytes& entries, int page_size) {
  size_t start = out.Size();
  out.Append(header);
  out.Append(entries);
  out.v.resize(start + page_size, 0);
}

}  // namespace

WrittenTree WriteTree(const TreeShape& shape, const std::vector<TreeEntry>& entries) {
  WrittenTree tree;
  std::vector<Bytes> items, keys;
  for (const TreeEntry& e : entries) {
    Bytes item = e.key;
    item.Append(e.value);
    items.push_back(item), keys.push_back(e.key);
  }
  std::vector<Page> leaves = FillLeaves(items, keys, shape.page_size - LeafHeaderSize);
  for (size_t p = 0; p < leaves.size(); ++p)
    tree.leaf_of_entry.insert(tree.leaf_of_entry.end(), leaves[p].count, uint16_t(p));

  Bytes pages;
  for (size_t p = 0; p < leaves.size(); ++p) {
    Bytes h;
    h.U16(uint16_t(shape.page_size - LeafHeaderSize - leaves[p].entries.Size()));
    h.U16(leaves[p].count);
    h.U16(p > 0 ? uint16_t(p - 1) : NoPage);
    h.U16(p + 1 < leaves.size() ? uint16_t(p + 1) : NoPage);
    WritePage(pages, h, leaves[p].entries, shape.page_size);
  }
  // Index levels up to one root page: each names its children by page number.
  std::vector<Page> level = leaves;
  uint16_t next_page = uint16_t(leaves.size()), first_of_level = 0, levels = 1;
  while (level.size() > 1) {
    // Each parent takes a first child by number and the next ones by key.
    std::vector<Page> parents;
    for (size_t c = 0; c < level.size(); ++c) {
      Bytes item = level[c].first_key;
      item.U16(uint16_t(first_of_level + c));
      size_t room = shape.page_size - IndexHeaderSize;
      if (item.Size() > room) throw std::runtime_error("a tree key is longer than a page");
      if (c == 0 || parents.back().entries.Size() + item.Size() > room) {
        Page parent;
        parent.first_key = level[c].first_key;
        parent.first_child = uint16_t(first_of_level + c);
        parents.push_back(parent);
        continue;
      }
      parents.back().entries.Append(item);
      ++parents.back().count;
    }
    for (const Page& parent : parents) {
      Bytes h;
      h.U16(uint16_t(shape.page_size - IndexHeaderSize - parent.entries.Size()));
      h.U16(parent.count);
      h.U16(parent.first_child);
      WritePage(pages, h, parent.entries, shape.page_size);
    }
    first_of_level = next_page;
    next_page = uint16_t(next_page + parents.size());
    level = parents;
    ++levels;
  }

  Bytes& b = tree.bytes;
  b.U16(TreeMagic);
  b.U16(shape.flags);
  b.U16(uint16_t(shape.page_size));
  b.Padded(shape.structure, 16);
  b.U16(0);                        // must be zero
  b.U16(0);                        // page splits
  b.U16(uint16_t(next_page - 1));  // the root comes last
  b.U16(NoPage);
  b.U16(next_page);
  b.U16(levels);
  b.U32(uint32_t(entries.size()));
  b.Append(pages);
  return tree;
}
