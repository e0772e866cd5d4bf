#pragma once
// Where setup data is read from: a file (possibly at an offset inside a
// bigger file) or a block of memory.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "SetupErrors.h"

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Reads up to Count bytes; fewer only at the end of the data. Raises EInOutError.
  virtual size_t Read(void* Buffer, size_t Count) = 0;
  virtual void Seek(uint64_t Position) = 0;
  virtual uint64_t Size() = 0;
  // Reads exactly Count bytes or raises EInOutError (ioHandleEof at the end).
  void ReadExact(void* Buffer, size_t Count);
};

class TMemorySource : public TByteSource {
 public:
  TMemorySource(const void* Data, size_t Size);
  explicit TMemorySource(const std::string& Data) : TMemorySource(Data.data(), Data.size()) {}
  size_t Read(void* Buffer, size_t Count) override;
  void Seek(uint64_t Position) override;
  uint64_t Size() override { return FSize; }

 private:
  const unsigned char* FData;
  size_t FSize;
  size_t FPosition = 0;
};

// A file opened for reading with other writers denied (where the system has
// sharing modes).
class TFileSource : public TByteSource {
 public:
  explicit TFileSource(const std::string& FileName);
  ~TFileSource() override;
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;
  size_t Read(void* Buffer, size_t Count) override;
  void Seek(uint64_t Position) override;
  uint64_t Size() override;

 private:
  std::FILE* FFile;
};
