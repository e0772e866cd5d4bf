/*
 * Writes compressed file records either into fixed-size disk slices or into one in-memory region
 * for single-file mode. SliceWriter keeps one slice open at a time, and Add moves on to a new one
 * whenever data does not fit. Each slice's header size field is patched when that slice closes, so
 * Finish must be called to close the last one and report its errors.
 */
#include "slices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "description.h"

namespace setupc {

const char kSliceSignature[8] = {'i', 'd', 's', 'k', 'a', '3', '2', 0x1A};
const char kRecordMarker[4] = {'z', 'l', 'b', 0x1A};

namespace {

void PutU32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

[[noreturn]] void WriteFailed(const std::string& path) {
  throw CompileError("cannot write '" + path + "': " + std::strerror(errno));
}

}  // namespace

std::string SliceFileName(uint32_t n) { return "SETUP." + std::to_string(n); }

SliceWriter::SliceWriter(const std::string& dir, uint32_t sliceSize)
    : Dir(dir), SliceSize(sliceSize) {}

SliceWriter::~SliceWriter() {
  if (File) std::fclose(File);
}

DataLocation SliceWriter::Add(const std::string& stored) {
  // More than the 4 marker bytes must be free, so the marker and at least one data byte share a
  // slice; this relies on SliceSize being at least kMinSliceSize.
  if (!File || SliceSize - Position <= kRecordMarkerSize) OpenNext();
  DataLocation loc;
  loc.FirstSlice = Current;
  loc.SliceOffset = Position;
  Write(kRecordMarker, kRecordMarkerSize);
  const char* p = stored.data();
  size_t left = stored.size();
  while (left > 0) {
    // A slice is only replaced when data remains, so a record ending exactly at the slice end
    // leaves the slice full for the next Add to move on.
    if (Position == SliceSize) OpenNext();
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(left, SliceSize - Position));
    Write(p, n);
    p += n;
    left -= n;
  }
  loc.LastSlice = Current;
  return loc;
}

uint32_t SliceWriter::Finish() {
  CloseCurrent();
  return Current;
}

void SliceWriter::OpenNext() {
  CloseCurrent();
  ++Current;
  Path = Dir + "/" + SliceFileName(Current);
  File = std::fopen(Path.c_str(), "wb");
  if (!File) WriteFailed(Path);
  Position = 0;
  char header[kSliceHeaderSize];
  std::memcpy(header, kSliceSignature, sizeof kSliceSignature);
  PutU32(header + 8, 0);  // the real size is known when the slice is closed
  Write(header, kSliceHeaderSize);
}

void SliceWriter::CloseCurrent() {
  if (!File) return;
  char size[4];
  PutU32(size, Position);
  bool ok = std::fseek(File, 8, SEEK_SET) == 0 && std::fwrite(size, 1, 4, File) == 4;
  // The file is closed and File cleared even when the seek or write failed, so the throw never
  // leaves it for the destructor to close again.
  ok = std::fclose(File) == 0 && ok;
  File = nullptr;
  if (!ok) WriteFailed(Path);
}

void SliceWriter::Write(const char* data, uint32_t n) {
  if (std::fwrite(data, 1, n, File) != n) WriteFailed(Path);
  Position += n;
}

DataLocation AppendRecord(std::string& region, const std::string& stored) {
  DataLocation loc;
  loc.FirstSlice = loc.LastSlice = 1;
  loc.SliceOffset = static_cast<uint32_t>(region.size());
  region.append(kRecordMarker, kRecordMarkerSize);
  region += stored;
  return loc;
}

}  // namespace setupc
