// The help's source: a text of our own.
//   first line          the help's title
//   "@1 @5 Title"       a topic opened with the numbers 1 and 5
//   "= Heading"         a heading inside the topic
//   other lines         text; an empty line ends a paragraph
#pragma once

#include <string>

#include "hlp_writer.h"

HelpDocument ParseHelpText(const std::string& text);
