#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "help_text.h"
#include "hlp_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The internal files by name, from the directory's one leaf page.
std::map<std::string, size_t> Directory(const Bytes& file) {
  std::map<std::string, size_t> files;
  size_t page = U32(file, 4) + 9 + 38;
  size_t p = page + 8;
  for (int i = 0; i < U16(file, page + 2); ++i) {
    std::string name(reinterpret_cast<const char*>(&file[p]));
    p += name.size() + 1;
    files[name] = U32(file, p);
    p += 4;
  }
  return files;
}

const char* const Text =
    "Hilfe\n"
    "@1 Erstes Thema\n"
    "Ein Satz\n"
    "geht weiter.\n"
    "\n"
    "= \xDC"
    "berschrift\n"
    "Noch einer.\n"
    "@5 @3 Zweites\n"
    "Text.\n";

TEST(HelpText, TopicsHeadingsAndParagraphs) {
  HelpDocument doc = ParseHelpText(Text);
  EXPECT_EQ(doc.title, "Hilfe");
  ASSERT_EQ(doc.topics.size(), 2u);
  EXPECT_EQ(doc.topics[0].contexts, std::vector<uint32_t>{1});
  EXPECT_EQ(doc.topics[0].title, "Erstes Thema");
  ASSERT_EQ(doc.topics[0].paragraphs.size(), 3u);
  EXPECT_EQ(doc.topics[0].paragraphs[0].text, "Ein Satz geht weiter.");
  EXPECT_TRUE(doc.topics[0].paragraphs[1].heading);
  EXPECT_EQ(doc.topics[0].paragraphs[1].text,
            "\xDC"
            "berschrift");
  EXPECT_EQ(doc.topics[1].contexts, (std::vector<uint32_t>{5, 3}));
  EXPECT_EQ(doc.topics[1].title, "Zweites");
  EXPECT_THROW(ParseHelpText("Hilfe\nText ohne Thema\n"), std::runtime_error);
}

TEST(HelpFile, DirectoryContextMapAndTopicLinks) {
  Bytes file = WriteHelpFile(ParseHelpText(Text));
  EXPECT_EQ(U32(file, 0), 0x00035F3Fu);
  EXPECT_EQ(U32(file, 12), file.size());
  std::map<std::string, size_t> files = Directory(file);
  for (const char* name : {"|CONTEXT", "|CTXOMAP", "|FONT", "|SYSTEM", "|TOPIC"})
    EXPECT_TRUE(files.count(name)) << name;
  size_t system = files["|SYSTEM"] + 9;
  EXPECT_EQ(U16(file, system), 0x036C);
  EXPECT_EQ(U16(file, system + 10), 0);  // uncompressed topic blocks

  // Every link follows the one before; the topic headers come where the map
  // says, counted in characters of the text before them.
  size_t data = files["|TOPIC"] + 9 + 12;
  std::vector<uint32_t> header_offsets;
  uint32_t characters = 0;
  for (uint32_t ref = 12; ref != 0xFFFFFFFFu;) {
    size_t link = data + ref - 12;
    uint8_t type = file[link + 20];
    ASSERT_TRUE(type == 0x02 || type == 0x20) << ref;
    if (type == 0x02)
      header_offsets.push_back(characters);
    else
      characters += U32(file, link + 4);
    uint32_t next = U32(file, link + 12);
    if (next != 0xFFFFFFFFu) {
      EXPECT_EQ(next, ref + U32(file, link));
    }
    ref = next;
  }
  ASSERT_EQ(header_offsets.size(), 2u);
  size_t map = files["|CTXOMAP"] + 9;
  ASSERT_EQ(U16(file, map), 3);
  const uint32_t expected[3][2] = {
      {1, header_offsets[0]}, {3, header_offsets[1]}, {5, header_offsets[1]}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(U32(file, map + 2 + 8 * i), expected[i][0]);
    EXPECT_EQ(U32(file, map + 6 + 8 * i), expected[i][1]);
  }
}

TEST(HelpFile, TheCommittedFileIsWrittenFromTheCommittedText) {
  std::string text = ReadFile(QUAD_RESOURCES "/help.txt");
  ASSERT_FALSE(text.empty());
  Bytes fresh = WriteHelpFile(ParseHelpText(text));
  std::string committed = ReadFile(QUAD_RESOURCES "/Quaderon.HLP");
  EXPECT_TRUE(std::string(fresh.begin(), fresh.end()) == committed)
      << "rerun helpc game/resources/help.txt game/resources/Quaderon.HLP";
}

TEST(HelpFile, TextLongerThanOneBlockIsRefused) {
  std::string text = "Hilfe\n@1 Lang\n";
  for (int i = 0; i < 60; ++i) text += std::string(70, 'x') + "\n\n";
  EXPECT_THROW(WriteHelpFile(ParseHelpText(text)), std::runtime_error);
}

}  // namespace
