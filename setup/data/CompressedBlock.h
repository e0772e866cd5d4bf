#pragma once
// The framing of every item of the setup data after its signature: a
// BlockHeader with two Adler-32 checksums and two sizes, then the payload,
// stored or as one zlib stream.

#include <cstdint>
#include <string>

#include "ByteSource.h"
#include "InflateStream.h"
#include "RecordLayout.h"

struct BlockHeader {
  uint32_t HeaderChecksum;  // Adler-32 of the 12 bytes that follow it
  uint32_t StoredSize;      // payload bytes in the file, or StoredUncompressed
  uint32_t UnpackedSize;
  uint32_t DataChecksum;  // Adler-32 of the decompressed payload
};

constexpr size_t BlockHeaderSize = 16;
constexpr uint32_t StoredUncompressed = 0xFFFFFFFF;

// Reads a BlockHeader and checks its HeaderChecksum (EZlibDataError).
BlockHeader ReadBlockHeader(TByteSource& Source);

// Reads the payload that follows Header into Payload and checks its size and
// DataChecksum (EZlibDataError).
void ReadBlockPayload(TByteSource& Source, const BlockHeader& Header, std::string& Payload);

// Reads one block whose UnpackedSize must equal Size.
void ReadCompressedBlock(TByteSource& Source, std::string& Payload, uint32_t Size);

// Reads one record block: its strings, then its fixed part, which must fill
// the rest of the payload exactly.
template <class R>
void ReadRecordBlock(TByteSource& Source, R& Record) {
  std::string Payload;
  ReadBlockPayload(Source, ReadBlockHeader(Source), Payload);
  TRecordDecoder Decoder(Payload);
  RecordLayout<R>::Visit(Record, Decoder);
  if (!Decoder.AtEnd()) throw EZlibDataError();
}
