// The |TOPIC file: the topics as a chain of links, packed into blocks.
//   a link's place (TOPICPOS):    block << 14, plus 12 and its offset in
//                                 the block's unpacked data
//   a topic's offset (TOPICOFFSET): block << 15, plus the characters of the
//                                 text before it in that block
// The viewer finds topics by their offset; a link never spans two blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "hlp_bytes.h"
#include "hlp_writer.h"

// The fonts of the |FONT file, in its order.
enum HelpFont : uint16_t { TextFont, HeadingFont, TitleFont };

struct TopicFile {
  Bytes bytes;
  std::vector<uint32_t> topic_offsets;  // per topic
};

TopicFile WriteTopicFile(const HelpDocument& doc);
