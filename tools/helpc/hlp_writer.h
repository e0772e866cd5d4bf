// Writes a help file in the WinHelp 3.1 format that the Windows help viewer
// reads: LZ77-packed topic blocks of 4 KiB, no phrases, a context map for the
// numbers a program asks for, jumps between named topics and a keyword index.
// The first topic is the contents page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int NoJump = -1;

// A run of text, code page 1252; a jump leads to the topic of that number,
// which has a name.
struct HelpSpan {
  std::string text;
  int jump = NoJump;
};

struct HelpParagraph {
  bool heading;
  std::vector<HelpSpan> spans;
};

struct HelpTopic {
  std::vector<uint32_t> contexts;  // the numbers programs open it with
  std::string name;                // jumps lead to it by this name, if any
  std::string title;
  std::vector<std::string> keywords;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpDocument {
  std::string title;
  std::vector<HelpTopic> topics;
};

// The whole file; throws std::runtime_error for a document it cannot write
// (no topics, a jump to a topic without a name, two names of one number, a
// paragraph longer than a topic block).
std::vector<uint8_t> WriteHelpFile(const HelpDocument& doc);
