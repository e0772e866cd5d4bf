/*
 * Writes a help file. The topic text is laid out first, since its offsets feed every index, and
 * each internal file is then built as Bytes. The output is a header, each internal file behind its
 * 9-byte header, and finally a directory tree that maps file names to their offsets. The header's
 * directory offset and file size are patched in once they are known.
 */
#include "hlp_writer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "btree.h"
#include "context_hash.h"
#include "hlp_bytes.h"
#include "keyword_order.h"
#include "topic_file.h"

namespace {

constexpr uint32_t FileMagic = 0x00035F3F;
constexpr uint16_t SystemMagic = 0x036C;
constexpr uint16_t HelpCompiler31 = 21;  // the |SYSTEM minor version of Windows 3.1 help
constexpr uint16_t Lz77Blocks = 4;       // topic blocks of 4 KiB, LZ77-packed
constexpr uint8_t NormalFile = 4;
constexpr int FileHeaderSize = 9;
constexpr uint16_t TreeFlags = 0x0002, DirectoryTreeFlag = 0x0400;
constexpr TreeShape DirectoryTree = {"z4", TreeFlags | DirectoryTreeFlag, 1024};
constexpr TreeShape ContextTree = {"L4", TreeFlags, 2048};
constexpr TreeShape KeywordTree = {"F24", TreeFlags, 2048};
enum SystemRecord : uint16_t { TitleRecord = 1, ConfigRecord = 4 };
// The viewer's buttons to page through the topics in order.
const char BrowseButtons[] = "BrowseButtons()";

// The length counts the terminating zero that Text appends.
void SystemRecordOf(Bytes& b, SystemRecord type, const std::string& text) {
  b.U16(type);
  b.U16(uint16_t(text.size() + 1));
  b.Text(text);
}

Bytes SystemFile(const HelpDocument& doc) {
  Bytes b;
  b.U16(SystemMagic);
  b.U16(HelpCompiler31);
  b.U16(1);
  // A zero date means the same input always gives byte-identical output.
  b.U32(0);  // no date: the same text makes the same file
  b.U16(Lz77Blocks);
  SystemRecordOf(b, TitleRecord, doc.title);
  SystemRecordOf(b, ConfigRecord, BrowseButtons);
  return b;
}

Bytes FontFile() {
  constexpr int FaceSize = 20, FontHeaderSize = 8;
  constexpr uint8_t Bold = 0x01, Swiss = 0x03;
  struct Descriptor {
    uint8_t attributes, half_points;
    uint8_t r, g, b;
  };
  // In the order of HelpFont.
  const Descriptor fonts[] = {{0, 20, 0, 0, 0}, {Bold, 22, 0, 36, 128}, {Bold, 28, 128, 0, 0}};
  Bytes b;
  b.U16(1);
  b.U16(uint16_t(std::size(fonts)));
  b.U16(FontHeaderSize);
  // The face names start after the 8-byte header, and the descriptors start after the single
  // 20-byte face name.
  b.U16(FontHeaderSize + FaceSize);
  b.Padded("Arial", FaceSize);
  for (const Descriptor& f : fonts) {
    b.U8(f.attributes);
    b.U8(f.half_points);
    b.U8(Swiss);
    b.U16(0);  // the face
    b.U8(f.r), b.U8(f.g), b.U8(f.b);
    b.U8(255), b.U8(255), b.U8(255);
  }
  return b;
}

// std::map sorts the numbers. A number used twice throws, even when both uses are in one topic.
Bytes ContextMapFile(const HelpDocument& doc, const std::vector<uint32_t>& topic_offsets) {
  std::map<uint32_t, uint32_t> contexts;
  for (size_t t = 0; t < doc.topics.size(); ++t)
    for (uint32_t c : doc.topics[t].contexts)
      if (!contexts.emplace(c, topic_offsets[t]).second)
        throw std::runtime_error("context " + std::to_string(c) + " names two topics");
  Bytes b;
  b.U16(uint16_t(contexts.size()));
  for (const auto& [number, offset] : contexts) b.U32(number), b.U32(offset);
  return b;
}

// The topics that jumps lead to, by the number of their name.
Bytes ContextFile(const HelpDocument& doc, const std::vector<uint32_t>& topic_offsets) {
  std::map<uint32_t, size_t> topic_of;
  for (size_t t = 0; t < doc.topics.size(); ++t)
    if (!doc.topics[t].name.empty() && !topic_of.emplace(ContextHash(doc.topics[t].name), t).second)
      throw std::runtime_error("two names of one number: " + doc.topics[t].name);
  std::vector<TreeEntry> entries;
  for (const auto& [hash, topic] : topic_of) {
    TreeEntry e;
    e.key.U32(hash);
    e.value.U32(topic_offsets[topic]);
    entries.push_back(e);
  }
  return WriteTree(ContextTree, entries).bytes;
}

struct KeywordFiles {
  Bytes tree, data, map;
};

// The keywords in the viewer's order; each leads to the topics that name it.
KeywordFiles KeywordIndex(const HelpDocument& doc, const std::vector<uint32_t>& topic_offsets) {
  std::map<std::string, std::vector<uint32_t>, KeywordLess> topics_of;
  for (size_t t = 0; t < doc.topics.size(); ++t)
    for (const std::string& k : doc.topics[t].keywords) {
      std::vector<uint32_t>& offsets = topics_of[k];
      // A topic that lists a keyword twice is stored once. Offsets stay in topic order.
      if (std::find(offsets.begin(), offsets.end(), topic_offsets[t]) == offsets.end())
        offsets.push_back(topic_offsets[t]);
    }
  KeywordFiles files;
  std::vector<TreeEntry> entries;
  for (const auto& [keyword, offsets] : topics_of) {
    TreeEntry e;
    e.key.Text(keyword);
    e.value.U16(uint16_t(offsets.size()));
    // The value is the topic count and the byte offset of its list in data. For example, a first
    // keyword with two topics gets 0 and the next one gets 8.
    e.value.U32(uint32_t(files.data.Size()));
    for (uint32_t o : offsets) files.data.U32(o);
    entries.push_back(e);
  }
  WrittenTree tree = WriteTree(KeywordTree, entries);
  files.tree = tree.bytes;
  // Per leaf page, the number of its first keyword.
  std::vector<std::pair<uint32_t, uint16_t>> pages;
  // Records where each leaf starts: leaf_of_entry {0,0,0,1,1} gives the pairs (0,0) and (3,1).
  for (size_t i = 0; i < tree.leaf_of_entry.size(); ++i)
    if (i == 0 || tree.leaf_of_entry[i] != tree.leaf_of_entry[i - 1])
      pages.emplace_back(uint32_t(i), tree.leaf_of_entry[i]);
  files.map.U16(uint16_t(pages.size()));
  for (const auto& [first, page] : pages) files.map.U32(first), files.map.U16(page);
  return files;
}

void AddInternalFile(Bytes& out, const Bytes& content) {
  // The first size includes the 9-byte header and the second counts only the content.
  out.U32(uint32_t(FileHeaderSize + content.Size()));
  out.U32(uint32_t(content.Size()));
  out.U8(NormalFile);
  out.Append(content);
}

}  // namespace

