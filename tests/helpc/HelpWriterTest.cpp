/*
 * Tests the help compiler: parsing help text into topics, paragraphs, spans, keywords and
 * contexts, the LZ77 packer, the B+ tree writer and the complete help file writer. The helpers
 * read written bytes on their own, as a viewer does. HelpFile walks the internal directory tree to
 * find each internal file, and TreeReader walks B+ tree pages from a header. ReadTopicLinks
 * unpacks the topic blocks and follows the chain of links, and JumpsOf scans a display link's
 * formatting commands. The file test checks contexts, context map, topics and keyword index
 * against the parsed document, and the last test requires the committed help file to equal a fresh
 * build byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "btree.h"
#include "help_text.h"
#include "hlp_writer.h"
#include "keyword_order.h"
#include "lz77.h"

namespace {

using ByteVector = std::vector<uint8_t>;

// Reads the whole file as binary; if the file cannot be opened the stream yields nothing and the
// result is empty, which the last test asserts against.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t U32(const ByteVector& b, size_t at) {
  // Little-endian: bytes 01 02 03 04 give 0x04030201. The top byte is widened to uint32_t first
  // because it would otherwise be shifted as an int, and a byte of 0x80 or more shifted by 24
  // overflows int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const ByteVector& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// Reads up to the first zero byte from at, so a zero must follow before the buffer ends.
std::string Str(const ByteVector& b, size_t at) { return reinterpret_cast<const char*>(&b[at]); }

// The viewer's side of the packing.
ByteVector ExpandLz77(const ByteVector& packed) {
  ByteVector out;
  for (size_t at = 0; at < packed.size();) {
    // Each group starts with a flag byte whose bits, lowest first, say for up to eight items
    // whether the next one is a literal byte (bit clear) or a two-byte back reference (bit set).
    uint8_t flags = packed[at++];
    // The size check ends the group early when the input runs out, so unused flag bits after the
    // last item are ignored.
    for (int bit = 0; bit < 8 && at < packed.size(); ++bit) {
      if (!(flags & (1 << bit))) {
        out.push_back(packed[at++]);
        continue;
      }
      uint16_t code = U16(packed, at);
      at += 2;
      // Low 12 bits are distance minus 1, top 4 bits are length minus 3: code 0x2004 copies 5
      // bytes from 5 bytes back.
      size_t distance = (code & 0x0FFF) + 1, length = (code >> 12) + 3u;
      if (distance > out.size()) throw std::runtime_error("reference before the start");
      // Copies one byte at a time so a length longer than the distance repeats a short run:
      // distance 1 with length 18 repeats the last byte 18 times.
      for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
  }
  return out;
}

// A B+ tree read as the viewer reads it. Entries are found by position; the
// caller's function says how long an entry is.
struct TreeReader {
  // Held by reference, so a reader must not outlive the byte vector it reads.
  const ByteVector& b;
  size_t start;  // the tree header
  std::function<size_t(size_t)> entry_size;
  uint16_t PageSize() const { return U16(b, start + 4); }
  // Pages follow a 38-byte header, all of PageSize bytes: with 256-byte pages, page 2 starts at
  // start + 550.
  size_t Page(uint16_t n) const { return start + 38 + size_t(n) * PageSize(); }
  uint16_t Levels() const { return U16(b, start + 32); }
  uint16_t Root() const { return U16(b, start + 26); }

  // Every entry along the leaves, from the leftmost one.
  std::vector<size_t> Entries() const {
    // Starts at the root and takes each index page's first child (at +4) down Levels - 1 steps,
    // reaching the leftmost leaf.
    uint16_t page = Root();
    for (int l = 1; l < Levels(); ++l) page = U16(b, Page(page) + 4);
    std::vector<size_t> entries;
    // Leaves are chained: entry count at +2, previous page at +4, next page at +6, entries from
    // +8; 0xFFFF ends the chain and marks the first leaf's previous page.
    for (uint16_t prev = 0xFFFF; page != 0xFFFF;) {
      size_t p = Page(page);
      // Each leaf must point back to the leaf just visited, so the chain is checked in both
      // directions.
      EXPECT_EQ(U16(b, p + 4), prev);
      size_t at = p + 8;
      for (int i = 0; i < U16(b, p + 2); ++i) entries.push_back(at), at += entry_size(at);
      prev = page, page = U16(b, p + 6);
    }
    return entries;
  }

  // The leaf page the index pages lead to for a key.
  uint16_t LeafFor(const std::string& key,
                   const std::function<bool(std::string, std::string)>& less) const {
    // Index pages hold a first child at +4, then the counted pairs of key string and child page
    // from +6.
    uint16_t page = Root();
    for (int l = 1; l < Levels(); ++l) {
      size_t p = Page(page), at = p + 6;
      uint16_t child = U16(b, p + 4);
      for (int i = 0; i < U16(b, p + 2); ++i) {
        std::string k = Str(b, at);
        at += k.size() + 1;
        // The loop does not stop early, so the child of the last key not above the search key
        // wins; keys below the first key keep the first child. With keys k00100 and k00200 leading
        // to pages 7 and 8 and first child 6, k00150 gives 7 and k00050 gives 6. This holds only
        // while a page's keys ascend under less.
        if (!less(key, k)) child = U16(b, at);
        at += 2;
      }
      page = child;
    }
    return page;
  }
};

// The help file as the viewer reads it.
struct HelpFile {
  ByteVector b;
  std::map<std::string, size_t> files;  // name -> content, after the file header
  explicit HelpFile(ByteVector bytes) : b(std::move(bytes)) {
    // U32(b, 4) is where the directory tree starts, and 9 skips its file header; a directory entry
    // is a name, its zero byte and a 4-byte file offset, hence the name length plus 5.
    TreeReader dir{b, U32(b, 4) + 9, [&](size_t at) { return Str(b, at).size() + 5; }};
    // Adding 9 to each stored offset steps over that file's header, matching the content offsets
    // files holds.
    for (size_t at : dir.Entries()) files[Str(b, at)] = U32(b, at + Str(b, at).size() + 1) + 9;
  }
  // Reads the 32-bit value five bytes before the content, inside the 9-byte file header.
  size_t Size(const std::string& name) const { return U32(b, files.at(name) - 5); }
  TreeReader Keywords() const {
    // A keyword entry is the keyword, its zero byte, a 2-byte topic count and a 4-byte offset into
    // |KWDATA, hence the length plus 7, as the keyword checks below read it.
    return {b, files.at("|KWBTREE"), [this](size_t at) { return Str(b, at).size() + 7; }};
  }
};

// One link of the topic chain as unpacked. place holds the block number above bit 14 and the byte
// position within the block, header included, in the low 14 bits; type 0x02 links start a topic
// and type 0x20 links carry displayed text.
struct TopicLink {
  uint32_t place;
  uint8_t type;
  ByteVector data1;
  std::string data2;
  uint32_t offset;  // the topic offset where the link starts
};

// Follows the links from the first one, block by block.
std::vector<TopicLink> ReadTopicLinks(const HelpFile& f) {
  size_t topic = f.files.at("|TOPIC");
  // Only whole 4096-byte blocks count, each a 12-byte block header followed by 4084 packed bytes
  // that are unpacked on their own.
  size_t blocks = f.Size("|TOPIC") / 4096;
  std::vector<ByteVector> unpacked;
  for (size_t i = 0; i < blocks; ++i) {
    size_t start = topic + i * 4096 + 12;
    unpacked.push_back(ExpandLz77(ByteVector(f.b.begin() + start, f.b.begin() + start + 4084)));
  }
  std::vector<TopicLink> links;
  uint32_t characters = 0, block_before = 0;
  // The first link's place sits at +4 of |TOPIC; the chain ends at 0xFFFFFFFF.
  for (uint32_t place = U32(f.b, topic + 4); place != 0xFFFFFFFFu;) {
    // Positions count the 12-byte block header, which the unpacked data lacks: place 0x4010 is
    // block 1, unpacked byte 4.
    uint32_t block = place >> 14, at = (place & 0x3FFF) - 12;
    EXPECT_LT(block, blocks);
    // The character count restarts in each block, so offsets count characters from their block's
    // start.
    if (block != block_before) characters = 0, block_before = block;
    const ByteVector& d = unpacked.at(block);
    // Link layout: total size at 0, data2 length at 4, previous place at 8, next place at 12, end
    // of data1 at 16 and the type byte at 20.
    uint32_t size = U32(d, at), len2 = U32(d, at + 4), len1 = U32(d, at + 16);
    EXPECT_LE(at + size, d.size()) << "a link runs out of its block";
    TopicLink l{place, d[at + 20], ByteVector(d.begin() + at + 21, d.begin() + at + len1),
                std::string(d.begin() + at + len1, d.begin() + at + size),
                (block << 15) + characters};
    EXPECT_EQ(l.data2.size(), len2);
    // Counted only after this link's offset is taken, and only for text links, so topic headers
    // take up no characters.
    if (l.type == 0x20) characters += len2;
    if (!links.empty()) {
      // Each link's previous field must name the place of the link read before it; the first
      // link's field is not checked.
      EXPECT_EQ(U32(d, at + 8), links.back().place);
    }
    links.push_back(l);
    place = U32(d, at + 12);
  }
  return links;
}

// The numbers of the jump targets in a display link's formatting commands.
std::vector<uint32_t> JumpsOf(const TopicLink& l) {
  std::vector<uint32_t> jumps;
  const ByteVector& d = l.data1;
  // Leading numbers vary in width by their low bit: the text size takes 4 bytes when d[0] has bit
  // 0 set, otherwise 2.
  size_t at = d[0] & 1 ? 4 : 2;  // text size
  at += d[at] & 1 ? 2 : 1;       // text length
  at += 4 + 2 + 1;               // paragraph bits and the space above
  // Commands run up to 0xFF; 0x80 carries 2 bytes and 0xE3 a 4-byte jump number, and any other
  // command byte is stepped over with no argument.
  for (; at < d.size() && d[at] != 0xFF;) {
    uint8_t command = d[at++];
    if (command == 0x80) at += 2;
    if (command == 0xE3) jumps.push_back(U32(d, at)), at += 4;
  }
  return jumps;
}

// First line is the title; @ lines start a topic with numbers as contexts, @name as its name and
// the rest as title; ! lines give keywords split at semicolons and trimmed; = marks a heading;
// [text|name] is a jump; a blank line ends a paragraph. The escape is split off the next literal
// because a following hex digit such as b would otherwise be read into the escape.
const char* const Text =
    "Hilfe\n"
    "@1 @inhalt Erstes Thema\n"
    "Ein Satz\n"
    "geht [weiter|zwei].\n"
    "\n"
    "= \xDC"
    "berschrift\n"
    "! Apfel; \xC4pfel ; birne\n"
    "@5 @3 @zwei Zweites\n"
    "! Apfel\n"
    "Text.\n";

TEST(HelpText, TopicsHeadingsKeywordsAndJumps) {
  HelpDocument doc = ParseHelpText(Text);
  EXPECT_EQ(doc.title, "Hilfe");
  ASSERT_EQ(doc.topics.size(), 2u);
  EXPECT_EQ(doc.topics[0].contexts, std::vector<uint32_t>{1});
  EXPECT_EQ(doc.topics[0].title, "Erstes Thema");
  EXPECT_EQ(doc.topics[0].name, "inhalt");
  EXPECT_EQ(doc.topics[0].keywords, (std::vector<std::string>{"Apfel", "\xC4pfel", "birne"}));
  ASSERT_EQ(doc.topics[0].paragraphs.size(), 2u);
  const std::vector<HelpSpan>& spans = doc.topics[0].paragraphs[0].spans;
  ASSERT_EQ(spans.size(), 3u);
  // The paragraph's two lines are joined with a single space.
  EXPECT_EQ(spans[0].text, "Ein Satz geht ");
  EXPECT_EQ(spans[0].jump, NoJump);
  EXPECT_EQ(spans[1].text, "weiter");
  // The jump to zwei resolves to 1, the index of the topic named zwei.
  EXPECT_EQ(spans[1].jump, 1);
  EXPECT_EQ(spans[2].text, ".");
  EXPECT_TRUE(doc.topics[0].paragraphs[1].heading);
  EXPECT_EQ(doc.topics[0].paragraphs[1].spans[0].text,
            "\xDC"
            "berschrift");
  // Contexts keep the order written, not sorted.
  EXPECT_EQ(doc.topics[1].contexts, (std::vector<uint32_t>{5, 3}));
  EXPECT_EQ(doc.topics[1].title, "Zweites");
}

TEST(HelpText, FaultsNameTheirLine) {
  // Each text must fail with a runtime_error whose message contains the paired fragment: text
  // before any topic, a jump to an unknown name, an unclosed bracket reported at the line it
  // opens, a duplicate name, a topic without title, two names on one topic and a name with another
  // character.
  const std::pair<const char*, const char*> cases[] = {
      {"Hilfe\nText ohne Thema\n", "line 2"},
      {"Hilfe\n@a Eins\n[weg|nirgends]\n", "nirgends"},
      {"Hilfe\n@a Eins\n[ohne Strich]\nweiter\n\n\n", "line 3"},
      {"Hilfe\n@a Eins\n@a Zwei\n", "two topics named a"},
      {"Hilfe\n@1\n", "without a title"},
      {"Hilfe\n@a @b Eins\n", "two names"},
      {"Hilfe\n@a-b Eins\n", "a name of other"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseHelpText(text);
      // Reached only if parsing succeeded, which fails the case.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Lz77, PiecesUnpackToTheirBytesAndRepetitionShrinks) {
  std::mt19937 random(7);
  ByteVector noise(5000), all;
  // Values 0 to 3 give short matches everywhere; the repeated phrase after it gives long ones.
  for (uint8_t& c : noise) c = uint8_t(random() % 4);  // short matches everywhere
  std::string words;
  for (int i = 0; i < 300; ++i) words += "W\xFCrfel und Becher ";
  Lz77Encoder encoder;
  for (const ByteVector& piece :
       {noise, ByteVector(words.begin(), words.end()), ByteVector{1, 2}}) {
    encoder.Add(piece);
    all.insert(all.end(), piece.begin(), piece.end());
    // Packed must stay whole after each Add, so the packing continues across pieces rather than
    // restarting.
    EXPECT_EQ(ExpandLz77(encoder.Packed()), all);
  }
  EXPECT_LT(encoder.Packed().size(), all.size() / 2);
}

TEST(BTree, ManyEntriesSpreadOverLevelsAreAllFoundInOrder) {
  std::vector<TreeEntry> entries;
  std::vector<std::string> keys;
  for (int i = 0; i < 3000; ++i) {
    char key[16];
    // Zero padding makes string order equal numeric order, so position i must hold key i.
    std::snprintf(key, sizeof key, "k%05d", i);
    TreeEntry e;
    e.key.Text(key);
    e.value.U32(uint32_t(i));
    entries.push_back(e), keys.push_back(key);
  }
  // 3000 entries in 256-byte pages need at least three levels.
  WrittenTree tree = WriteTree({"z4", 0x0002, 256}, entries);
  TreeReader r{tree.bytes.v, 0, [&](size_t at) { return Str(tree.bytes.v, at).size() + 5; }};
  EXPECT_GE(r.Levels(), 3);
  // The header's 32-bit value at 34 counts all entries.
  EXPECT_EQ(U32(tree.bytes.v, 34), 3000u);
  std::vector<size_t> found = r.Entries();
  ASSERT_EQ(found.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(Str(tree.bytes.v, found[i]), keys[i]);
    // An entry is the 6-character key, its zero byte and a 4-byte value, so the value is at +7 and
    // the size is the length plus 5.
    EXPECT_EQ(U32(tree.bytes.v, found[i] + 7), i);
    uint16_t leaf = r.LeafFor(keys[i], std::less<std::string>());
    // The writer's record of each entry's leaf must agree with the leaf the index pages lead to.
    EXPECT_EQ(leaf, tree.leaf_of_entry[i]) << keys[i];
  }
  // An empty tree still writes its header and one page.
  EXPECT_EQ(WriteTree({"z4", 0x0002, 256}, {}).bytes.Size(), 38u + 256u);
}

// A manual of many topics: blocks, jumps, contexts and keywords read back.
HelpDocument LongDocument() {
  // Builds 40 topics: a contents topic t0 with context 1 and one paragraph per jump to topics 1 to
  // 39, which have contexts 101 to 139.
  std::string text = "Handbuch\n@1 @t0 Inhalt\n";
  for (int t = 1; t < 40; ++t)
    text += "[Thema " + std::to_string(t) + "|t" + std::to_string(t) + "]\n\n";
  for (int t = 1; t < 40; ++t) {
    text += "@" + std::to_string(100 + t) + " @t" + std::to_string(t) + " Thema " +
            std::to_string(t) + "\n";
    // Enough keywords for several pages of the index.
    text += "! Wort " + std::to_string(t % 7) + "; Thema " + std::to_string(t) + "\n";
    for (int k = 0; k < 5; ++k)
      text += "! Stichwort " + std::to_string(t) + "." + std::to_string(k) + "\n";
    // Six paragraphs per topic, each with a jump back to t0, enough text to fill at least three
    // blocks.
    for (int p = 0; p < 6; ++p)
      text += "Absatz " + std::to_string(p) + " von Thema " + std::to_string(t) +
              " mit etwas Text, der sich wiederholt, und mit einer Zahl " +
              std::to_string(t * 7919 % 1000) +
              ". Zur\xFC"
              "ck zum [Inhalt|t0].\n\n";
  }
  return ParseHelpText(text);
}

TEST(HelpFile, TopicsJumpsContextsAndKeywordsReadBack) {
  HelpDocument doc = LongDocument();
  HelpFile f(WriteHelpFile(doc));
  EXPECT_EQ(U32(f.b, 0), 0x00035F3Fu);
  // The 32-bit value at 12 must equal the whole file size.
  EXPECT_EQ(U32(f.b, 12), f.b.size());
  for (const char* name :
       {"|CONTEXT", "|CTXOMAP", "|FONT", "|KWBTREE", "|KWDATA", "|KWMAP", "|SYSTEM", "|TOPIC"})
    EXPECT_TRUE(f.files.count(name)) << name;
  EXPECT_EQ(U16(f.b, f.files["|SYSTEM"]), 0x036C);
  EXPECT_EQ(U16(f.b, f.files["|SYSTEM"] + 10), 4);  // LZ77-packed blocks

  // Jumps name their target by a number that |CONTEXT leads to its topic.
  std::map<uint32_t, uint32_t> topic_of_jump;
  // Context entries are 8 bytes: jump number, then topic offset; the numbers must strictly ascend,
  // one per topic here.
  TreeReader contexts{f.b, f.files["|CONTEXT"], [](size_t) { return size_t(8); }};
  for (size_t at : contexts.Entries()) {
    if (!topic_of_jump.empty()) {
      EXPECT_GT(U32(f.b, at), topic_of_jump.rbegin()->first);
    }
    topic_of_jump[U32(f.b, at)] = U32(f.b, at + 4);
  }
  EXPECT_EQ(topic_of_jump.size(), doc.topics.size());

  std::vector<TopicLink> links = ReadTopicLinks(f);
  std::vector<uint32_t> topic_offsets;
  std::vector<std::string> titles;
  std::vector<std::vector<uint32_t>> jumps;
  for (const TopicLink& l : links) {
    ASSERT_TRUE(l.type == 0x02 || l.type == 0x20);
    if (l.type == 0x02) {
      // c_str cuts the title at its first zero byte; a new, empty jump list opens for the topic.
      topic_offsets.push_back(l.offset), titles.push_back(l.data2.c_str()), jumps.emplace_back();
      EXPECT_EQ(U32(l.data1, 12), topic_offsets.size() - 1);  // topic number
    } else {
      // Text links add their jumps to the topic opened last, translated to topic offsets through
      // |CONTEXT.
      for (uint32_t j : JumpsOf(l)) jumps.back().push_back(topic_of_jump.at(j));
    }
  }
  ASSERT_EQ(titles.size(), doc.topics.size());
  EXPECT_GE(f.Size("|TOPIC"), 3u * 4096);
  for (size_t t = 0; t < titles.size(); ++t) EXPECT_EQ(titles[t], doc.topics[t].title);
  // Every jump of the contents leads to its topic, every other back.
  ASSERT_EQ(jumps[0].size(), 39u);
  for (size_t t = 1; t < 40; ++t) {
    EXPECT_EQ(jumps[0][t - 1], topic_offsets[t]);
    EXPECT_EQ(jumps[t], std::vector<uint32_t>(6, topic_offsets[0]));
  }
  // The numbers programs open.
  size_t map = f.files["|CTXOMAP"];
  // A count, then 8-byte pairs of context number and topic offset in topic order: 1 for contents,
  // then 101 to 139.
  ASSERT_EQ(U16(f.b, map), 40);
  EXPECT_EQ(U32(f.b, map + 2), 1u);
  EXPECT_EQ(U32(f.b, map + 6), topic_offsets[0]);
  for (uint32_t t = 1; t < 40; ++t) {
    EXPECT_EQ(U32(f.b, map + 2 + 8 * t), 100 + t);
    EXPECT_EQ(U32(f.b, map + 6 + 8 * t), topic_offsets[t]);
  }
  // Each keyword leads to the topics that name it, in the index's order.
  TreeReader kw = f.Keywords();
  std::vector<size_t> entries = kw.Entries();
  ASSERT_EQ(entries.size(), 7u + 39u + 5u * 39u);
  EXPECT_GE(kw.Levels(), 2);
  // |KWMAP: per leaf page in order, the number of its first keyword.
  auto page_of = [&](size_t entry) { return (entry - kw.Page(0)) / kw.PageSize(); };
  std::vector<size_t> firsts;
  for (size_t i = 0; i < entries.size(); ++i)
    if (i == 0 || page_of(entries[i]) != page_of(entries[i - 1])) firsts.push_back(i);
  size_t kwmap = f.files["|KWMAP"];
  // |KWMAP holds a count, then 6-byte records of keyword number (4 bytes) and leaf page (2 bytes).
  ASSERT_EQ(U16(f.b, kwmap), firsts.size());
  for (size_t p = 0; p < firsts.size(); ++p) {
    EXPECT_EQ(U32(f.b, kwmap + 2 + 6 * p), firsts[p]);
    EXPECT_EQ(U16(f.b, kwmap + 6 + 6 * p), page_of(entries[firsts[p]]));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string keyword = Str(f.b, entries[i]);
    if (i > 0) {
      // Strictly ascending under KeywordLess, so no keyword appears twice.
      EXPECT_TRUE(KeywordLess()(Str(f.b, entries[i - 1]), keyword));
    }
    size_t at = entries[i] + keyword.size() + 1;
    std::vector<uint32_t> expected;
    for (size_t t = 0; t < doc.topics.size(); ++t)
      for (const std::string& k : doc.topics[t].keywords)
        if (k == keyword) expected.push_back(topic_offsets[t]);
    ASSERT_EQ(U16(f.b, at), expected.size()) << keyword;
    for (size_t n = 0; n < expected.size(); ++n)
      EXPECT_EQ(U32(f.b, f.files["|KWDATA"] + U32(f.b, at + 2) + 4 * n), expected[n]) << keyword;
  }
}

TEST(HelpFile, KeywordsSortAsAReaderLooksThemUp) {
  std::vector<std::string> words = {"Zug",
                                    "\xDC"
                                    "bersicht",
                                    "apfel",
                                    "\xC4pfel",
                                    "Bonus",
                                    "Stra\xDF"
                                    "e",
                                    "Strasse"};
  // Lower and upper case interleave (apfel before Bonus before Zug), and each escaped spelling
  // sorts at the place the expected list fixes, such as Strasse before its escaped form.
  std::sort(words.begin(), words.end(), KeywordLess());
  EXPECT_EQ(words, (std::vector<std::string>{"apfel", "\xC4pfel", "Bonus", "Strasse",
                                             "Stra\xDF"
                                             "e",
                                             "\xDC"
                                             "bersicht",
                                             "Zug"}));
}

TEST(HelpFile, FaultsAreRefused) {
  // Random digits hardly pack: longer than a block's room.
  std::mt19937 random(3);
  std::string long_paragraph = "Hilfe\n@1 Lang\n";
  // Random numbers hardly pack, so one 3000-line paragraph exceeds a block's room.
  for (int i = 0; i < 3000; ++i) long_paragraph += std::to_string(random() % 100000) + "\n";
  EXPECT_THROW(WriteHelpFile(ParseHelpText(long_paragraph)), std::runtime_error);
  // Parses, but the writer refuses two topics with context 1.
  EXPECT_THROW(WriteHelpFile(ParseHelpText("Hilfe\n@1 Eins\n@1 Zwei\n")), std::runtime_error);
  // A document without topics is refused.
  EXPECT_THROW(WriteHelpFile(HelpDocument{"Hilfe", {}}), std::runtime_error);
}

TEST(HelpFile, TheCommittedFileIsWrittenFromTheCommittedText) {
  std::string text = ReadFile(QUAD_RESOURCES "/help.txt");
  ASSERT_FALSE(text.empty());
  ByteVector fresh = WriteHelpFile(ParseHelpText(text));
  std::string committed = ReadFile(QUAD_RESOURCES "/Quaderon.HLP");
  // The failure message names the command that rebuilds the committed file.
  EXPECT_TRUE(std::string(fresh.begin(), fresh.end()) == committed)
      << "rerun helpc game/resources/help.txt game/resources/Quaderon.HLP";
}

}  // namespace
