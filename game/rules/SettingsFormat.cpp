/*
 * Lays out the 1100-byte settings file: player count, sound flag, reserved byte and column count
 * in bytes 0..3, then random filler, one check byte and the name. The check byte is the low byte
 * of the sum of bytes 0, 2, 3 and the filler.
 */
#include <cstring>

#include "Random.h"
#include "Settings.h"

enum { NameField = NameMax + 1 };

static uint8_t CheckByte(const uint8_t* data) {
  uint32_t sum = data[0] + data[2] + data[3];
  for (int i = 0; i < SettingsFillerSize; ++i) sum += data[SettingsFillerOffset + i];
  return static_cast<uint8_t>(sum);
}

// Player and column counts index the four columns of the sheet: a value
// outside 1..4 keeps the default.
static int32_t CountOrDefault(uint8_t byte) { return byte >= 1 && byte <= SheetColumns ? byte : 1; }

bool ParseSettings(const uint8_t* data, size_t size, GameState& gs, Settings& st) {
  if (data == nullptr || size < SettingsMinSize) return false;
  if (CheckByte(data) != data[SettingsCheckOffset]) return false;
  gs.PlayerCount = CountOrDefault(data[0]);
  st.sound_on = data[1] != 0;
  st.reserved_byte = data[2];
  SetColumnCount(gs, CountOrDefault(data[3]));

  // The size is at least SettingsMinSize, so at least one name byte is present; a 1035-byte file
  // leaves 6.
  size_t field = size - SettingsNameOffset;
  if (field > NameField) field = NameField;
  const uint8_t* name = data + SettingsNameOffset;
  size_t len = 0;
  while (len < field && len < NameMax && name[len] != 0) ++len;
  std::memcpy(gs.PlayerName, name, len);
  gs.PlayerName[len] = '\0';
  return true;
}

void FormatSettings(const GameState& gs, const Settings& st, uint8_t out[SettingsFileSize]) {
  std::memset(out, 0, SettingsFileSize);
  out[0] = static_cast<uint8_t>(gs.PlayerCount);
  out[1] = st.sound_on ? 1 : 0;
  out[2] = st.reserved_byte;
  out[3] = static_cast<uint8_t>(gs.ColumnCount);
  for (int i = 0; i < SettingsFillerSize; ++i)
    out[SettingsFillerOffset + i] = static_cast<uint8_t>(NextRandom() % 218);
  // Computed after the filler is written, because the check sums it.
  out[SettingsCheckOffset] = CheckByte(out);
  // The zeroed buffer ends the name after at most NameMax bytes.
  std::memcpy(out + SettingsNameOffset, gs.PlayerName, strnlen(gs.PlayerName, NameMax));
}
