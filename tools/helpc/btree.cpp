/*
 * Builds a B+ tree from entries already in key order. FillLeaves packs each key-plus-value item
 * into leaf pages, and FillParents builds one index level at a time over the level below until a
 * single page is left. Pages are numbered in the order they are written: leaves first, then each
 * index level above them, so the root is always the last page. WriteTree writes a header in front
 * of the pages and reports which leaf holds each entry.
 */
#include "btree.h"

#include <stdexcept>

namespace {

constexpr uint16_t TreeMagic = 0x293B;
constexpr int LeafHeaderSize = 8, IndexHeaderSize = 6;
constexpr uint16_t NoPage = 0xFFFF;

// count is the number of entries in the page. For an index page it leaves out the child named by
// first_child, whose key lives only in first_key.
struct Page {
  Bytes entries;
  uint16_t count = 0;
  Bytes first_key;
  uint16_t first_child = NoPage;  // index pages only
};

// An item that fits no empty page cannot be placed, so the whole tree is refused.
void CheckFits(const Bytes& item, size_t room) {
  if (item.Size() > room) throw std::runtime_error("a tree entry is longer than a page");
}

// The entries filled into pages in order.
std::vector<Page> FillLeaves(const std::vector<TreeEntry>& entries, size_t room) {
  // Starts with one empty page, so an empty entry list still gives one leaf with count 0, which is
  // then the root.
  std::vector<Page> pages(1);
  for (const TreeEntry& e : entries) {
    Bytes item = e.key;
    item.Append(e.value);
    CheckFits(item, room);
    // Items are never split: an item that overflows the current page opens a new one, and
    // CheckFits has already made sure it fits an empty page.
    if (pages.back().entries.Size() + item.Size() > room) pages.emplace_back();
    Page& p = pages.back();
    // The first key is kept so that the parent level can route to this page.
    if (p.count++ == 0) p.first_key = e.key;
    p.entries.Append(item);
  }
  return pages;
}

// The parents of one level's pages (numbered from `first`): each takes a
// first child by number and the next ones by their first key.
std::vector<Page> FillParents(const std::vector<Page>& level, uint16_t first, size_t room) {
  std::vector<Page> parents;
  for (size_t c = 0; c < level.size(); ++c) {
    Bytes item = level[c].first_key;
    item.U16(uint16_t(first + c));
    CheckFits(item, room);
    // The first child of each parent goes into the header's first_child and not into its entries.
    // For example, three leaves under one parent give first_child 0 and the entries key1|1 and
    // key2|2, with count 2.
    if (c == 0 || parents.back().entries.Size() + item.Size() > room) {
      Page parent;
      parent.first_key = level[c].first_key;
      parent.first_child = uint16_t(first + c);
      parents.push_back(parent);
      continue;
    }
    parents.back().entries.Append(item);
    ++parents.back().count;
  }
  return parents;
}

void WritePage(Bytes& out, const Bytes& header, const Bytes& entries, int page_size) {
  size_t start = out.Size();
  out.Append(header);
  out.Append(entries);
  // Pads with zeros to exactly page_size. This relies on the room passed to the Fill functions
  // leaving space for the header.
  out.v.resize(start + page_size, 0);
}

void WriteLeaves(Bytes& out, const std::vector<Page>& leaves, int page_size) {
  for (size_t p = 0; p < leaves.size(); ++p) {
    Bytes h;
    // The leaf header holds the free bytes left, the entry count, and the previous and next leaf
    // numbers, with NoPage at either end.
    h.U16(uint16_t(page_size - LeafHeaderSize - leaves[p].entries.Size()));
    h.U16(leaves[p].count);
    h.U16(p > 0 ? uint16_t(p - 1) : NoPage);
    h.U16(p + 1 < leaves.size() ? uint16_t(p + 1) : NoPage);
    WritePage(out, h, leaves[p].entries, page_size);
  }
}

void WriteParents(Bytes& out, const std::vector<Page>& parents, int page_size) {
  for (const Page& parent : parents) {
    Bytes h;
    h.U16(uint16_t(page_size - IndexHeaderSize - parent.entries.Size()));
    h.U16(parent.count);
    h.U16(parent.first_child);
    WritePage(out, h, parent.entries, page_size);
  }
}

}  // namespace

WrittenTree WriteTree(const TreeShape& shape, const std::vector<TreeEntry>& entries) {
  WrittenTree tree;
  std::vector<Page> leaves = FillLeaves(entries, shape.page_size - LeafHeaderSize);
  for (size_t p = 0; p < leaves.size(); ++p)
    tree.leaf_of_entry.insert(tree.leaf_of_entry.end(), leaves[p].count, uint16_t(p));
  Bytes pages;
  WriteLeaves(pages, leaves, shape.page_size);
  // Index levels up to one root page.
  std::vector<Page> level = leaves;
  uint16_t page_count = uint16_t(leaves.size()), first_of_level = 0, levels = 1;
  while (level.size() > 1) {
    // Parents of the level just built. Their children are numbered from first_of_level, which is 0
    // for the leaves and then the first page of each new level.
    level = FillParents(level, first_of_level, shape.page_size - IndexHeaderSize);
    WriteParents(pages, level, shape.page_size);
    first_of_level = page_count;
    page_count = uint16_t(page_count + level.size());
    ++levels;
  }

  Bytes& b = tree.bytes;
  b.U16(TreeMagic);
  b.U16(shape.flags);
  b.U16(uint16_t(shape.page_size));
  b.Padded(shape.structure, 16);
  b.U16(0);                         // must be zero
  b.U16(0);                         // page splits
  // With a single leaf, page_count is 1 and the root is page 0.
  b.U16(uint16_t(page_count - 1));  // the root comes last
  b.U16(NoPage);
  b.U16(page_count);
  b.U16(levels);
  b.U32(uint32_t(entries.size()));
  b.Append(pages);
  return tree;
}
