/*
 * Extracts one file's compressed data. The data marker is found at the entry's offset, either in a
 * slice after its checked header or in the data file, and the bytes after it are inflated through
 * TExtraction's static callbacks. TExtraction reads on across the following slices, moves the
 * host's gauge by the compressed bytes it hands over and refuses output beyond the unpacked size.
 * TSliceFiles finds each slice through the host and asks for a disk when none of its candidate
 * paths holds it; the gauge is set back when extraction fails.
 */
#include "FileData.h"

#include <algorithm>
#include <cstring>

#include "InflateStream.h"
#include "LittleEndian.h"
#include "PathUtil.h"

const char SliceSignature[8] = {'i', 'd', 's', 'k', 'a', '3', '2', '\x1A'};
const char FileDataMarker[4] = {'z', 'l', 'b', '\x1A'};

ECorruptedSource::ECorruptedSource()
    : Exception(
          "Die Quelldatei ist besch\xE4"
          "digt") {}

namespace {

// Slice 3 is "SETUP.3".
std::string SliceName(uint32_t slice) { return "SETUP." + std::to_string(slice); }

// The signature, and the size the slice states against its real size.
void VerifySliceHeader(TByteSource& source) {
  // The header is the signature followed by a four-byte little-endian size, and a short read
  // counts as damage. The stated size is taken as signed 32 bits and must equal source.Size()
  // exactly, so a slice of 2 GiB or more never passes.
  unsigned char header[SliceHeaderSize];
  source.Seek(0);
  if (source.Read(header, sizeof header) != sizeof header ||
      std::memcmp(header, SliceSignature, sizeof SliceSignature) != 0 ||
      int32_t(ReadLittleEndian(header + sizeof SliceSignature)) != int64_t(source.Size()))
    throw ECorruptedSource();
}

// The extraction context of one file, with the read and write callbacks of
// the decompression wrapper.
class TExtraction {
 public:
  // FBytesLeft is the budget of compressed bytes that Read may still hand over; FMaxSize caps what
  // Write accepts.
  TExtraction(TSliceFiles& files, const FileItem& item, const FileLocation& location,
              TDataSink& sink)
      : FFiles(files),
        FSingleFile(files.FileDataOffset != 0),
        FCurrentSlice(location.FirstSlice),
        FLastSlice(location.LastSlice),
        FBytesLeft(item.StoredSize),
        FMaxSize(item.UnpackedSize),
        FSink(sink) {}

  static size_t ReadSliceData(void* buffer, size_t capacity, void* context) {
    return static_cast<TExtraction*>(context)->Read(static_cast<unsigned char*>(buffer), capacity);
  }
  static size_t WriteTargetData(const void* buffer, size_t count, void* context) {
    return static_cast<TExtraction*>(context)->Write(buffer, count);
  }

  std::unique_ptr<TByteSource> Source;
  uint32_t BytesLeft() const { return FBytesLeft; }
  uint32_t BytesWritten() const { return FBytesWritten; }

 private:
  // Hands over min(requested, FBytesLeft) bytes, or 0 once the stored bytes are used up. A short
  // read means the slice has ended, and the rest comes from the next one. Example: requested 4096,
  // FBytesLeft 1000, 600 left in the slice: 600 are read, the next slice is opened, 400 more are
  // read and 1000 is returned.
  size_t Read(unsigned char* buffer, size_t requested) {
    size_t n = std::min<size_t>(requested, FBytesLeft);
    const size_t delivered = n;
    while (n > 0) {
      size_t got = Source->Read(buffer, n);
      FBytesLeft -= uint32_t(got);
      if (got == n) break;
      buffer += got;
      n -= got;
      OpenNextSlice();
    }
    TSliceHost& host = FFiles.Host;
    // The gauge counts compressed bytes, the same unit InstallProgressTotal sums from StoredSize.
    host.SetGaugePosition(host.GaugePosition() + delivered);
    host.PollCancel();
    return delivered;
  }

  // The data goes on after the header of the next slice. In single-file mode
  // there is no next slice: running out of data there is damage, whatever
  // slice numbers the entry claims.
  void OpenNextSlice() {
    if (FSingleFile || FCurrentSlice >= FLastSlice) throw ECorruptedSource();
    Source.reset();
    ++FCurrentSlice;
    Source = FFiles.Host.OpenForReading(FFiles.LocateSliceFile(FCurrentSlice));
    // Verifying leaves the position just past the 12-byte header, where the data goes on.
    VerifySliceHeader(*Source);
  }

