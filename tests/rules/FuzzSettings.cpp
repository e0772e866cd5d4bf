// Any bytes as a settings file: never reads outside them, and what it takes
// is a valid game that writes back to the same settings. Each input is also
// tried with a correct check byte, and spread over the fields of a file (the
// first four bytes, then the name field) so that short inputs reach them too.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Settings.h"

static void ParseAndRewrite(const uint8_t* data, size_t size) {
  GameState gs;
  InitGameState(gs);
  Settings st;
  InitSettings(st, 1);
  if (!ParseSettings(data, size, gs, st)) return;
  if (gs.PlayerCount < 1 || gs.PlayerCount > SheetColumns || gs.ColumnCount < 1 ||
      gs.ColumnCount > SheetColumns || std::strlen(gs.PlayerName) > NameMax)
    std::abort();
  uint8_t file[SettingsFileSize];
  FormatSettings(gs, st, file);
  GameState again;
  InitGameState(again);
  Settings st_again;
  InitSettings(st_again, 0);
  if (!ParseSettings(file, sizeof file, again, st_again) || again.PlayerCount != gs.PlayerCount ||
      again.ColumnCount != gs.ColumnCount || again.MultiColumn != gs.MultiColumn ||
      std::strcmp(again.PlayerName, gs.PlayerName) != 0 ||
      st_again.sound_on != (st.sound_on != 0) || st_again.reserved_byte != st.reserved_byte)
    std::abort();
}

static void ParseWithCheckByte(std::vector<uint8_t>& bytes) {
  if (bytes.size() <= SettingsCheckOffset) return;
  unsigned sum = bytes[0] + bytes[2] + bytes[3];
  for (int i = SettingsFillerOffset; i < SettingsCheckOffset; ++i) sum += bytes[i];
  bytes[SettingsCheckOffset] = static_cast<uint8_t>(sum);
  ParseAndRewrite(bytes.data(), bytes.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exact-size copies, so that ASan sees any read past the input.
  std::vector<uint8_t> bytes(data, data + size);
  ParseAndRewrite(bytes.data(), bytes.size());
  ParseWithCheckByte(bytes);
  if (size >= SettingsFillerOffset && size < SettingsFileSize - SettingsNameOffset) {
    std::vector<uint8_t> spread(SettingsNameOffset + size - SettingsFillerOffset, 0);
    std::memcpy(spread.data(), data, SettingsFillerOffset);
    std::memcpy(spread.data() + SettingsNameOffset, data + SettingsFillerOffset,
                size - SettingsFillerOffset);
    ParseWithCheckByte(spread);
  }
  return 0;
}
