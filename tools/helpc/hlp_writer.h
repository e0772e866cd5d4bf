// Writes a help file in the WinHelp 3.1 format that the Windows help viewer
// reads: uncompressed topic blocks, no phrases, a context map for the
// numbers a program asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HelpParagraph {
  bool heading;
  std::string text;  // code page 1252
};

struct HelpTopic {
  std::vector<uint32_t> contexts;  // the numbers programs open it with
  std::string title;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpDocument {
  std::string title;
  std::vector<HelpTopic> topics;
};

// The whole file; throws std::runtime_error when the topics do not fit the
// one topic block this writer fills.
std::vector<uint8_t> WriteHelpFile(const HelpDocument& doc);
