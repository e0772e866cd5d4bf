#pragma once
// The hint's words: each choice and the expected final total it leads to,
// in German with a decimal comma.

#include <cstddef>

#include "GameState.h"
#include "Solver.h"

// "Halten 5-6-6-6", "Alle w\xFCrfeln", "Sechser (18)"; with columns named,
// "Sechser in Spalte 2 (18)".
void DescribeChoice(const Choice& c, bool columns_named, char* out, size_t size);

// The best choices, one a line ("Halten 6-6-6: erwartet 231,4"), at most
// three; over several columns the first line says that the totals are an
// estimate.
void FormatHint(const Choice* ranked, int count, bool estimate, char* out, size_t size);

// The moment a hint is for; when the game leaves it the hint goes. In
// multi-column mode a preview moves CurrentColumn within the moment.
struct HintMoment {
  int column, entries, roll, throw_index, phase;
};
HintMoment MomentOf(const GameState& gs);
bool SameMoment(const HintMoment& a, const HintMoment& b);
