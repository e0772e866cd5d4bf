/*
 * Holds each seat's kind and name, converts them to and from the fixed-size file, and answers
 * whose turn it is and which name a column shows. ParsePlayers checks the size, magic, version,
 * checksum and every seat before it copies into the caller's Players, so a failed read changes
 * nothing. FormatPlayers zero-fills first, which gives every name field its padding and its
 * terminator.
 */
#include "Players.h"

#include <cstdio>
#include <cstring>

#include "FileBytes.h"

const char* const PlayersFileName = "Quaderon.spl";

namespace {

const uint8_t Magic[4] = {'Q', 'S', 'P', 'L'};
constexpr uint8_t Version = 1;
constexpr int HeaderSize = 5, NameField = NameMax + 1, CheckSize = 4;
const char* const KindNames[PlayerKindCount] = {"Mensch", "Computer (Einfach)",
                                                "Computer (Stark)"};

bool HasPrefixAndNumber(const char* name, const char* prefix) {
  size_t n = std::strlen(prefix);
  // Only the prefix followed by exactly one digit 1..9 matches: "Spieler 3" matches, but "Spieler
  // 10" and "Spieler 0" do not.
  if (std::strncmp(name, prefix, n) != 0 || name[n] < '1' || name[n] > '9') return false;
  return name[n + 1] == '\0';
}

}  // namespace

const char* PlayerKindName(PlayerKind kind) {
  // A kind outside the enum falls back to the person's name.
  return kind >= HumanPlayer && kind < PlayerKindCount ? KindNames[kind] : KindNames[HumanPlayer];
}

bool IsComputer(PlayerKind kind) { return kind == EasyComputer || kind == StrongComputer; }

void DefaultPlayers(Players& p) {
  std::memset(&p, 0, sizeof p);
  for (int i = 0; i < SheetColumns; ++i) {
    p.seat[i].kind = HumanPlayer;
    DefaultName(p, i, p.seat[i].name);
  }
}

void DefaultName(const Players& p, int i, char out[NameMax + 1]) {
  if (!IsComputer(p.seat[i].kind)) {
    std::snprintf(out, NameMax + 1, "Spieler %c", static_cast<char>('1' + i));
    return;
  }
  int number = 0;
  // Computer seats are counted up to and including seat i. Kinds Human, Easy, Human, Strong give
  // seat 3 the name "Computer 2".
  for (int j = 0; j <= i; ++j)
    if (IsComputer(p.seat[j].kind)) ++number;
  std::snprintf(out, NameMax + 1, "Computer %c", static_cast<char>('0' + number));
}

bool IsDefaultName(const char* name) {
  return name[0] == '\0' || HasPrefixAndNumber(name, "Spieler ") ||
         HasPrefixAndNumber(name, "Computer ");
}

// With one player the seat stays 0, even as CurrentColumn moves between columns.
int CurrentSeat(const GameState& gs) { return gs.PlayerCount > 1 ? gs.CurrentColumn : 0; }

char* SeatName(GameState& gs, Players& p, int seat) {
  return seat == 0 && p.seat[0].kind == HumanPlayer ? gs.PlayerName : p.seat[seat].name;
}

char* ColumnName(GameState& gs, Players& p, int col) {
  return SeatName(gs, p, gs.PlayerCount > 1 ? col : 0);
}

bool ComputerToMove(const GameState& gs, const Players& p) {
  return gs.InProgress && IsComputer(p.seat[CurrentSeat(gs)].kind);
}

bool ParsePlayers(const uint8_t* data, size_t size, Players& p) {
  // The size must match exactly. ReadPlayers reads one byte more than the file size, so a longer
  // file fails here.
  if (!data || size != PlayersFileSize || std::memcmp(data, Magic, sizeof Magic) != 0 ||
      data[4] != Version)
    return false;
  if (Get32(data + size - CheckSize) != ByteSum(data, size - CheckSize)) return false;
  Players read;
  const uint8_t* at = data + HeaderSize;
  for (Seat& s : read.seat) {
    // Each name field must hold a zero within its bytes, so every copied name is terminated.
    if (at[0] >= PlayerKindCount || !std::memchr(at + 1, 0, NameField)) return false;
    s.kind = static_cast<PlayerKind>(at[0]);
    std::memcpy(s.name, at + 1, NameField);
    at += 1 + NameField;
  }
  p = read;
  return true;
}

void FormatPlayers(const Players& p, uint8_t out[PlayersFileSize]) {
  std::memset(out, 0, PlayersFileSize);
  std::memcpy(out, Magic, sizeof Magic);
  out[4] = Version;
  uint8_t* at = out + HeaderSize;
  for (const Seat& s : p.seat) {
    at[0] = static_cast<uint8_t>(s.kind);
    // At most NameMax bytes are copied, so the field's last byte keeps the zero from the memset.
    std::memcpy(at + 1, s.name, strnlen(s.name, NameMax));
    at += 1 + NameField;
  }
  Put32(at, ByteSum(out, PlayersFileSize - CheckSize));
}

bool ReadPlayers(Players& p, const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buf[PlayersFileSize + 1];
  size_t size = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  return ParsePlayers(buf, size, p);
}

bool WritePlayers(const Players& p, const char* path, FilePreparer prepare) {
  uint8_t buf[PlayersFileSize];
  FormatPlayers(p, buf);
  prepare(path);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool written = std::fwrite(buf, 1, sizeof buf, f) == sizeof buf;
  // A failing fclose also counts as not written, since buffered bytes are flushed there.
  if (std::fclose(f) != 0) written = false;
  return written;
}
