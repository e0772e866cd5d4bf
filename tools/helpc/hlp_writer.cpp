#include "hlp_writer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace {

constexpr uint32_t FileMagic = 0x00035F3F;
constexpr uint16_t TreeMagic = 0x293B, SystemMagic = 0x036C;
constexpr uint16_t HelpCompiler31 = 21;  // the |SYSTEM minor version of Windows 3.1 help
constexpr uint8_t NormalFile = 4;
constexpr int FileHeaderSize = 9, TreeHeaderSize = 38, LeafHeaderSize = 8;
constexpr int DirectoryPageSize = 1024, ContextPageSize = 2048;
constexpr uint16_t DirectoryTreeFlags = 0x0402, TreeFlags = 0x0002;
// Uncompressed topic blocks of 4 KiB, each behind a 12-byte block header.
constexpr int TopicBlockSize = 4096, BlockHeaderSize = 12;
constexpr int LinkHeaderSize = 21, TopicHeaderSize = 28;
constexpr uint8_t TopicHeaderLink = 0x02, DisplayLink = 0x20;
constexpr uint8_t FontCommand = 0x80, EndOfParagraph = 0x82, EndOfFormats = 0xFF;
constexpr uint16_t SpaceAbove = 0x0002;
constexpr int ParagraphSpace = 6;
constexpr int32_t None = -1;
enum Font : uint16_t { TextFont, HeadingFont, TitleFont };

class Bytes {
 public:
  std::vector<uint8_t> v;
  void U8(uint8_t b) { v.push_back(b); }
  void U16(uint16_t x) { U8(uint8_t(x)), U8(uint8_t(x >> 8)); }
  void U32(uint32_t x) { U16(uint16_t(x)), U16(uint16_t(x >> 16)); }
  void Text(const std::string& s) { v.insert(v.end(), s.begin(), s.end()), U8(0); }
  void Padded(const std::string& s, size_t size) {
    std::string t = s.substr(0, size - 1);
    v.insert(v.end(), t.begin(), t.end());
    v.resize(v.size() + size - t.size(), 0);
  }
  void Append(const Bytes& b) { v.insert(v.end(), b.v.begin(), b.v.end()); }
  size_t Size() const { return v.size(); }
  void Put32(size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
  }
};

// The viewer's compressed numbers: the lowest bit says the wide form.
void CompressedLong(Bytes& b, int32_t x) {
  if (x >= -0x4000 && x < 0x4000)
    b.U16(uint16_t(x * 2 + 0x8000));
  else
    b.U32(uint32_t(x) * 2 + 0x80000000u + 1);
}
void CompressedUShort(Bytes& b, uint16_t x) {
  if (x < 0x80)
    b.U8(uint8_t(x * 2));
  else
    b.U16(uint16_t(x * 2 + 1));
}
void CompressedShort(Bytes& b, int16_t x) { b.U8(uint8_t(x * 2 + 0x80)); }

struct Link {
  uint8_t type;
  Bytes data1, data2;
  size_t Size() const { return LinkHeaderSize + data1.Size() + data2.Size(); }
};

Link DisplayParagraph(const HelpParagraph& p, bool title) {
  Link link{DisplayLink, {}, {}};
  // One string before each formatting command: none before the font, the
  // text before the end of the paragraph.
  link.data2.U8(0);
  link.data2.Text(p.text);
  uint16_t length = uint16_t(link.data2.Size());
  CompressedLong(link.data1, length);
  CompressedUShort(link.data1, length);
  link.data1.U32(0);
  link.data1.U16(SpaceAbove);
  CompressedShort(link.data1, ParagraphSpace);
  link.data1.U8(FontCommand);
  link.data1.U16(title ? TitleFont : p.heading ? HeadingFont : TextFont);
  link.data1.U8(EndOfParagraph);
  link.data1.U8(EndOfFormats);
  return link;
}

// The topic block: every link's place counts from the start of the block.
struct TopicBlock {
  std::vector<Link> links;
  std::vector<size_t> topic_headers;      // link numbers
  std::map<uint32_t, uint32_t> contexts;  // number -> topic offset
};

TopicBlock LayOutTopics(const HelpDocument& doc) {
  TopicBlock block;
  uint32_t characters = 0;  // the topic offset counts the text before a topic
  for (size_t t = 0; t < doc.topics.size(); ++t) {
    const HelpTopic& topic = doc.topics[t];
    for (uint32_t c : topic.contexts) block.contexts[c] = characters;
    block.topic_headers.push_back(block.links.size());
    Link header{TopicHeaderLink, {}, {}};
    header.data1.v.resize(TopicHeaderSize, 0);  // filled in once every link has its place
    header.data2.Text(topic.title);
    block.links.push_back(header);
    block.links.push_back(DisplayParagraph({true, topic.title}, true));
    for (const HelpParagraph& p : topic.paragraphs)
      block.links.push_back(DisplayParagraph(p, false));
    for (size_t i = block.topic_headers.back() + 1; i < block.links.size(); ++i)
      characters += uint32_t(block.links[i].data2.Size());
  }
  return block;
}

