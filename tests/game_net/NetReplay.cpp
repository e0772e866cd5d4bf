// Checks the records of a network game played by separate programs: the
// host's record holds every message it sent to all clients and its final
// sheet, each client's record its final sheet. The host's messages are
// played again on a fresh game; its sheet must come out as every machine's.
// Usage: net_replay host.rec [client.rec...]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NetReferee.h"
#include "NetTestPlay.h"

namespace {

struct Record {
  std::vector<NetMessage> sent;
  std::string sheet;  // the cells after "sheet", as written
};

bool ReadRecord(const char* path, Record& r) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 5, "sheet") == 0) {
      r.sheet = line.substr(5);
      continue;
    }
    std::istringstream hex(line);
    std::vector<uint8_t> frame;
    unsigned byte;
    while (hex >> std::hex >> byte) frame.push_back(uint8_t(byte));
    NetMessage m;
    size_t used = 0;
    if (DecodeMessage(frame.data(), frame.size(), m, used) != Decoded || used != frame.size())
      return false;
    r.sent.push_back(m);
  }
  return !r.sheet.empty();
}

bool IsGameMessage(uint8_t type) {
  return type == MsgDice || type == MsgRoll || type == MsgHold || type == MsgUnhold ||
         type == MsgPreview || type == MsgEntered || type == MsgTurn;
}

std::string SheetText(const GameState& gs) {
  std::string text;
  for (int col = 0; col < SheetColumns; ++col)
    for (int row = 1; row <= RowCount; ++row)
      text += " " + std::to_string(gs.sheet.cells[col][row]);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: net_replay host.rec [client.rec...]\n");
    return 2;
  }
  Record host;
  if (!ReadRecord(argv[1], host)) {
    std::fprintf(stderr, "%s: no record of a finished game\n", argv[1]);
    return 1;
  }
  int seats = 0;
  for (const NetMessage& m : host.sent)
    if (m.type == MsgGameOver) seats = m.seat_count;
  GameState replay;
  InitGameState(replay);
  StartNetworkGame(replay, seats);
  int throws = 0;
  for (const NetMessage& m : host.sent) {
    if (!IsGameMessage(m.type)) continue;
    throws += m.type == MsgDice;
    if (!ClientTakes(replay, m)) {
      std::fprintf(stderr, "the host's message of type %d does not fit the replay\n", m.type);
      return 1;
    }
  }
  int status = 0;
  std::string expected = SheetText(replay);
  for (int i = 1; i < argc; ++i) {
    Record r;
    bool read = i == 1 || ReadRecord(argv[i], r);
    const std::string& sheet = i == 1 ? host.sheet : r.sheet;
    bool same = read && sheet == expected;
    std::printf("%s: %s\n", argv[i], same ? "the replay's sheet" : "a sheet of its own");
    if (!same) status = 1;
  }
  std::printf("%d players, %d throws of the host replayed:%s\n", seats, throws, expected.c_str());
  return status;
}
