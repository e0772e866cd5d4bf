/*
 * Keeps per-name records of finished games in a binary file. The file holds magic, version and
 * entry count, then each name in a fixed field with four 32-bit values per game kind (games, best,
 * sum, last), then a byte sum of everything before it. A file whose size, header or sum disagrees
 * is rejected, and the statistics are left empty.
 */
#include "Statistics.h"

#include <cstdio>
#include <cstring>

#include "FileBytes.h"
#include "Sums.h"

const char* const StatsFileName = "Quaderon.sta";

namespace {

const uint8_t Magic[4] = {'Q', 'S', 'T', 'A'};
constexpr uint8_t Version = 1;
constexpr int NameField = NameMax + 1;



NameStatistics* Find(Statistics& stats, const char* name) {
  for (int i = 0; i < stats.count; ++i)
    if (std::strcmp(stats.names[i].name, name) == 0) return &stats.names[i];
  return nullptr;
}

uint32_t GamesOf(const NameStatistics& n) {
  return n.kinds[SingleColumnGame].games + n.kinds[MultiColumnGame].games;
}

// A place for a new name: a free one, else the one with the fewest games.
NameStatistics& NewPlace(Statistics& stats) {
  // When every place is taken, the name with the fewest games gives way; among ties, the last one
  // found does.
  if (stats.count < StatsMaxNames) return stats.names[stats.count++];
  NameStatistics* fewest = &stats.names[0];
  for (NameStatistics& n : stats.names)
    if (GamesOf(n) <= GamesOf(*fewest)) fewest = &n;
  return *fewest;
}

}  // namespace

void ClearStatistics(Statistics& stats) { std::memset(&stats, 0, sizeof stats); }

void RecordGame(Statistics& stats, const char* name, GameKind kind, int32_t total) {
  NameStatistics* entry = Find(stats, name);
  if (!entry) {
    entry = &NewPlace(stats);
    // A reused place is zeroed, so the new name starts with no games.
    std::memset(entry, 0, sizeof *entry);
    std::snprintf(entry->name, sizeof entry->name, "%s", name);
  }
  GameRecord& r = entry->kinds[kind];
  // The first game sets best whatever its total, even 0.
  if (r.games == 0 || total > r.best) r.best = total;
  ++r.games;
  r.sum += static_cast<uint32_t>(total);
  r.last = total;
}

void RecordFinishedGame(Statistics& stats, const GameState& gs,
                        const char* const names[SheetColumns]) {
  // A multi-column game counts once, with GameTotal under the first name. A lone player records
  // only CurrentColumn. With several players, each of the first PlayerCount columns is recorded
  // under its own name.
  if (gs.MultiColumn) {
    RecordGame(stats, names[0], MultiColumnGame, GameTotal(gs));
  } else if (gs.PlayerCount == 1) {
    RecordGame(stats, names[gs.CurrentColumn], SingleColumnGame, ColumnTotal(gs, gs.CurrentColumn));
  } else {
    for (int col = 0; col < gs.PlayerCount; ++col)
      RecordGame(stats, names[col], SingleColumnGame, ColumnTotal(gs, col));
  }
}

bool ParseStatistics(const uint8_t* data, size_t size, Statistics& stats) {
  ClearStatistics(stats);
  if (!data || size < StatsHeaderSize + StatsCheckSize) return false;
  int count = data[5];
  // count comes from the file, so the exact size is known before any entry is read: two names need
  // the header, two entries and the check.
  size_t expected = StatsHeaderSize + size_t(count) * StatsEntrySize + StatsCheckSize;
  if (std::memcmp(data, Magic, sizeof Magic) != 0 || data[4] != Version || count > StatsMaxNames ||
      size != expected ||
      Get32(data + size - StatsCheckSize) != ByteSum(data, size - StatsCheckSize))
    return false;
  const uint8_t* p = data + StatsHeaderSize;
  for (int i = 0; i < count; ++i, p += StatsEntrySize) {
    // Each name field must hold a zero so that the copied name is terminated. Entries copied
    // before this one are cleared again.
    if (!std::memchr(p, 0, NameField)) {
      ClearStatistics(stats);
      return false;
    }
    NameStatistics& n = stats.names[i];
    std::memcpy(n.name, p, NameField);
    const uint8_t* q = p + NameField;
    for (GameRecord& r : n.kinds) {
      r = {Get32(q), int32_t(Get32(q + 4)), Get32(q + 8), int32_t(Get32(q + 12))};
      q += 16;
    }
  }
  stats.count = count;
  return true;
}

size_t FormatStatistics(const Statistics& stats, uint8_t out[StatsFileMaxSize]) {
  std::memset(out, 0, StatsFileMaxSize);
  std::memcpy(out, Magic, sizeof Magic);
  out[4] = Version;
  out[5] = uint8_t(stats.count);
  uint8_t* p = out + StatsHeaderSize;
  for (int i = 0; i < stats.count; ++i) {
    const NameStatistics& n = stats.names[i];
    std::memcpy(p, n.name, strnlen(n.name, NameMax));
    p += NameField;
    for (const GameRecord& r : n.kinds) {
      p = Put32(p, r.games);
      p = Put32(p, uint32_t(r.best));
      p = Put32(p, r.sum);
      p = Put32(p, uint32_t(r.last));
    }
  }
  // The check covers everything written before it, and the returned size includes it.
  p = Put32(p, ByteSum(out, size_t(p - out)));
  return size_t(p - out);
}

StatsFileStatus ReadStatistics(Statistics& stats, const char* path) {
  ClearStatistics(stats);
  FILE* f = std::fopen(path, "rb");
  // Any failure to open counts as missing, not only a file that is absent.
  if (!f) return StatsMissing;
  // One byte more than the largest file tells a longer one apart.
  uint8_t buf[StatsFileMaxSize + 1];
  size_t size = std::fread(buf, 1, sizeof buf, f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // A read error and a failed parse both report the file as damaged, with the statistics cleared.
  return !failed && ParseStatistics(buf, size, stats) ? StatsRead : StatsDamaged;
}

bool WriteStatistics(const Statistics& stats, const char* path, FilePreparer prepare) {
  uint8_t buf[StatsFileMaxSize];
  size_t size = FormatStatistics(stats, buf);
  // prepare runs before fopen so that an existing read-only file can be replaced.
  prepare(path);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool written = std::fwrite(buf, 1, size, f) == size;
  if (std::fclose(f) != 0) written = false;
  return written;
}
