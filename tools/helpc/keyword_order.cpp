#include "keyword_order.h"

namespace {

// Umlauts sort as their vowels, the sharp s as "ss", capitals as small letters.
std::string SortKey(const std::string& s) {
  struct Fold {
    unsigned char from;
    const char* to;
  };
  static const Fold folds[] = {{0xC4, "a"}, {0xD6, "o"}, {0xDC, "u"}, {0xE4, "a"},
                               {0xF6, "o"}, {0xFC, "u"}, {0xDF, "ss"}};
  std::string key;
  for (unsigned char c : s) {
    const char* to = nullptr;
    for (const Fold& f : folds)
      if (f.from == c) to = f.to;
    if (to)
      key += to;
    else
      key += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return key;
}

}  // namespace

bool KeywordLess::operator()(const std::string& a, const std::string& b) const {
  std::string ka = SortKey(a), kb = SortKey(b);
  return ka != kb ? ka < kb : a < b;
}
