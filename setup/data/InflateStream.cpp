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

EZlibInternalError::EZlibInternalError(int Code)
    : EZlibError(InternalErrorText(Code)), Code(Code) {}

namespace {

// Null, not an exception, when memory runs out: zlib reports Z_MEM_ERROR.
voidpf AllocateItems(voidpf, uInt Items, uInt Size) {
  if (Size != 0 && Items > SIZE_MAX / Size) return nullptr;
  return std::malloc(size_t(Items) * Size);
}

void FreeItems(voidpf, voidpf Address) { std::free(Address); }

// One inflate state and one pair of buffers for every stream, reset at the
// start of each: setup inflates one stream at a time, and a fresh state and
// buffers for each small record block cost more than inflating it.
class TInflater {
 public:
  unsigned char Input[InflateBufferSize];
  unsigned char Output[InflateBufferSize];
  z_stream Stream{};

  ~TInflater() {
    if (FReady) inflateEnd(&Stream);
  }

  // A fresh stream; zlib's state is made on first use and reset afterwards.
  static TInflater& Begin() {
    static std::unique_ptr<TInflater> Shared;
    if (!Shared) Shared.reset(new (std::nothrow) TInflater);
    if (!Shared) throw EOutOfMemory();
    Shared->Start();
    return *Shared;
  }

 private:
  void Start() {
    Stream.next_in = nullptr;
    Stream.avail_in = 0;
    int Result = FReady ? inflateReset(&Stream) : Init();
    if (Result == Z_MEM_ERROR) throw EOutOfMemory();
    if (Result != Z_OK) throw EZlibInternalError(Result);
  }
  int Init() {
    Stream.zalloc = AllocateItems;
    Stream.zfree = FreeItems;
    Stream.opaque = nullptr;
    int Result = inflateInit(&Stream);
    FReady = Result == Z_OK;
    return Result;
  }
  bool FReady = false;
};

}  // namespace

bool InflateStream(TInflateRead Read, TInflateWrite Write, void* Context, uint32_t& Checksum) {
  TInflater& Inflater = TInflater::Begin();
  z_stream& Stream = Inflater.Stream;
  bool InputEnded = false;
  int Result;
  do {
    if (Stream.avail_in == 0) {
      Stream.next_in = Inflater.Input;
      if (!InputEnded) {
        size_t Count = Read(Inflater.Input, InflateBufferSize, Context);
        Stream.avail_in = uInt(Count);
        InputEnded = Count == 0;
      }
    }
    Stream.next_out = Inflater.Output;
    Stream.avail_out = uInt(InflateBufferSize);
    Result = inflate(&Stream, InputEnded ? Z_FINISH : Z_NO_FLUSH);
    if (Result == Z_DATA_ERROR) throw EZlibDataError();
    if (Result == Z_MEM_ERROR) throw EOutOfMemory();
    if (Result != Z_OK && Result != Z_STREAM_END) throw EZlibInternalError(Result);
    size_t Produced = InflateBufferSize - Stream.avail_out;
    if (Produced > 0 && Write(Inflater.Output, Produced, Context) < Produced) return false;
  } while (Result != Z_STREAM_END);
  // Input left after the end of the stream: its stored size was wrong.
  if (Stream.avail_in > 0) throw EZlibDataError();
  // zlib keeps the Adler-32 of everything it produced, and has checked it
  // against the stream's trailer: no second pass over the data.
  Checksum = uint32_t(Stream.adler);
  return true;
}
