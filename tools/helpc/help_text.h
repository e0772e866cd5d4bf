// The help's source: a text of our own, code page 1252.
//   first line            the help's title
//   "@1 @5 @name Title"   a topic, opened by programs with the numbers 1 and
//                         5 and by jumps with its name; the first topic is
//                         the contents page
//   "= Heading"           a heading inside the topic
//   "! word; other word"  keywords of the topic for the index
//   other lines           text; an empty line ends a paragraph, and
//                         "[text|name]" is a jump to the topic of that name
#pragma once

#include <string>

#include "hlp_writer.h"

// Throws std::runtime_error, naming the line, for text it cannot take.
HelpDocument ParseHelpText(const std::string& text);
