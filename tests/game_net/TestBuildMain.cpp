// The game as the whole network games run it: the shipped program's objects,
// started with a fast tempo and a record of what this machine sent, both read
// from the environment. The shipped program reads neither.
// QUADERON_TEST_TEMPO="computer,animation[,idle]": the intervals in
// milliseconds of the computer players' steps and of the cup's ticks, and
// how long a player over the network may be idle on turn.
// QUADERON_NET_RECORD=file: every message this machine sends to all others
// is written there as a line of hex bytes, and the sheet at the end of a
// network game as a line "sheet" and the cells.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "Window.h"

namespace {

const char* g_record_path;

void Record(const char* line) {
  if (FILE* f = std::fopen(g_record_path, "a")) {
    std::fputs(line, f);
    std::fclose(f);
  }
}

void RecordSent(const NetMessage& m) {
  uint8_t frame[NetMaxFrame];
  size_t n = EncodeMessage(m, frame);
  char line[3 * NetMaxFrame + 2];
  for (size_t i = 0; i < n; ++i) std::snprintf(line + 3 * i, 4, "%02x ", frame[i]);
  line[3 * n] = '\n';
  line[3 * n + 1] = '\0';
  Record(line);
}

void RecordSheet(const GameState& gs) {
  char line[SheetColumns * (RowCount + 1) * 6 + 8] = "sheet";
  int used = 5;
  for (int col = 0; col < SheetColumns; ++col)
    for (int row = 1; row <= RowCount; ++row)
      used += std::snprintf(line + used, sizeof line - used, " %d", int(gs.sheet.cells[col][row]));
  std::snprintf(line + used, sizeof line - used, "\n");
  Record(line);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
  GameOptions options;
  ReadPortSwitch(command_line, options.port);
  unsigned computer, animation, idle;
  const char* tempo = std::getenv("QUADERON_TEST_TEMPO");
  int given = tempo ? std::sscanf(tempo, "%u,%u,%u", &computer, &animation, &idle) : 0;
  if (given >= 2) {
    options.computer_ms = computer;
    options.animation_ms = animation;
  }
  if (given == 3) options.idle_ms = idle;
  g_record_path = std::getenv("QUADERON_NET_RECORD");
  if (g_record_path) options.recorder = {RecordSent, RecordSheet};
  return RunGame(instance, options, show);
}
