/*
 * Computes expected final totals by working backwards. Scores runs the game's own scoring once
 * over every throw, with and without a five of a kind held and on the first or a later roll. A
 * TurnPlan then holds what an entry into each open row is worth, the best entry for each throw,
 * and the keep and after-roll values, solved from roll 3 back to the turn's start.
 * ComputeValueTable stores that start value for every column state.
 */
#include "Solver.h"

#include <algorithm>
#include <cstring>

#include "Scoring.h"

namespace {

enum { FiveRowBit = RowBit(FuenferPasch) };
constexpr double Never = -1e30;

ThrowScores BuildScores() {
  ThrowScores s;
  GameState gs;
  InitGameState(gs);
  const DiceSets& d = AllDiceSets();
  for (int held = 0; held < 2; ++held)
    for (int first = 0; first < 2; ++first)
      for (int t = 0; t < ThrowCount; ++t) {
        // Column 0 holding 50 in FuenferPasch makes any five of a kind count as a repeat.
        // RollCount 2 gives the scores of every roll after the first.
        gs.sheet.cells[0][FuenferPasch] = held ? 50 : EMPTY_CELL;
        gs.RollCount = first ? 1 : 2;
        int die = 0;
        for (int face = 1; face <= 6; ++face)
          for (int n = 0; n < d.keep[t].n[face]; ++n) gs.dice[die++].value = face;
        s.entry[held][first][t][0] = 0;
        for (int row = Einer; row <= Chance; ++row)
          s.entry[held][first][t][row] = static_cast<int16_t>(EntryValue(gs, row));
        s.award[held][first][t] =
            static_cast<int16_t>(IsRepeatFuenferPasch(gs) ? ScoreFor(gs, FuenferPasch) : 0);
      }
  return s;
}

ColumnState After(ColumnState s, int row) {
  s.filled |= RowBit(row);
  return s;
}

// The tails of a column whose entries are worth `offset` plus their gain.
void BuildTails(const ValueTable& t, const ColumnState& s, double offset, ColumnTails& c) {
  c.open = ~s.filled & (RowMaskCount - 1);
  for (int row = Einer; row <= Chance; ++row) {
    if (!(c.open & RowBit(row))) continue;
    ColumnState next = After(s, row);
    if (row <= Sechser) {
      for (int n = 0; n <= 5; ++n) {
        int sum = s.upper + row * n;
        // The bonus is paid only by the entry that crosses UpperCap, and the stored sum stops
        // there: with UpperCap 63, a sum of 60 plus three 4s gives 12 points, the bonus and a
        // state sum of 63.
        int bonus = s.upper < UpperCap && sum >= UpperCap ? UpperBonusPoints : 0;
        next.upper = std::min(sum, static_cast<int>(UpperCap));
        c.upper[row][n] = offset + row * n + bonus + StateValue(t, next);
      }
    } else {
      c.lower[row] = offset + StateValue(t, next);
    }
  }
  ColumnState made = After(s, FuenferPasch);
  made.five_held = true;
  // Kept apart because entering a real five of a kind also marks it held, which turns later ones
  // into repeats.
  if (c.open & FiveRowBit) c.five_made = offset + StateValue(t, made);
}

double Gain(const ColumnTails& c, int row, int points) {
  // Upper rows are looked up by dice count; their points and bonus are already inside the table.
  if (row <= Sechser) return c.upper[row][points / row];
  // A FuenferPasch entry of 50 or more is a real five of a kind; an entry of 0 takes the plain
  // lower path.
  if (row == FuenferPasch && points >= 50) return points + c.five_made;
  return points + c.lower[row];
}

double BestEntry(const TurnPlan& plan, const int16_t* points) {
  double best = Never;
  for (int i = 0; i < plan.columns; ++i) {
    const ColumnTails& c = plan.tails[i];
    for (int row = Einer; row <= Chance; ++row)
      if (c.open & RowBit(row)) best = std::max(best, Gain(c, row, points[row]));
  }
  return best;
}

void FillEntries(TurnPlan& plan) {
  const ThrowScores& s = Scores();
  int held = plan.repeat ? 1 : 0;
  for (int first = 0; first < 2; ++first)
    for (int t = 0; t < ThrowCount; ++t) {
      plan.enter[first][t] = BestEntry(plan, s.entry[held][first][t]);
      plan.award[first][t] = s.award[held][first][t];
    }
}

// Mean over the throws that keep k rolls to of award and value.
double KeepValue(const DiceSets& d, int k, const double* award, const double* after) {
  double sum = 0;
  for (int i = d.roll_begin[k]; i < d.roll_begin[k + 1]; ++i) {
    const Transition& tr = d.rolls[i];
    // A throw's award is added to its value, because a repeat counts at the end of the roll
    // whatever is chosen afterwards.
    sum += tr.chance * (award[tr.to] + after[tr.to]);
  }
  return sum;
}

// Values after a roll: the entry or the best keep for the next roll.
void ChooseAfter(const DiceSets& d, const double* enter, const double* keep, double* after) {
  for (int t = 0; t < ThrowCount; ++t) {
    double best = enter[t];
    for (int i = d.sub_begin[t]; i < d.sub_begin[t + 1]; ++i) best = std::max(best, keep[d.subs[i]]);
    after[t] = best;
  }
}

void SolveTurn(TurnPlan& plan) {
  const DiceSets& d = AllDiceSets();
  const double* later_award = plan.award[0];
  // After roll 3 only an entry is left, and it is never on the first roll.
  std::memcpy(plan.after[2], plan.enter[0], sizeof plan.after[2]);
  for (int k = 0; k < KeepCount; ++k) plan.keep[1][k] = KeepValue(d, k, later_award, plan.after[2]);
  ChooseAfter(d, plan.enter[0], plan.keep[1], plan.after[1]);
  for (int k = 0; k < KeepCount; ++k) plan.keep[0][k] = KeepValue(d, k, later_award, plan.after[1]);
  ChooseAfter(d, plan.enter[1], plan.keep[0], plan.after[0]);
  // The turn starts from an empty keep and uses first-roll awards, since only roll 1 can bring the
  // +5.
  plan.start = KeepValue(d, KeepIndex(FaceCounts{}), plan.award[1], plan.after[0]);
}

bool Better(const Choice& a, const Choice& b) {
  if (a.value != b.value) return a.value > b.value;
  return a.enter && !b.enter;
}

}  // namespace

