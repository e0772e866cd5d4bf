// The disk slices "SETUP.1", "SETUP.2", ...: a 12-byte header each, then the
// file data records ("zlb" 0x1A and a zlib stream) back to back. A record that
// does not fit goes on after the header of the next slice.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace setupc {

constexpr uint32_t kSliceHeaderSize = 12;
constexpr uint32_t kRecordMarkerSize = 4;
// A header, a marker and one byte of data: the marker never straddles two slices.
constexpr uint32_t kMinSliceSize = kSliceHeaderSize + kRecordMarkerSize + 1;
constexpr uint32_t kMaxSliceSize = 0x7FFFFFFF;
constexpr uint32_t kFloppySliceSize = 1457664;

extern const char kSliceSignature[8];
extern const char kRecordMarker[4];

struct DataLocation {
  uint32_t FirstSlice = 0, LastSlice = 0, SliceOffset = 0;
};

std::string SliceFileName(uint32_t n);  // "SETUP.n"

class SliceWriter {
 public:
  SliceWriter(const std::string& dir, uint32_t sliceSize);
  ~SliceWriter();
  SliceWriter(const SliceWriter&) = delete;
  SliceWriter& operator=(const SliceWriter&) = delete;

  DataLocation Add(const std::string& stored);
  // Closes the last slice and returns the number of slices written.
  uint32_t Finish();

 private:
  void OpenNext();
  void CloseCurrent();
  void Write(const char* data, uint32_t n);

  std::string Dir;
  uint32_t SliceSize;
  uint32_t Current = 0;
  uint32_t Position = 0;
  std::FILE* File = nullptr;
  std::string Path;
};

// Single-file mode: records back to back in `region`, offsets counted from its start.
DataLocation AppendRecord(std::string& region, const std::string& stored);

}  // namespace setupc