Bytes TopicFile(const HelpDocument& doc, std::map<uint32_t, uint32_t>& contexts) {
  TopicBlock block = LayOutTopics(doc);
  std::vector<int32_t> pos;
  int32_t at = BlockHeaderSize;
  for (const Link& l : block.links) pos.push_back(at), at += int32_t(l.Size());
  if (at > TopicBlockSize) throw std::runtime_error("the help text is longer than one topic block");
  // The topic headers: their sizes and where the next topic starts.
  for (size_t h = 0; h < block.topic_headers.size(); ++h) {
    size_t first = block.topic_headers[h];
    size_t last =
        h + 1 < block.topic_headers.size() ? block.topic_headers[h + 1] : block.links.size();
    int32_t size = 0;
    for (size_t i = first; i < last; ++i) size += int32_t(block.links[i].Size());
    Bytes d;
    d.U32(uint32_t(size));
    d.U32(uint32_t(None));  // browse back
    d.U32(uint32_t(None));  // browse forward
    d.U32(uint32_t(h));
    d.U32(uint32_t(None));  // no non-scrolling region
    d.U32(uint32_t(first + 1 < block.links.size() ? pos[first + 1] : None));
    d.U32(uint32_t(last < block.links.size() ? pos[last] : None));
    block.links[first].data1 = d;
  }
  Bytes data;
  data.U32(uint32_t(pos.back()));                       // last link of the block
  data.U32(uint32_t(BlockHeaderSize));                  // first link
  data.U32(uint32_t(pos[block.topic_headers.back()]));  // last topic header
  for (size_t i = 0; i < block.links.size(); ++i) {
    const Link& l = block.links[i];
    data.U32(uint32_t(l.Size()));
    data.U32(uint32_t(l.data2.Size()));
    data.U32(uint32_t(i > 0 ? pos[i - 1] : None));
    data.U32(uint32_t(i + 1 < block.links.size() ? pos[i + 1] : None));
    data.U32(uint32_t(LinkHeaderSize + l.data1.Size()));
    data.U8(l.type);
    data.Append(l.data1);
    data.Append(l.data2);
  }
  data.v.resize(TopicBlockSize, 0);
  contexts = block.contexts;
  return data;
}

Bytes SystemFile(const HelpDocument& doc) {
  Bytes b;
  b.U16(SystemMagic);
  b.U16(HelpCompiler31);
  b.U16(1);
  b.U32(0);  // no date: the same text makes the same file
  b.U16(0);  // topic blocks not compressed
  constexpr uint16_t TitleRecord = 1;
  b.U16(TitleRecord);
  b.U16(uint16_t(doc.title.size() + 1));
  b.Text(doc.title);
  return b;
}

Bytes FontFile() {
  constexpr int FaceSize = 20, FontHeaderSize = 8;
  constexpr uint8_t Bold = 0x01, Swiss = 0x03;
  struct Descriptor {
    uint8_t attributes, half_points;
    uint8_t r, g, b;
  };
  const Descriptor fonts[] = {{0, 20, 0, 0, 0}, {Bold, 22, 0, 36, 128}, {Bold, 28, 128, 0, 0}};
  Bytes b;
  b.U16(1);
  b.U16(uint16_t(std::size(fonts)));
  b.U16(FontHeaderSize);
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

Bytes ContextMapFile(const std::map<uint32_t, uint32_t>& contexts) {
  Bytes b;
  b.U16(uint16_t(contexts.size()));
  for (const auto& [number, offset] : contexts) b.U32(number), b.U32(offset);
  return b;
}

// A B+ tree of one leaf page.
Bytes OneLeafTree(const char* structure, uint16_t flags, int page_size, uint16_t entries,
                  const Bytes& entry_bytes) {
  Bytes b;
  b.U16(TreeMagic);
  b.U16(flags);
  b.U16(uint16_t(page_size));
  b.Padded(structure, 16);
  b.U16(0);       // must be zero
  b.U16(0);       // page splits
  b.U16(0);       // root page
  b.U16(0xFFFF);  // must be -1
  b.U16(1);       // pages
  b.U16(1);       // levels
  b.U32(entries);
  b.U16(uint16_t(page_size - LeafHeaderSize - entry_bytes.Size()));  // free bytes
  b.U16(entries);
  b.U16(0xFFFF);  // previous page
  b.U16(0xFFFF);  // next page
  b.Append(entry_bytes);
  b.v.resize(TreeHeaderSize + page_size, 0);
  return b;
}

void AddInternalFile(Bytes& out, const Bytes& content) {
  out.U32(uint32_t(FileHeaderSize + content.Size()));
  out.U32(uint32_t(content.Size()));
  out.U8(NormalFile);
  out.Append(content);
}

}  // namespace

std::vector<uint8_t> WriteHelpFile(const HelpDocument& doc) {
  if (doc.topics.empty()) throw std::runtime_error("no topics");
  std::map<uint32_t, uint32_t> contexts;
  Bytes topic = TopicFile(doc, contexts);
  // The directory names its files in the viewer's byte order.
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"|CONTEXT", OneLeafTree("L4", TreeFlags, ContextPageSize, 0, {})},
      {"|CTXOMAP", ContextMapFile(contexts)},
      {"|FONT", FontFile()},
      {"|SYSTEM", SystemFile(doc)},
      {"|TOPIC", topic},
  };
  Bytes out;
  out.U32(FileMagic);
  out.U32(0);  // the directory, filled in below
  out.U32(uint32_t(None));
  out.U32(0);  // the file size, filled in below
  Bytes directory;
  for (const auto& [name, content] : files) {
    directory.Text(name);
    directory.U32(uint32_t(out.Size()));
    AddInternalFile(out, content);
  }
  out.Put32(4, uint32_t(out.Size()));
  AddInternalFile(out, OneLeafTree("z4", DirectoryTreeFlags, DirectoryPageSize,
                                   uint16_t(files.size()), directory));
  out.Put32(12, uint32_t(out.Size()));
  return out.v;
}
