#pragma once
// The compressed contents of the installed files: found in the disk slices
// "SETUP.n" (or, in single-file mode, inside the data file), inflated across
// slice boundaries and checked for size and Adler-32.
#include <cstdint>
#include <memory>
#include <string>

#include "ByteSource.h"
#include "SetupData.h"
#include "SetupErrors.h"

extern const char SliceSignature[8];  // "idska32" and 0x1A
extern const char FileDataMarker[4];  // "zlb" and 0x1A
constexpr uint32_t SliceHeaderSize = 12;

// Any damage of a slice or of a file's data.
class ECorruptedSource : public Exception {
 public:
  ECorruptedSource();
};

// What the extraction asks of the install run around it.
class TSliceHost {
 public:
  virtual ~TSliceHost() = default;
  virtual bool FileExists(const std::string& path) = 0;
  // path made absolute, "..\" parts resolved.
  virtual std::string FullPath(const std::string& path) = 0;
  // The disk prompt: a directory with a trailing backslash that holds
  // fileName. Raises the silent abort when the user quits.
  virtual std::string AskForDisk(uint32_t disk, const std::string& fileName,
                                 const std::string& proposedDir) = 0;
  // Opened for reading with other writers denied.
  virtual std::unique_ptr<TByteSource> OpenForReading(const std::string& path) = 0;
  virtual uint64_t GaugePosition() = 0;
  virtual void SetGaugePosition(uint64_t position) = 0;  // repaints at once
  virtual void PollCancel() = 0;
};

// The destination of one file's contents; raises EInOutError on failure.
class TDataSink {
 public:
  virtual ~TDataSink() = default;
  virtual void Write(const void* buffer, size_t count) = 0;
};

// Where the file step finds its data. CurrentDiskPath starts at SourceDir
// and follows the directories the user names in the disk prompt.
class TSliceFiles {
 public:
  TSliceFiles(TSliceHost& host, const std::string& sourceDir);

  std::string LocateSliceFile(uint32_t slice);
  // Called before anything is written, so a disk prompt comes first.
  std::string SourceFileFor(const FileLocation& location);
  // Writes the file's uncompressed contents to sink, reading from source
  // (opened by the host from SourceFileFor's path); ECorruptedSource on
  // damaged data, EInOutError on read or write errors. progressCounted is
  // set while the data's bytes are on the gauge: from the start of the
  // decompression, and cleared when it fails (the gauge is set back).
  void ExtractFileData(std::unique_ptr<TByteSource> source, const FileItem& item,
                       const FileLocation& location, TDataSink& sink, bool& progressCounted);

  TSliceHost& Host;
  const std::string SourceDir;
  std::string CurrentDiskPath;
  // Single-file mode when FileDataOffset is not 0: all file data lies in
  // DataFileName, and FileDataOffset is added to every SliceOffset.
  std::string DataFileName;
  uint32_t FileDataOffset = 0;
};
