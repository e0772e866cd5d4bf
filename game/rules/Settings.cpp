/*
 * Reads the settings file at start-up and writes it at exit, reporting failures through the given
 * MessageReporter. The byte layout is left to ParseSettings and FormatSettings.
 */
#include "Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

const char* const SettingsFileName = "Quaderon.dat";

static void Report(MessageReporter report, const char* text) {
  if (report != nullptr) report(text, SettingsCaption);
}

void MakeWritable(const char* path) {
  struct stat sb;
  if (stat(path, &sb) != 0) return;
#ifdef _WIN32
  // On Windows chmod honours only the write bit. Elsewhere the other mode bits are kept and owner
  // write is added.
  chmod(path, S_IREAD | S_IWRITE);
#else
  chmod(path, (sb.st_mode & 07777) | S_IWUSR);
#endif
}

void InitSettings(Settings& st, int32_t wave_device_count) {
  st.sound_on = wave_device_count;
  st.reserved_byte = 0;
  st.file_read = false;
  st.file_missing = false;
}

bool ReadSettings(GameState& gs, Settings& st, MessageReporter report, const char* path) {
  st.file_read = false;
  st.file_missing = false;
  struct stat sb;
  if (stat(path, &sb) != 0) {
    // Only a file that does not exist counts as missing. Any other stat failure leaves both flags
    // false, so WriteSettings later skips the file.
    st.file_missing = errno == ENOENT;
    return false;
  }
  if (!S_ISREG(sb.st_mode)) return false;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  // Nothing past the name field is ever read.
  uint8_t buf[SettingsFileSize];
  size_t size = std::fread(buf, 1, sizeof buf, f);
  // A read error is reported, yet the bytes that did arrive still go to ParseSettings.
  if (std::ferror(f)) Report(report, TextReadError);
  std::fclose(f);
  st.file_read = ParseSettings(buf, size, gs, st);
  return st.file_read;
}

void WriteSettings(const GameState& gs, const Settings& st, MessageReporter report,
                   const char* path, FilePreparer prepare) {
  if (!st.file_read && !st.file_missing) return;
  prepare(path);
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) {
    if (st.file_read) Report(report, TextCreateFailed);
    return;
  }
  uint8_t buf[SettingsFileSize];
  FormatSettings(gs, st, buf);
  bool written = std::fwrite(buf, 1, sizeof buf, f) == sizeof buf;
  // Buffered data reaches the file at fclose, so a failure there counts as a failed write.
  if (std::fclose(f) != 0) written = false;
  if (!written) Report(report, TextWriteFailed);
}