const ThrowScores& Scores() {
  static const ThrowScores scores = BuildScores();
  return scores;
}

void PlanColumnTurn(const ValueTable& t, const ColumnState& s, double offset, TurnPlan& plan) {
  int sheet_column = 0;
  PlanColumnsTurn(t, &s, &offset, &sheet_column, 1, plan);
}

void PlanColumnsTurn(const ValueTable& t, const ColumnState* states, const double* totals,
                     const int* sheet_columns, int count, TurnPlan& plan) {
  double all = 0;
  plan.repeat = true;
  for (int i = 0; i < count; ++i) {
    // all is the sum over every column of its points so far and its own expected future.
    all += totals[i] + StateValue(t, states[i]);
    // A five of a kind is a repeat only when every column holds one, as in FiveOfAKindBefore.
    plan.repeat = plan.repeat && states[i].five_held;
  }
  plan.columns = count;
  for (int i = 0; i < count; ++i) {
    plan.column_of[i] = sheet_columns[i];
    // Each column's offset is all minus its own future, so an entry there is valued with the other
    // columns unchanged.
    BuildTails(t, states[i], all - StateValue(t, states[i]), plan.tails[i]);
  }
  FillEntries(plan);
  SolveTurn(plan);
}

void ComputeValueTable(std::vector<float>& values) {
  // Zero-filled, which is the value of a full column; the loop never visits the full mask.
  values.assign(static_cast<size_t>(StateLayout().count), 0.0f);
  ValueTable t = ViewOf(values);
  static TurnPlan plan;
  // Filling a row only sets a bit, so every state's successors come first.
  for (int filled = RowMaskCount - 2; filled >= 0; --filled)
    for (int held = 0; held < 2; ++held)
      for (int upper = 0; upper <= UpperCap; ++upper) {
        ColumnState s = {filled, upper, held != 0};
        int32_t index = StateIndex(s);
        // A negative index means the layout has no slot for this state.
        if (index < 0) continue;
        PlanColumnTurn(t, s, 0, plan);
        // With offset 0, plan.start is the expected number of points still to come from this
        // state.
        values[static_cast<size_t>(index)] = static_cast<float>(plan.start);
      }
}

int RankChoices(const TurnPlan& plan, int throw_index, int roll, Choice* out) {
  const DiceSets& d = AllDiceSets();
  // Entries on roll 1 use the first-roll points, as ScoreFor adds the +5 only then.
  const int16_t* points = Scores().entry[plan.repeat ? 1 : 0][roll == 1 ? 1 : 0][throw_index];
  int n = 0;
  for (int i = 0; i < plan.columns; ++i) {
    const ColumnTails& c = plan.tails[i];
    for (int row = Einer; row <= Chance; ++row)
      if (c.open & RowBit(row))
        out[n++] = {true, -1, plan.column_of[i], row, points[row], Gain(c, row, points[row])};
  }
  // Keeps exist only before roll 3, and keep[roll - 1] is the value of keeping before roll roll +
  // 1.
  if (roll < 3)
    for (int i = d.sub_begin[throw_index]; i < d.sub_begin[throw_index + 1]; ++i)
      out[n++] = {false, d.subs[i], 0, 0, 0, plan.keep[roll - 1][d.subs[i]]};
  // stable_sort keeps the listed order among equal choices except where Better puts an entry
  // first. out must have room for MaxChoices.
  std::stable_sort(out, out + n, Better);
  return n;
}
