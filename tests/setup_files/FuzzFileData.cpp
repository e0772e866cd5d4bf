// The file data reader over arbitrary slices. The input: six u32 values
// (StoredSize, UnpackedSize, Adler32, FirstSlice, LastSlice, SliceOffset),
// then slices, each a u32 length and its bytes. Every input must end in the
// data or in the corrupted-source error, never in more output than
// UnpackedSize.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "FileData.h"

namespace {

// Thrown by the host's disk prompt, so a reader that asks for a slice the input did not supply
// ends the run; the last handler in the fuzz entry ignores it.
struct TQuit {};

// Reads up to four bytes little-endian, moving data forward and shrinking size. On short input the
// missing high bytes stay zero, so if only the bytes 01 02 are left the result is 0x0201.
uint32_t TakeLE32(const uint8_t*& data, size_t& size) {
  uint32_t value = 0;
  for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) value |= uint32_t(*data) << (8 * i);
  return value;
}

class TMemoryHost : public TSliceHost {
 public:
  std::map<std::string, std::string> Files;
  bool FileExists(const std::string& path) override { return Files.count(path) != 0; }
  std::string FullPath(const std::string& path) override { return path; }
  std::string AskForDisk(uint32_t, const std::string&, const std::string&) override { throw TQuit(); }
  std::unique_ptr<TByteSource> OpenForReading(const std::string& path) override {
    const std::string& bytes = Files.at(path);
    return std::make_unique<TMemorySource>(bytes.data(), bytes.size());
  }
  uint64_t GaugePosition() override { return Gauge; }
  void SetGaugePosition(uint64_t position) override { Gauge = position; }
  void PollCancel() override {}
  uint64_t Gauge = 0;
};

class TCountingSink : public TDataSink {
 public:
  void Write(const void*, size_t count) override { Written += count; }
  uint64_t Written = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FileItem item;
  FileLocation location;
  item.StoredSize = TakeLE32(data, size);
  item.UnpackedSize = TakeLE32(data, size);
  item.Adler32 = TakeLE32(data, size);
  // The modulo keeps the first slice number within 0..7, close to the few slices one input can
  // carry.
  location.FirstSlice = TakeLE32(data, size) % 8;
  location.LastSlice = TakeLE32(data, size);
  location.SliceOffset = TakeLE32(data, size);
  TMemoryHost host;
  for (uint32_t n = 1; size > 0; ++n) {
    // The length is clamped to what is left: a length of 100 with 30 bytes remaining stores those
    // 30 and ends the loop. Slices are named SETUP.1, SETUP.2 and so on, in input order.
    size_t length = std::min<size_t>(TakeLE32(data, size), size);
    host.Files["D:\\SETUP." + std::to_string(n)].assign(reinterpret_cast<const char*>(data), length);
    data += length;
    size -= length;
  }
  TSliceFiles files(host, "D:\\");
  TCountingSink sink;
  try {
    bool counted;
    files.ExtractFileData(host.OpenForReading(files.SourceFileFor(location)), item, location, sink, counted);
    if (sink.Written != item.UnpackedSize) std::abort();
  } catch (const ECorruptedSource&) {
    // A rejected source must not have moved the gauge past the stored size.
    if (host.Gauge > item.StoredSize) std::abort();
  } catch (const TQuit&) {
  }
  // Checked after every outcome, including the quit from the disk prompt.
  if (sink.Written > item.UnpackedSize) std::abort();
  return 0;
}
