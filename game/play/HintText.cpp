/*
 * Builds the German hint text from ranked choices: DescribeChoice names one choice, either a sheet
 * row with its points or the dice to keep, and FormatHint joins up to HintLines of them with their
 * values. MomentOf and SameMoment form the key that tells when a shown hint no longer fits the
 * game.
 */
#include "HintText.h"

#include <cstdio>
#include <cstring>

#include "Advice.h"
#include "DiceSets.h"

namespace {

constexpr int HintLines = 3;
// Indexed by row number; index 0 is unused, since rows start at 1.
const char* const RowNames[RowCount + 1] = {"",
                                            "Einer",
                                            "Zweier",
                                            "Dreier",
                                            "Vierer",
                                            "F\xFCnfer",
                                            "Sechser",
                                            "3er Pasch",
                                            "4er Pasch",
                                            "Fullhouse",
                                            "Kleine Stra\xDF"
                                            "e",
                                            "Gro\xDF"
                                            "e Stra\xDF"
                                            "e",
                                            "5er Pasch",
                                            "Chance"};

void Append(char* out, size_t size, const char* text) {
  // Text that does not fit is cut at `size`, and nothing is written once `out` is full.
  size_t used = std::strlen(out);
  if (used < size) std::snprintf(out + used, size - used, "%s", text);
}

}  // namespace

void DescribeChoice(const Choice& c, bool columns_named, char* out, size_t size) {
  out[0] = '\0';
  if (c.enter) {
    if (columns_named)
      std::snprintf(out, size, "%s in Spalte %d (%d)", RowNames[c.row], c.column + 1, c.points);
    else
      std::snprintf(out, size, "%s (%d)", RowNames[c.row], c.points);
    return;
  }
  // c.keep indexes the table of dice sets; a set of size 0 keeps nothing, which means rolling
  // every die.
  const FaceCounts& keep = AllDiceSets().keep[c.keep];
  if (AllDiceSets().size[c.keep] == 0) {
    Append(out, size, "Alle w\xFCrfeln");
    return;
  }
  Append(out, size, "Halten ");
  const char* dash = "";
  // Faces run upward, each repeated by its count and joined with dashes; two 3s and a 5 give
  // "Halten 3-3-5".
  for (int face = 1; face <= 6; ++face)
    for (int n = 0; n < keep.n[face]; ++n) {
      // Room for a dash, one digit and the terminator.
      char die[4];
      std::snprintf(die, sizeof die, "%s%d", dash, face);
      Append(out, size, die);
      dash = "-";
    }
}

void FormatHint(const Choice* ranked, int count, bool estimate, char* out, size_t size) {
  out[0] = '\0';
  if (estimate)
    Append(out, size,
           "Sch\xE4tzung \xFC"
           "ber alle Spalten:\r\n");
  for (int i = 0; i < count && i < HintLines; ++i) {
    char choice[64], line[128];
    // In estimate mode the choices name their columns too.
    DescribeChoice(ranked[i], estimate, choice, sizeof choice);
    std::snprintf(line, sizeof line, "%s%s: %s %.1f", i ? "\r\n" : "", choice,
                  estimate ? "gesch\xE4tzt" : "erwartet", ranked[i].value);
    // Every point in the line becomes a comma, as numbers are written in German; 12.5 shows as
    // 12,5.
    for (char* p = line; *p; ++p)
      if (*p == '.') *p = ',';
    Append(out, size, line);
  }
}

HintMoment MomentOf(const GameState& gs) {
  // In multi-column mode the column is fixed at 0, so a preview that moves the column is no new
  // moment; the entries are still counted in the current column.
  return {gs.MultiColumn ? 0 : gs.CurrentColumn, gs.FilledCount[gs.CurrentColumn], gs.RollCount,
          ThrowOf(gs), gs.phase};
}

bool SameMoment(const HintMoment& a, const HintMoment& b) {
  return a.column == b.column && a.entries == b.entries && a.roll == b.roll &&
         a.throw_index == b.throw_index && a.phase == b.phase;
}
