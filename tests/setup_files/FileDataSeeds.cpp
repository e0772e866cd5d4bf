// Seeds of fuzz_file_data: sound file data, whole in one slice and spread
// over three, in the fuzzer's input layout. Without them the fuzzer rarely
// builds a zlib stream with the right size and Adler-32, and never reaches
// the end of a good extraction.
#include <zlib.h>

#include <string>
#include <vector>

#include "FileData.h"
#include "SeedCorpus.h"

namespace {

const uint32_t FirstSlice = 1;

std::string LE32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += char(value >> (8 * i));
  return bytes;
}

std::string Slice(const std::string& payload) {
  return std::string(SliceSignature, sizeof SliceSignature) + LE32(uint32_t(SliceHeaderSize + payload.size())) +
         payload;
}

// The compressed data cut at the given offsets, one slice per part.
std::string Input(const std::string& data, int level, const std::vector<size_t>& cuts) {
  uLongf size = compressBound(uLong(data.size()));
  std::string stored(size, '\0');
  compress2(reinterpret_cast<Bytef*>(&stored[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
            uLong(data.size()), level);
  stored.resize(size);
  std::vector<std::string> slices;
  size_t start = 0;
  for (size_t end : cuts) {
    slices.push_back(stored.substr(start, end - start));
    start = end;
  }
  slices.push_back(stored.substr(start));
  slices[0] = std::string(FileDataMarker, sizeof FileDataMarker) + slices[0];
  const uint32_t checksum = uint32_t(adler32(1, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
  std::string input = LE32(uint32_t(stored.size())) + LE32(uint32_t(data.size())) + LE32(checksum) +
                      LE32(FirstSlice) + LE32(uint32_t(FirstSlice + slices.size() - 1)) + LE32(SliceHeaderSize);
  for (const std::string& payload : slices) input += LE32(uint32_t(SliceHeaderSize + payload.size())) + Slice(payload);
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  std::string text, bytes;
  for (int i = 0; i < 20; ++i) text += "Quaderon w\xFCrfelt mit f\xFCnf W\xFCrfeln. ";
  for (int i = 0; i < 256; ++i) bytes += char(i);
  return WriteSeedCorpus(argc, argv, {
                                         Input(text, Z_BEST_COMPRESSION, {}),
                                         Input(text, Z_BEST_COMPRESSION, {10, 25}),
                                         Input(bytes, Z_NO_COMPRESSION, {100}),
                                         Input(std::string(), Z_BEST_COMPRESSION, {}),
                                     });
}
