/*
 * Implements the byte sources setup reads from. The memory source reads through a position that is
 * clamped to its size. The file source wraps a stdio file and turns C library errors into
 * EInOutError with errno's text. ReadExact, shared by both, turns any short read into the
 * end-of-file error.
 */
#include "ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <sys/stat.h>
#endif

#include "SetupErrors.h"

void TByteSource::ReadExact(void* Buffer, size_t Count) {
  if (Read(Buffer, Count) != Count) throw ReadBeyondEndError();
}

TMemorySource::TMemorySource(const void* Data, size_t Size)
    : FData(static_cast<const unsigned char*>(Data)), FSize(Size) {}

size_t TMemorySource::Read(void* Buffer, size_t Count) {
  // Seek clamps FPosition to FSize, so the subtraction cannot wrap; at the end n is 0.
  size_t n = std::min(Count, FSize - FPosition);
  if (n > 0) std::memcpy(Buffer, FData + FPosition, n);
  FPosition += n;
  return n;
}

void TMemorySource::Seek(uint64_t Position) {
  // A seek past the end lands at the end instead of failing.
  FPosition = size_t(std::min<uint64_t>(Position, FSize));
}

static EInOutError SystemError() {
  // errno is taken at once, before anything else can change it.
  int Code = errno;
  return EInOutError(Code, std::strerror(Code));
}

TFileSource::TFileSource(const std::string& FileName) {
#ifdef _WIN32
  // _SH_DENYWR lets other processes read the file but not write it while it is open.
  FFile = _fsopen(FileName.c_str(), "rb", _SH_DENYWR);
#else
  FFile = std::fopen(FileName.c_str(), "rb");
#endif
  if (!FFile) throw SystemError();
}

TFileSource::~TFileSource() { std::fclose(FFile); }

size_t TFileSource::Read(void* Buffer, size_t Count) {
  size_t n = std::fread(Buffer, 1, Count, FFile);
  // A short count alone means end of file; only a stream error raises.
  if (n < Count && std::ferror(FFile)) throw SystemError();
  return n;
}

void TFileSource::Seek(uint64_t Position) {
#ifdef _WIN32
  int Result = _fseeki64(FFile, int64_t(Position), SEEK_SET);
#else
  int Result = fseeko(FFile, off_t(Position), SEEK_SET);
#endif
  if (Result != 0) throw SystemError();
}

uint64_t TFileSource::Size() {
#ifdef _WIN32
  // Gives the whole file's length, whatever the current position.
  int64_t Length = _filelengthi64(_fileno(FFile));
  if (Length < 0) throw SystemError();
  return uint64_t(Length);
#else
  struct stat Status;
  if (fstat(fileno(FFile), &Status) != 0) throw SystemError();
  return uint64_t(Status.st_size);
#endif
}
