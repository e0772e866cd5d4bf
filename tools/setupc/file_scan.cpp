/*
 * Reads one source file whole and derives what the setup data records about it: its size, Adler-32
 * checksum, last-write time and PE version, plus one zlib stream of its contents. ScanFile reads
 * the bytes first and then stats the path for the time, so both steps must succeed. The time
 * passes from stat through the local calendar into MakeFileTime, which counts from 1601.
 * kMaxFileSize (4 GiB - 1) bounds both the bytes read and the compressed size that the 32-bit
 * field can hold.
 */
#include "file_scan.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "pe_version.h"

namespace setupc {

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kMaxFileSize = 0xFFFFFFFFu;

// Counts days from 1970-01-01 with years starting in March, so the leap day ends the year.
// Example: 1970-01-01 gives y=1969, era 4, yoe 369, doy 306 and doe 135080, and
// 4*146097+135080-719468 = 0. For 1601-01-01 it gives -134774.
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

bool LocalTime(time_t t, std::tm& out) {
#ifdef _WIN32
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

// The last-write time of a file, in local time, as FILETIME ticks.
uint64_t LastWriteTime(const std::string& path) {
#ifdef _WIN32
  struct _stat64 st;
  if (_stat64(path.c_str(), &st) != 0) throw std::runtime_error(std::strerror(errno));
  time_t secs = static_cast<time_t>(st.st_mtime);
  uint64_t fraction = 0;
#else
  struct stat st;
  if (stat(path.c_str(), &st) != 0) throw std::runtime_error(std::strerror(errno));
  time_t secs = st.st_mtim.tv_sec;
  // The sub-second part, in 100 ns ticks, is added after MakeFileTime, which takes whole seconds
  // only.
  uint64_t fraction = static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100;
#endif
  std::tm tm{};
  uint64_t ticks;
  if (!LocalTime(secs, tm) || !MakeFileTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                            tm.tm_hour, tm.tm_min, tm.tm_sec, ticks))
    throw std::runtime_error("its time stamp cannot be converted");
  return ticks + fraction;
}

}  // namespace

// Subtracting the 1601 count makes 1601-01-01 day 0. Then 1970-01-01 is day 134774, which is
// 11644473600 s or 116444736000000000 ticks.
bool MakeFileTime(int year, int month, int day, int hour, int minute, int second, uint64_t& ticks) {
  // February allows 29 here, and the leap test below rejects the 29th in other years, e.g. 1900
  // (divisible by 100 but not by 400).
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1601, 1, 1);
  uint64_t secs = static_cast<uint64_t>(days) * 86400 + hour * 3600 + minute * 60 + second;
  ticks = secs * kTicksPerSecond;
  return true;
}

uint32_t StoredSizeField(uint64_t storedBytes) {
  if (storedBytes > kMaxFileSize)
    throw std::runtime_error("its compressed data takes " + std::to_string(storedBytes) +
                             " bytes, but setup can take at most 4 GiB - 1 per file");
  return static_cast<uint32_t>(storedBytes);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bytes.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked before appending, so the string never grows past kMaxFileSize and ScanFile's 32-bit
    // size cast cannot wrap.
    if (bytes.size() + n > kMaxFileSize) {
      std::fclose(f);
      error = "it is larger than 4 GiB";
      return false;
    }
    bytes.append(buf, n);
  }
  bool failed = std::ferror(f);
  if (failed) error = std::strerror(errno);
  std::fclose(f);
  return !failed;
}

ScannedFile ScanFile(const std::string& path, int level) {
  ScannedFile r;
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) throw std::runtime_error(error);
  r.TimeStamp = LastWriteTime(path);
  r.UnpackedSize = static_cast<uint32_t>(bytes.size());
  const Bytef* data = reinterpret_cast<const Bytef*>(bytes.data());
  // adler32(0, nullptr, 0) yields the starting value, 1, which matches the ScannedFile default for
  // an empty file.
  r.Adler32 = static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), data, r.UnpackedSize));
  r.HasVersion = ReadPeFileVersion(bytes, r.VersionMS, r.VersionLS);
  uLongf storedLength = compressBound(r.UnpackedSize);
  r.Stored.resize(storedLength);
  if (compress2(reinterpret_cast<Bytef*>(&r.Stored[0]), &storedLength, data, r.UnpackedSize,
                level) != Z_OK)
    throw std::runtime_error("zlib could not compress it");
  r.Stored.resize(storedLength);
  return r;
}

}  // namespace setupc
