// Extraction speed: the file step's real path (TSliceFiles::ExtractFileData
// into files) beside a bare loop of zlib inflate over the same slices into a
// file, with the same 64 KiB buffers; and the peak memory of the process.
//
//   extract_bench make DIR MB   (native only) writes a payload of MB mebibytes
//                               of text-like, binary and incompressible files
//                               and compiles it into 1.44 MB slices in DIR/disk
//   extract_bench run DIR       extracts DIR/disk both ways, 6 rounds each,
//                               and prints the least processor times, their ratio and the
//                               peak memory
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "FileData.h"
#include "InflateStream.h"
#include "SetupLoader.h"
#include "SliceHost.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>

#include "compile.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr TSystemVersion Bench{true, 0x0400, true};
constexpr size_t MiB = 1 << 20;
constexpr size_t PartSize = 10 * MiB;
constexpr int Rounds = 6;

// Seconds of processor time of this process, user and system: on a machine
// shared with other builds it varies far less than the clock.
double ProcessSeconds() {
#ifdef _WIN32
  FILETIME creation, exit, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
  auto ticks = [](const FILETIME& t) { return double(uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime); };
  return (ticks(kernel) + ticks(user)) / 1e7;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

uint64_t PeakMemoryKiB() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize / 1024;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return uint64_t(usage.ru_maxrss);
#endif
}

class TFileSink : public TDataSink {
 public:
  explicit TFileSink(const std::string& path) : FFile(std::fopen(path.c_str(), "wb")) {
    if (!FFile) throw std::runtime_error("cannot write " + path);
  }
  ~TFileSink() override { std::fclose(FFile); }
  void Write(const void* buffer, size_t count) override {
    if (std::fwrite(buffer, 1, count, FFile) != count) throw std::runtime_error("write failed");
  }

 private:
  std::FILE* FFile;
};

TSetupData LoadData(const std::string& disk) {
  TFileSource source(disk + "/SETUP.0");
  return LoadSetupData(source, 0, Bench);
}

std::string OutputName(const std::string& dir, size_t i) { return dir + "/file" + std::to_string(i); }

// The files of the pass before go first, outside the time: truncating files
// whose pages are still dirty costs kernel time, which otherwise the second
// pass of each round paid for the first.
void ClearOutput(const std::string& out) {
  fs::remove_all(out);
  fs::create_directories(out);
}

double RealPath(const TSetupData& data, const std::string& disk, const std::string& out) {
  ClearOutput(out);
  const double start = ProcessSeconds();
  TDiskHost host;
  TSliceFiles files(host, disk);
  for (size_t i = 0; i < data.FileItems.size(); ++i) {
    TFileSink sink(OutputName(out, i));
    bool counted;
    files.ExtractFileData(host.OpenForReading(files.SourceFileFor(data.FileLocations[i])), data.FileItems[i],
                          data.FileLocations[i], sink, counted);
  }
  return ProcessSeconds() - start;
}

// zlib alone: the slices read with fread in 64 KiB pieces, inflated into a
// 64 KiB buffer, written with fwrite.
void BareInflate(const std::string& disk, const FileItem& item, const FileLocation& location,
                 const std::string& outName) {
  static unsigned char in[InflateBufferSize], out[InflateBufferSize];
  uint32_t slice = location.FirstSlice;
  std::FILE* source = std::fopen((disk + "/SETUP." + std::to_string(slice)).c_str(), "rb");
  std::fseek(source, long(location.SliceOffset + sizeof FileDataMarker), SEEK_SET);
  std::FILE* target = std::fopen(outName.c_str(), "wb");
  z_stream stream{};
  inflateInit(&stream);
  uint32_t left = item.StoredSize;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    if (stream.avail_in == 0) {
      size_t want = std::min<size_t>(sizeof in, left), got = std::fread(in, 1, want, source);
      while (got < want) {
        std::fclose(source);
        source = std::fopen((disk + "/SETUP." + std::to_string(++slice)).c_str(), "rb");
        std::fseek(source, long(SliceHeaderSize), SEEK_SET);
        got += std::fread(in + got, 1, want - got, source);
      }
      left -= uint32_t(got);
      stream.next_in = in;
      stream.avail_in = uInt(got);
    }
    stream.next_out = out;
    stream.avail_out = sizeof out;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) throw std::runtime_error("inflate failed");
    std::fwrite(out, 1, sizeof out - stream.avail_out, target);
  }
  inflateEnd(&stream);
  std::fclose(target);
  std::fclose(source);
}

