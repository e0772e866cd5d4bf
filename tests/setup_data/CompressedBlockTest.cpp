// The block framing and the inflate loop.

#include <gtest/gtest.h>

#include "CompressedBlock.h"
#include "SetupFixture.h"
#include "SetupWriter.h"

namespace {

// The exact text that EZlibDataError must carry for any damaged block.
const char Corrupted[] = "zlib: Compressed data is corrupted";

// Frames the payload with its header in the given mode, so the tests can damage chosen bytes.
std::string Block(const std::string& Payload, TBlockMode Mode) {
  std::string Out;
  WriteCompressedBlock(Out, Payload, Mode);
  return Out;
}

// Size is the unpacked size the caller expects; the read checks the block against it.
std::string ReadBlock(const std::string& File, uint32_t Size) {
  TMemorySource Source(File);
  std::string Payload;
  ReadCompressedBlock(Source, Payload, Size);
  return Payload;
}

// Only EZlibDataError with the exact message passes; any other exception leaves the test with a
// failure.
void ExpectCorrupted(const std::string& File, uint32_t Size) {
  try {
    ReadBlock(File, Size);
    ADD_FAILURE() << "block accepted";
  } catch (const EZlibDataError& E) {
    EXPECT_STREQ(Corrupted, E.what());
  }
}

TEST(CompressedBlock, StoredAndCompressedBlocksReadBackAndLeaveTheSourceAfterThem) {
  // Noise spans several input buffers; the text compresses to far less.
  for (const std::string& Payload : {NoiseBytes(200000), std::string(300000, 'Q'), std::string()}) {
    for (TBlockMode Mode : {TBlockMode::Stored, TBlockMode::Compressed}) {
      std::string File = Block(Payload, Mode) + "NEXT";
      TMemorySource Source(File);
      std::string Read;
      ReadCompressedBlock(Source, Read, uint32_t(Payload.size()));
      EXPECT_EQ(Payload, Read);
      char Next[4];
      Source.ReadExact(Next, 4);
      EXPECT_EQ("NEXT", std::string(Next, 4));
    }
  }
}

TEST(CompressedBlock, StoredBlockHoldsThePayloadAsItIs) {
  std::string File = Block("Quaderon", TBlockMode::Stored);
  // A stored block is the framed header with the stored marker, size 8 and the payload's Adler-32,
  // followed by the 8 bytes unchanged.
  EXPECT_EQ(FramedBlock(StoredUncompressed, 8, AdlerOf("Quaderon"), "Quaderon"), File);
  EXPECT_EQ("Quaderon", ReadBlock(File, 8));
}

TEST(CompressedBlock, UnexpectedSizeIsRefusedBeforeThePayloadIsRead) {
  // Only the header is there: reading the payload would fail with an I/O error.
  std::string Header = Block("12345", TBlockMode::Stored).substr(0, BlockHeaderSize);
  // 4 and 6 lie just below and above the real 5 bytes.
  ExpectCorrupted(Header, 4);
  ExpectCorrupted(Header, 6);
}

TEST(CompressedBlock, AnyChangedHeaderByteFailsEvenWithIntactPayload) {
  for (TBlockMode Mode : {TBlockMode::Stored, TBlockMode::Compressed}) {
    const std::string Good = Block("Ein Block", Mode);
    for (size_t i = 0; i < BlockHeaderSize; ++i) {
      std::string Bad = Good;
      // Flipping the low bit of every header byte in turn must be caught, whichever header field
      // the byte belongs to.
      Bad[i] ^= 0x01;
      SCOPED_TRACE(i);
      ExpectCorrupted(Bad, 9);
    }
  }
}

TEST(CompressedBlock, PayloadMismatchesAreCorrupted) {
  const std::string Text = "Die Setup-Dateien";
  std::string Stream = ZlibStream(Text);
  const uint32_t Size = uint32_t(Text.size());
  std::string BadTrailer = Stream;
  BadTrailer.back() ^= 0x01;  // zlib's own check fails
  std::string BadStored = Text;
  BadStored[3] ^= 0x01;
  struct {
    const char* Name;
    std::string File;
    uint32_t Size;
  } Cases[] = {
      {"stored payload changed", FramedBlock(StoredUncompressed, Size, AdlerOf(Text), BadStored), Size},
      {"wrong data checksum", FramedBlock(uint32_t(Stream.size()), Size, AdlerOf(Text) + 1, Stream), Size},
      {"zlib check fails", FramedBlock(uint32_t(BadTrailer.size()), Size, AdlerOf(Text), BadTrailer), Size},
      {"not a zlib stream", FramedBlock(8, Size, AdlerOf(Text), "garbage!"), Size},
      {"surplus output", FramedBlock(uint32_t(Stream.size()), Size - 1, AdlerOf(Text.substr(0, Size - 1)), Stream),
       Size - 1},
      {"short output with matching checksum",
       FramedBlock(uint32_t(Stream.size()), Size + 1, AdlerOf(Text), Stream), Size + 1},
      {"stored size beyond the stream's end",
       FramedBlock(uint32_t(Stream.size() + 4), Size, AdlerOf(Text), Stream + "tail"), Size},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ExpectCorrupted(Case.File, Case.Size);
  }
}

TEST(CompressedBlock, TruncatedStreamEndsInCodeMinus5OrAnIoError) {
  const std::string Text = NoiseBytes(3000);
  std::string Stream = ZlibStream(Text);
  std::string Cut = Stream.substr(0, Stream.size() / 2);
  // The stored size covers only the part that is there: zlib runs dry.
  try {
    // When the stored bytes end before the stream does, zlib runs out of input; this is reported
    // as an internal error with code -5, not as damaged data.
    ReadBlock(FramedBlock(uint32_t(Cut.size()), 3000, AdlerOf(Text), Cut), 3000);
    ADD_FAILURE() << "truncated stream accepted";
  } catch (const EZlibInternalError& E) {
    EXPECT_EQ(-5, E.Code);
    EXPECT_STREQ("zlib: Internal error. Code -5", E.what());
  }
  // The file ends before the stored size: reading past its end.
  try {
    // When the file ends before the stored size, the read fails first with an I/O error at end of
    // file.
    ReadBlock(FramedBlock(uint32_t(Stream.size()), 3000, AdlerOf(Text), Cut), 3000);
    ADD_FAILURE() << "truncated file accepted";
  } catch (const EInOutError& E) {
    EXPECT_EQ(ioHandleEof, E.ErrorCode);
  }
}

TEST(CompressedBlock, LyingStoredSizeCostsNoMoreMemoryThanTheDataBehindIt) {
  // The header claims 0xFFFFFFF0 bytes but only 16 follow; the read must end with an I/O error.
  std::string File = FramedBlock(StoredUncompressed, 0xFFFFFFF0, 0, "only a few bytes");
  EXPECT_THROW(ReadBlock(File, 0xFFFFFFF0), EInOutError);
}

// Context for both callbacks: the zlib stream to hand out, how much of it is delivered, the
// collected output and a cap on it, with SIZE_MAX meaning no cap.
struct TCollect {
  std::string Input;
  size_t Delivered = 0;
  std::string Output;
  size_t Accept = SIZE_MAX;
};

size_t ReadChunk(void* Buffer, size_t Capacity, void* Context) {
  auto& C = *static_cast<TCollect*>(Context);
  EXPECT_EQ(InflateBufferSize, Capacity);
  // At most 1000 bytes per call, so the stream reaches the loop in many small pieces; 0 is
  // returned once all is delivered.
  size_t n = std::min<size_t>(std::min<size_t>(Capacity, 1000), C.Input.size() - C.Delivered);
  C.Input.copy(static_cast<char*>(Buffer), n, C.Delivered);
  C.Delivered += n;
  return n;
}

size_t WriteChunk(const void* Buffer, size_t Count, void* Context) {
  auto& C = *static_cast<TCollect*>(Context);
  // Returning less than Count refuses the rest; Output never grows past Accept, so the subtraction
  // can't wrap.
  size_t n = std::min(Count, C.Accept - C.Output.size());
  C.Output.append(static_cast<const char*>(Buffer), n);
  return n;
}

TEST(InflateStream, DeliversEverythingWithItsChecksumOrStopsWhenWritingIsRefused) {
  // 150000 repeated bytes plus 5000 of noise; the whole text and its Adler-32 must come back.
  const std::string Text = std::string(150000, 'x') + NoiseBytes(5000);
  TCollect Whole;
  Whole.Input = ZlibStream(Text);
  uint32_t Checksum = 0;
  EXPECT_TRUE(InflateStream(ReadChunk, WriteChunk, &Whole, Checksum));
  EXPECT_EQ(Text, Whole.Output);
  EXPECT_EQ(AdlerOf(Text), Checksum);

  TCollect Refused;
  Refused.Input = ZlibStream(Text);
  Refused.Accept = 70000;
  // With output capped at 70000 the loop returns false, and exactly the accepted 70000 bytes are
  // kept.
  EXPECT_FALSE(InflateStream(ReadChunk, WriteChunk, &Refused, Checksum));
  EXPECT_EQ(70000u, Refused.Output.size());
}

TEST(InflateStream, EmptyInputIsATruncatedStream) {
  TCollect Empty;
  uint32_t Checksum;
  // A stream with no bytes at all counts as cut short and raises the internal error.
  EXPECT_THROW(InflateStream(ReadChunk, WriteChunk, &Empty, Checksum), EZlibInternalError);
}

}  // namespace
