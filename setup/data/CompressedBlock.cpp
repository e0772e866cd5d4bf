/*
 * Reads one checksummed block: a 16-byte header of four little-endian words, whose own checksum
 * covers bytes 4 to 15, followed by either raw bytes or a compressed stream. For compressed data,
 * InflateStream pulls input and pushes output through the two callbacks. They share a
 * TBlockContext that caps input at StoredSize and output at UnpackedSize. Every mismatch of size
 * or checksum raises EZlibDataError.
 */
#include "CompressedBlock.h"

#include <zlib.h>

#include <algorithm>

#include "LittleEndian.h"

namespace {

uint32_t Adler32Of(const void* Data, size_t Size) {
  // adler32(0, nullptr, 0) gives zlib's initial value, so this is a one-shot checksum of the
  // bytes.
  return uint32_t(adler32(adler32(0, nullptr, 0), static_cast<const Bytef*>(Data), uInt(Size)));
}

// The callbacks' view of one compressed block.
struct TBlockContext {
  TByteSource* Source;
  uint32_t CompressedLeft;  // of StoredSize, not yet delivered
  std::string* Payload;
  size_t Limit;  // UnpackedSize
};

size_t ReadBlockInput(void* Buffer, size_t Capacity, void* Context) {
  auto& Block = *static_cast<TBlockContext*>(Context);
  // Never asks the source for more than the stored size left, so the stream cannot read into
  // whatever follows the block.
  size_t Count = std::min<size_t>(Capacity, Block.CompressedLeft);
  Block.Source->ReadExact(Buffer, Count);
  Block.CompressedLeft -= uint32_t(Count);
  return Count;
}

size_t WriteBlockOutput(const void* Buffer, size_t Count, void* Context) {
  auto& Block = *static_cast<TBlockContext*>(Context);
  // Bytes beyond UnpackedSize are dropped and not counted, so Payload never grows past Limit.
  size_t Accepted = std::min(Count, Block.Limit - Block.Payload->size());
  Block.Payload->append(static_cast<const char*>(Buffer), Accepted);
  return Accepted;
}

// The payload grows as data really arrives, so a size field that lies costs
// no more memory than the data behind it.
void ReadStoredPayload(TByteSource& Source, uint32_t Size, std::string& Payload) {
  while (Payload.size() < Size) {
    size_t Old = Payload.size();
    size_t Chunk = std::min<size_t>(InflateBufferSize, Size - Old);
    Payload.resize(Old + Chunk);
    Source.ReadExact(&Payload[Old], Chunk);
  }
}

}  // namespace

BlockHeader ReadBlockHeader(TByteSource& Source) {
  unsigned char Bytes[BlockHeaderSize];
  Source.ReadExact(Bytes, sizeof Bytes);
  BlockHeader Header{ReadLittleEndian(Bytes), ReadLittleEndian(Bytes + 4),
                     ReadLittleEndian(Bytes + 8), ReadLittleEndian(Bytes + 12)};
  // Checks the header's last twelve bytes before its sizes are trusted.
  if (Adler32Of(Bytes + 4, 12) != Header.HeaderChecksum) throw EZlibDataError();
  return Header;
}

void ReadBlockPayload(TByteSource& Source, const BlockHeader& Header, std::string& Payload) {
  Payload.clear();
  uint32_t Checksum;
  // A StoredSize equal to StoredUncompressed marks UnpackedSize raw bytes; their checksum is then
  // computed here.
  if (Header.StoredSize == StoredUncompressed) {
    ReadStoredPayload(Source, Header.UnpackedSize, Payload);
    Checksum = Adler32Of(Payload.data(), Payload.size());
  } else {
    TBlockContext Block{&Source, Header.StoredSize, &Payload, Header.UnpackedSize};
    // InflateStream fills Checksum, which is compared with the header just as in the raw case.
    if (!InflateStream(ReadBlockInput, WriteBlockOutput, &Block, Checksum)) throw EZlibDataError();
    // A short payload, or a stream that ends before its stored size.
    if (Payload.size() != Header.UnpackedSize || Block.CompressedLeft != 0) throw EZlibDataError();
  }
  if (Checksum != Header.DataChecksum) throw EZlibDataError();
}

void ReadCompressedBlock(TByteSource& Source, std::string& Payload, uint32_t Size) {
  BlockHeader Header = ReadBlockHeader(Source);
  // The caller's expected size must match the header exactly before any payload is read.
  if (Header.UnpackedSize != Size) throw EZlibDataError();
  ReadBlockPayload(Source, Header, Payload);
}