double BareLoop(const TSetupData& data, const std::string& disk, const std::string& out) {
  ClearOutput(out);
  const double start = ProcessSeconds();
  for (size_t i = 0; i < data.FileItems.size(); ++i)
    BareInflate(disk, data.FileItems[i], data.FileLocations[i], OutputName(out, i));
  return ProcessSeconds() - start;
}

int Run(const std::string& dir) {
  const std::string disk = dir + "/disk", out = dir + "/out";
  const TSetupData data = LoadData(disk);
  uint64_t payload = 0;
  for (const FileItem& item : data.FileItems) payload += item.UnpackedSize;
  double real = 1e9, bare = 1e9;
  // Each way goes first in every other round, so neither runs only behind
  // the other's writes.
  for (int round = 0; round < Rounds; ++round) {
    if (round % 2 == 0) bare = std::min(bare, BareLoop(data, disk, out));
    real = std::min(real, RealPath(data, disk, out));
    if (round % 2 == 1) bare = std::min(bare, BareLoop(data, disk, out));
  }
  std::printf("payload %.0f MiB in %zu files\n", double(payload) / MiB, data.FileItems.size());
  std::printf("bare zlib loop  %.3f s of processor time  %.0f MiB/s\n", bare, payload / MiB / bare);
  std::printf("extraction path %.3f s of processor time  %.0f MiB/s\n", real, payload / MiB / real);
  std::printf("speed of the extraction path: %.2f of the bare loop\n", bare / real);
  std::printf("peak memory %llu KiB\n", static_cast<unsigned long long>(PeakMemoryKiB()));
  fs::remove_all(out);
  return 0;
}

#ifndef _WIN32
// Text-like lines, binary records with some repetition, and noise.
std::string PayloadPart(size_t index) {
  std::string bytes;
  bytes.reserve(PartSize);
  uint32_t seed = uint32_t(index) * 2654435761u + 1;
  auto next = [&seed] { return seed = seed * 214013 + 2531011; };
  while (bytes.size() < PartSize) {
    switch (index % 3) {
      case 0:
        bytes += "Zeile " + std::to_string(next() % 100000) + ": Wurf " + std::to_string(next() % 6 + 1) +
                 " in Spalte " + std::to_string(next() % 4 + 1) + "\r\n";
        break;
      case 1: {
        uint32_t record[4] = {next() % 256, uint32_t(bytes.size()), 0x00400000, next() % 16};
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
        break;
      }
      default:
        for (int i = 0; i < 64; ++i) bytes.push_back(char(next() >> 16));
    }
  }
  bytes.resize(PartSize);
  return bytes;
}

int Make(const std::string& dir, size_t megabytes) {
  const std::string source = dir + "/source";
  fs::remove_all(dir);
  fs::create_directories(source);
  std::string description = "setup\n  title = Bench\n";
  for (size_t i = 0; i < megabytes * MiB / PartSize; ++i) {
    const std::string name = "part" + std::to_string(i);
    const std::string bytes = PayloadPart(i);
    std::FILE* file = std::fopen((source + "/" + name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    description += "file\n  source = " + name + "\n  target = {app}\\" + name + "\n";
  }
  setupc::CompileOptions options;
  setupc::CompileResult result = setupc::CompileSetup(description, source, dir + "/disk", options);
  std::printf("%u slices\n", result.SliceCount);
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "run") == 0) return Run(argv[2]);
#ifndef _WIN32
  if (argc == 4 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], std::stoul(argv[3]));
#endif
  std::fprintf(stderr, "usage: extract_bench make DIR MB | run DIR\n");
  return 2;
}
