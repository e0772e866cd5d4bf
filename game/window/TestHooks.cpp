/*
 * Reads test settings from the environment once. The tempo overwrites the two interval globals,
 * and the port is kept for GamePort. A record path turns on appending lines from RecordSent and
 * RecordSheet; without one, both return at once.
 */
#include "TestHooks.h"

#include <cstdio>
#include <cstdlib>

#include "Animation.h"
#include "ComputerPlayer.h"

namespace {

const char* g_record_path;
uint16_t g_game_port = NetGamePort;

void Record(const char* line) {
  if (!g_record_path) return;
  // The file is opened and closed for every line. A file that will not open drops that line
  // without notice.
  if (FILE* f = std::fopen(g_record_path, "a")) {
    std::fputs(line, f);
    std::fclose(f);
  }
}

}  // namespace

void ReadTestHooks() {
  unsigned computer, animation;
  const char* tempo = std::getenv("QUADERON_TEST_TEMPO");
  // Both numbers must parse; with only one, neither interval changes.
  if (tempo && std::sscanf(tempo, "%u,%u", &computer, &animation) == 2) {
    g_computer_interval = computer;
    g_animation_interval = animation;
  }
  g_record_path = std::getenv("QUADERON_NET_RECORD");
  const char* port = std::getenv("QUADERON_TEST_PORT");
  // Only 1..65535 is taken; anything else keeps NetGamePort.
  if (port && std::atoi(port) > 0 && std::atoi(port) < 65536)
    g_game_port = uint16_t(std::atoi(port));
}

void RecordSent(const NetMessage& m) {
  if (!g_record_path) return;
  uint8_t frame[NetMaxFrame];
  size_t n = EncodeMessage(m, frame);
  char line[3 * NetMaxFrame + 2];
  // Three characters per byte: bytes 0x01 and 0xab give "01 ab " before the newline.
  for (size_t i = 0; i < n; ++i) std::snprintf(line + 3 * i, 4, "%02x ", frame[i]);
  line[3 * n] = '\n';
  line[3 * n + 1] = '\0';
  Record(line);
}

void RecordSheet(const GameState& gs) {
  // Room for six characters per cell plus "sheet" and the newline.
  char line[SheetColumns * (RowCount + 1) * 6 + 8] = "sheet";
  int used = 5;
  for (int col = 0; col < SheetColumns; ++col)
    for (int row = 1; row <= RowCount; ++row)
      used += std::snprintf(line + used, sizeof line - used, " %d", int(gs.sheet.cells[col][row]));
  std::snprintf(line + used, sizeof line - used, "\n");
  Record(line);
}

uint16_t GamePort() { return g_game_port; }