  size_t Write(const void* buffer, size_t count) {
    // Compared against the remainder so that the sum cannot wrap. Example: FMaxSize 100 with 90
    // written: a count of 20 exceeds the remaining 10 and throws.
    if (count > FMaxSize - FBytesWritten) throw ECorruptedSource();
    FSink.Write(buffer, count);
    FBytesWritten += uint32_t(count);
    return count;
  }

  TSliceFiles& FFiles;
  const bool FSingleFile;
  uint32_t FCurrentSlice;
  const uint32_t FLastSlice;
  uint32_t FBytesLeft;
  const uint32_t FMaxSize;
  uint32_t FBytesWritten = 0;
  TDataSink& FSink;
};

}  // namespace

TSliceFiles::TSliceFiles(TSliceHost& host, const std::string& sourceDir)
    : Host(host), SourceDir(sourceDir), CurrentDiskPath(sourceDir) {}

std::string TSliceFiles::LocateSliceFile(uint32_t slice) {
  const std::string name = SliceName(slice);
  const std::string alternative = "..\\DISK" + std::to_string(slice) + "\\" + name;
  const std::string candidates[] = {
      AppendSlash(CurrentDiskPath) + name,
      AppendSlash(SourceDir) + name,
      Host.FullPath(AppendSlash(CurrentDiskPath) + alternative),
      Host.FullPath(AppendSlash(SourceDir) + alternative),
  };
  // Slice 2 is looked for as CurrentDiskPath\SETUP.2, then SourceDir\SETUP.2, then the full paths
  // of each with ..\DISK2\SETUP.2 appended, and the first match wins. If all fail, the directory
  // from the prompt becomes CurrentDiskPath, so later slices are tried there first; the path
  // returned after the prompt is not checked.
  for (const std::string& candidate : candidates)
    if (Host.FileExists(candidate)) return candidate;
  CurrentDiskPath = Host.AskForDisk(slice, name, SourceDir);
  return AppendSlash(CurrentDiskPath) + name;
}

std::string TSliceFiles::SourceFileFor(const FileLocation& location) {
  return FileDataOffset != 0 ? DataFileName : LocateSliceFile(location.FirstSlice);
}

void TSliceFiles::ExtractFileData(std::unique_ptr<TByteSource> opened, const FileItem& item,
                                  const FileLocation& location, TDataSink& sink,
                                  bool& progressCounted) {
  TExtraction extraction(*this, item, location, sink);
  extraction.Source = std::move(opened);
  TByteSource& source = *extraction.Source;
  // In single-file mode the entry's offset is shifted into the data file and there is no slice
  // header: FileDataOffset 5000 with SliceOffset 120 puts the marker at 5120.
  uint64_t offset = location.SliceOffset;
  if (FileDataOffset != 0)
    offset += FileDataOffset;
  else
    VerifySliceHeader(source);
  char marker[sizeof FileDataMarker];
  if (offset + sizeof marker > source.Size()) throw ECorruptedSource();
  source.Seek(offset);
  if (source.Read(marker, sizeof marker) != sizeof marker ||
      std::memcmp(marker, FileDataMarker, sizeof marker) != 0)
    throw ECorruptedSource();

  // Damage found during or after the decompression sets the gauge back, so
  // that a retry counts the file's bytes once.
  const uint64_t gauge = Host.GaugePosition();
  // Set before inflating because Read already moves the gauge.
  progressCounted = true;
  try {
    uint32_t checksum = 0;
    const bool ended = InflateStream(TExtraction::ReadSliceData, TExtraction::WriteTargetData,
                                     &extraction, checksum);
    // Stored bytes left unread after the stream's end count as damage. So do a stream that did not
    // end, a size that differs from UnpackedSize and a wrong Adler-32.
    if (!ended || extraction.BytesWritten() != item.UnpackedSize || checksum != item.Adler32 ||
        extraction.BytesLeft() != 0)
      throw ECorruptedSource();
  } catch (const EZlibError&) {
    // Every zlib complaint about a file's data, a stream cut short included,
    // means damaged data.
    Host.SetGaugePosition(gauge);
    progressCounted = false;
    throw ECorruptedSource();
  } catch (...) {
    Host.SetGaugePosition(gauge);
    progressCounted = false;
    throw;
  }
}