std::vector<uint8_t> WriteHelpFile(const HelpDocument& doc) {
  // Refused before any file is built.
  if (doc.topics.empty()) throw std::runtime_error("no topics");
  TopicFile topic = WriteTopicFile(doc);
  KeywordFiles keywords = KeywordIndex(doc, topic.topic_offsets);
  // The directory names its files in the viewer's byte order.
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"|CONTEXT", ContextFile(doc, topic.topic_offsets)},
      {"|CTXOMAP", ContextMapFile(doc, topic.topic_offsets)},
      {"|FONT", FontFile()},
      {"|KWBTREE", keywords.tree},
      {"|KWDATA", keywords.data},
      {"|KWMAP", keywords.map},
      {"|SYSTEM", SystemFile(doc)},
      {"|TOPIC", topic.bytes},
  };
  Bytes out;
  out.U32(FileMagic);
  // The directory offset and the file size are placeholders, patched through Put32 at byte offsets
  // 4 and 12.
  out.U32(0);  // the directory, filled in below
  out.U32(uint32_t(None));
  out.U32(0);  // the file size, filled in below
  std::vector<TreeEntry> directory;
  for (const auto& [name, content] : files) {
    TreeEntry e;
    e.key.Text(name);
    // Each file's offset points at its internal-file header, not at its content.
    e.value.U32(uint32_t(out.Size()));
    directory.push_back(e);
    AddInternalFile(out, content);
  }
  // The directory is the next internal file, so its offset is the current size.
  out.Put32(4, uint32_t(out.Size()));
  AddInternalFile(out, WriteTree(DirectoryTree, directory).bytes);
  // The total size is known only after the directory is written.
  out.Put32(12, uint32_t(out.Size()));
  return out.v;
}
