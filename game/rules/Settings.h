#pragma once
// The settings file "Quaderon.dat" in the current directory.

#include <cstddef>
#include <cstdint>

#include "GameState.h"
#include "Messages.h"

enum {
  SettingsFileSize = 1100,
  SettingsMinSize = 1030,  // up to the first byte of the name
  SettingsFillerOffset = 4,
  SettingsFillerSize = 1024,
  SettingsCheckOffset = 1028,
  SettingsNameOffset = 1029
};

extern const char* const SettingsFileName;

// The settings kept beside GameState (PlayerCount, ColumnCount, PlayerName).
struct Settings {
  int32_t sound_on;       // sound flag, non-zero = on; seeded with the wave device count
  uint8_t reserved_byte;  // written back as it was read
  bool file_read;         // the file passed its check at start-up
  bool file_missing;      // there was no file at start-up
};

void InitSettings(Settings& st, int32_t wave_device_count);

// Takes the settings from the file's bytes when they pass the check.
// Returns whether they did; nothing outside [data, data + size) is read.
bool ParseSettings(const uint8_t* data, size_t size, GameState& gs, Settings& st);

// The file's 1100 bytes, with new filler from the game's generator.
void FormatSettings(const GameState& gs, const Settings& st, uint8_t out[SettingsFileSize]);

// At window creation. Returns file_read; file_missing tells whether there
// was no file at all.
bool ReadSettings(GameState& gs, Settings& st, MessageReporter report,
                  const char* path = SettingsFileName);

// Makes an existing file replaceable before it is written anew: clears its
// read-only state. The window passes the platform's own, which clears hidden
// and system too, as Windows will not replace such a file otherwise.
using FilePreparer = void (*)(const char* path);
void MakeWritable(const char* path);

// At exit. Writes the file when it was read at start-up or when there was
// none (a first run keeps its settings); a file that failed its check is
// left as it is.
void WriteSettings(const GameState& gs, const Settings& st, MessageReporter report,
                   const char* path = SettingsFileName, FilePreparer prepare = MakeWritable);
