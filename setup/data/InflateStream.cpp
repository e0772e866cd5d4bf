#include "InflateStream.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

EZlibDataError::EZlibDataError() : EZlibError("zlib: Compressed data is corrupted") {}

static std::string InternalErrorText(int Code) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "zlib: Internal error. Code %d", Code);
  return Text;
}

EZlibInternalError::EZlibInternalError(int Code) : EZlibError(InternalErrorText(Code)), Code(Code) {}

namespace {

// Null, not an exception, when memory runs out: zlib reports Z_MEM_ERROR.
voidpf AllocateItems(voidpf, uInt Items, uInt Size) {
  if (Size != 0 && Items > SIZE_MAX / Size) return nullptr;
  return std::malloc(size_t(Items) * Size);
}

void FreeItems(voidpf, voidpf Address) { std::free(Address); }

// Owns the inflate state and both buffers, so that every way out ends the
// stream and frees them.
class TInflater {
public:
  TInflater()
      : FInput(new (std::nothrow) unsigned char[InflateBufferSize]),
        FOutput(new (std::nothrow) unsigned char[InflateBufferSize]) {
    if (!FInput || !FOutput) throw EOutOfMemory();
    FStream.zalloc = AllocateItems;
    FStream.zfree = FreeItems;
    FStream.opaque = nullptr;
    FStream.next_in = nullptr;
    FStream.avail_in = 0;
    int Result = inflateInit(&FStream);
    if (Result == Z_MEM_ERROR) throw EOutOfMemory();
    if (Result != Z_OK) throw EZlibInternalError(Result);
  }
  ~TInflater() {
    if (!FEnded) inflateEnd(&FStream);
  }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  void End() {
    FEnded = true;
    int Result = inflateEnd(&FStream);
    if (Result == Z_MEM_ERROR) throw EOutOfMemory();
    if (Result != Z_OK) throw EZlibInternalError(Result);
  }

  z_stream FStream{};
  std::unique_ptr<unsigned char[]> FInput;
  std::unique_ptr<unsigned char[]> FOutput;

private:
  bool FEnded = false;
};

}  // namespace

bool InflateStream(TInflateRead Read, TInflateWrite Write, void* Context, uint32_t& Checksum) {
  TInflater Inflater;
  z_stream& Stream = Inflater.FStream;
  uLong Adler = adler32(0, nullptr, 0);
  bool InputEnded = false;
  int Result;
  do {
    if (Stream.avail_in == 0) {
      Stream.next_in = Inflater.FInput.get();
      if (!InputEnded) {
        size_t Count = Read(Inflater.FInput.get(), InflateBufferSize, Context);
        Stream.avail_in = uInt(Count);
        InputEnded = Count == 0;
      }
    }
    Stream.next_out = Inflater.FOutput.get();
    Stream.avail_out = uInt(InflateBufferSize);
    Stream.total_out = 0;
    Result = inflate(&Stream, InputEnded ? Z_FINISH : Z_NO_FLUSH);
    if (Result == Z_DATA_ERROR) throw EZlibDataError();
    if (Result == Z_MEM_ERROR) throw EOutOfMemory();
    if (Result != Z_OK && Result != Z_STREAM_END) throw EZlibInternalError(Result);
    size_t Produced = InflateBufferSize - Stream.avail_out;
    if (Produced > 0) {
      if (Write(Inflater.FOutput.get(), Produced, Context) < Produced) {
        Inflater.End();
        return false;
      }
      Adler = adler32(Adler, Inflater.FOutput.get(), uInt(Produced));
    }
  } while (Result != Z_STREAM_END);
  // Input left after the end of the stream: its stored size was wrong.
  if (Stream.avail_in > 0) throw EZlibDataError();
  Checksum = uint32_t(Adler);
  Inflater.End();
  return true;
}
