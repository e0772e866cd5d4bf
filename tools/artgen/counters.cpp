/*
 * Counts the enclosed holes of a letter by flood-filling each blank region of an ink bitmap and
 * keeping only the regions that never touch the border. GlyphCounters thresholds a glyph into ink
 * and pads it, and LetterCounters feeds it a large rendering.
 */
#include "counters.h"

int CountCounters(const std::vector<uint8_t>& ink, int w, int h) {
  std::vector<uint8_t> seen(ink.size(), 0);
  std::vector<int> todo;
  int counters = 0;
  // Each unseen blank pixel starts a region filled through its four neighbours, so diagonal gaps
  // do not join regions.
  for (int start = 0; start < w * h; ++start) {
    if (ink[start] || seen[start]) continue;
    bool open = false;  // the region reaches the edge
    seen[start] = 1;
    todo.push_back(start);
    while (!todo.empty()) {
      int i = todo.back();
      todo.pop_back();
      int x = i % w, y = i / w;
      open = open || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const int next[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                           y < h - 1 ? i + w : -1};
      for (int n : next)
        if (n >= 0 && !ink[n] && !seen[n]) seen[n] = 1, todo.push_back(n);
    }
    counters += !open;
  }
  return counters;
}

int GlyphCounters(const GlyphImage& g, float boost) {
  // The blank border joins all outside space into one open region, even where ink touches the
  // glyph's box.
  const int w = g.w + 2, h = g.h + 2;  // a clear border around it
  std::vector<uint8_t> ink(w * h, 0);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) ink[(y + 1) * w + x + 1] = g.At(x, y) * boost >= 0.5f;
  return CountCounters(ink, w, h);
}

int LetterCounters(const Font& font, char32_t ch) {
  constexpr float kLarge = 100;
  return GlyphCounters(font.Render(ch, kLarge), 1);
}
