// Loading setup data with 10,000 FileItems, beside zlib's own uncompress of
// the same blocks: the overhead of the reader over bare decompression.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "CompressedBlock.h"
#include "SetupModels.h"
#include "SetupWriter.h"

namespace {

// Both leading location fields take 1 + i / 1000 and the slice offset takes 12 + 600 * (i % 1000),
// so item 1234 gets 2, 2 and 12 + 600 * 234 = 140412, and every thousand items share one value of
// the leading fields.
std::string BigSetupData() {
  TSetupData Model = MinimalModel();
  for (uint32_t i = 0; i < 10000; ++i) {
    Model.FileItems.push_back({"{app}\\Daten\\Datei" + std::to_string(i) + ".dat", "", Range(0x0300, 0x0300), 0,
                               0x01C0000000000000ull + i, 0x00010001, i, 1000 + i, 600 + i, 0x12345678 ^ i, 0x20,
                               omCopyNormal, foCompareVersion});
    Model.FileLocations.push_back({1 + i / 1000, 1 + i / 1000, 12 + 600 * (i % 1000)});
  }
  return WriteSetupData(Model);
}

void BM_LoadSetupData(benchmark::State& State) {
  const std::string File = BigSetupData();
  // Each pass makes a new memory source, so every load reads from the start of the same bytes.
  // DoNotOptimize on the derived total keeps the load from being dropped as unused.
  for (auto _ : State) {
    TMemorySource Source(File);
    TSetupData Data = LoadSetupData(Source, 0, NT40);
    benchmark::DoNotOptimize(Data.TotalUnpackedSize);
  }
  // Throughput counts the whole file per iteration, the same measure the uncompress benchmark
  // uses, so the two rates compare directly.
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(File.size()));
}
BENCHMARK(BM_LoadSetupData)->Unit(benchmark::kMillisecond);

// The same blocks, each through uncompress into a buffer of its size.
void BM_UncompressSameBlocks(benchmark::State& State) {
  const std::string File = BigSetupData();
  struct TBlock {
    size_t Offset;
    BlockHeader Header;
  };
  std::vector<TBlock> Blocks;
  TMemorySource Source(File);
  // The walk starts at 8, past the signature, and reads each block header in turn. A block's body
  // begins BlockHeaderSize bytes after its header, and the next header follows StoredSize bytes of
  // body. The loop stops once the offset reaches the file size.
  for (size_t Offset = 8; Offset < File.size();) {
    Source.Seek(Offset);
    BlockHeader Header = ReadBlockHeader(Source);
    Blocks.push_back({Offset + BlockHeaderSize, Header});
    Offset += BlockHeaderSize + Header.StoredSize;
  }
  std::vector<Bytef> Output;
  // Only uncompress runs inside the timed loop. The offsets and headers are collected once
  // beforehand, and the output buffer is reused and resized per block to that block's unpacked
  // size.
  for (auto _ : State) {
    for (const TBlock& Block : Blocks) {
      Output.resize(Block.Header.UnpackedSize);
      uLongf Size = uLongf(Output.size());
      uncompress(Output.data(), &Size, reinterpret_cast<const Bytef*>(File.data() + Block.Offset),
                 Block.Header.StoredSize);
      benchmark::DoNotOptimize(Output.data());
    }
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(File.size()));
}
BENCHMARK(BM_UncompressSameBlocks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
