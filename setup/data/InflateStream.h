#pragma once
// The decompression loop over zlib, shared by the setup data blocks and the
// file data in the disk slices.

#include <cstddef>
#include <cstdint>

#include "SetupErrors.h"

class EZlibError : public Exception {
 public:
  using Exception::Exception;
};

class EZlibDataError : public EZlibError {
 public:
  EZlibDataError();
};

class EZlibInternalError : public EZlibError {
 public:
  explicit EZlibInternalError(int Code);
  int Code;
};

constexpr size_t InflateBufferSize = 65536;

// Fills up to Capacity bytes of compressed input; 0 means the input is exhausted.
using TInflateRead = size_t (*)(void* Buffer, size_t Capacity, void* Context);
// Takes decompressed bytes; accepting fewer than Count stops decompression.
using TInflateWrite = size_t (*)(const void* Buffer, size_t Count, void* Context);

// Inflates one zlib stream. True: the stream ended properly and Checksum is
// the Adler-32 of everything written. False: the write callback refused bytes.
// zlib failures raise EZlibDataError, EZlibInternalError or EOutOfMemory.
bool InflateStream(TInflateRead Read, TInflateWrite Write, void* Context, uint32_t& Checksum);
