// The order of the keyword index: as a German reader looks things up, case
// and umlauts aside (code page 1252).
#pragma once

#include <string>

struct KeywordLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
