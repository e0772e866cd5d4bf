// The file data in the slices, read as the file step reads it: located,
// checked, inflated across slice boundaries, verified; damage of every kind
// ends in the corrupted-source error with the gauge where it belongs.
#include "FileData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SetupFixture.h"
#include "SliceHost.h"
#include "compile.h"
#include "test_files.h"

namespace fs = std::filesystem;
using namespace testfiles;

namespace {

// Small enough that one 16000-byte file spreads over three slices, which the tests assert before
// relying on it.
constexpr uint32_t TestSliceSize = 4096;

// A payload of text-like and incompressible parts.
std::string MixedBytes(size_t size, uint32_t seed) {
  // The first half is text lines cut to exactly size / 2 and the rest is seeded noise: for 16000,
  // 8000 bytes of each.
  std::string text;
  while (text.size() < size / 2) text += "Zeile " + std::to_string(text.size()) + " der Tabelle\r\n";
  text.resize(size / 2);
  return text + NoiseBytes(size - size / 2, seed);
}

// A distribution compiled from files of the given sizes.
struct TDistribution {
  std::string Dir;
  std::vector<std::string> Contents;
  setupc::CompileResult Result;

  TDistribution(const std::string& name, const std::vector<size_t>& sizes, uint32_t sliceSize = TestSliceSize,
                bool singleFile = false) {
    Dir = FreshDir(name);
    // Each file adds a source and target entry to this description, which the compiler reads.
    std::string description = "setup\n  title = Test\n  compression = 1\n";
    for (size_t i = 0; i < sizes.size(); ++i) {
      Contents.push_back(MixedBytes(sizes[i], uint32_t(i + 1)));
      std::string file = "file" + std::to_string(i) + ".bin";
      Write(Dir + "/" + file, Contents.back());
      description += "file\n  source = " + file + "\n  target = {app}\\" + file + "\n";
    }
    setupc::CompileOptions options;
    options.SliceSize = sliceSize;
    // With this option all data goes into data.bin instead of numbered slices.
    if (singleFile) options.SingleFile = "data.bin";
    Result = setupc::CompileSetup(description, Dir, Dir + "/out", options);
  }
  // at() throws on a bad index rather than reading past the end.
  const FileItem& Item(size_t i) const { return Result.Data.FileItems.at(i); }
  const FileLocation& Location(size_t i) const { return Result.Data.FileLocations.at(i); }
  std::string Out() const { return Dir + "/out"; }
  std::string Slice(uint32_t n) const { return Out() + "/SETUP." + std::to_string(n); }
};

// The file's data as the file step extracts it: the source opened, then read.
void ExtractInto(TSliceFiles& files, const FileItem& item, const FileLocation& location, TDataSink& sink,
                 bool& progressCounted) {
  // The same two steps as the file step: open the source the location names, then extract from it.
  files.ExtractFileData(files.Host.OpenForReading(files.SourceFileFor(location)), item, location, sink,
                        progressCounted);
}

std::string Extract(TSliceFiles& files, const TDistribution& d, size_t i) {
  TStringSink sink;
  bool counted = false;
  ExtractInto(files, d.Item(i), d.Location(i), sink, counted);
  // A good extraction always reports its progress as counted.
  EXPECT_TRUE(counted);
  return sink.Data;
}

TEST(FileData, FileSpanningThreeDiskFoldersIsFoundAndPromptedFor) {
  TDistribution d("span", {16000});
  ASSERT_EQ(3u, d.Result.SliceCount);
  ASSERT_EQ(1u, d.Location(0).FirstSlice);
  ASSERT_EQ(3u, d.Location(0).LastSlice);
  // DISK1 holds setup and slice 1, DISK2 slice 2; slice 3 is elsewhere.
  for (const char* dir : {"DISK1", "DISK2", "elsewhere", "empty"}) fs::create_directories(d.Dir + "/" + dir);
  fs::rename(d.Slice(1), d.Dir + "/DISK1/SETUP.1");
  fs::rename(d.Slice(2), d.Dir + "/DISK2/SETUP.2");
  fs::rename(d.Slice(3), d.Dir + "/elsewhere/SETUP.3");

  TDiskHost host;
  // The folder given as the answer to the first prompt.
  host.Answers = {d.Dir + "/elsewhere"};
  TSliceFiles files(host, d.Dir + "/DISK1");
  EXPECT_EQ(d.Contents[0], Extract(files, d, 0));
  // Only slice 3 prompts: slice 2 is found in DISK2 beside DISK1 without asking, as the second
  // opened path shows.
  EXPECT_EQ(std::vector<std::string>{"3 SETUP.3 " + d.Dir + "/DISK1"}, host.Prompts);
  // The answered folder becomes the current disk path, with a backslash appended.
  EXPECT_EQ(d.Dir + "/elsewhere\\", files.CurrentDiskPath);
  ASSERT_EQ(3u, host.Opened.size());
  EXPECT_EQ(TDiskHost::Native(d.Dir + "/DISK2/SETUP.2"), TDiskHost::Native(host.Opened[1]));
  // The gauge advances by the stored size, and cancel is polled at least once along the way.
  EXPECT_EQ(d.Item(0).StoredSize, host.Gauge);
  EXPECT_GE(host.Polls, 1);

  // The folder named in the prompt is searched first from now on.
  EXPECT_EQ(d.Dir + "/elsewhere\\SETUP.3", files.LocateSliceFile(3));
  // A missing slice whose prompt is quit: the quit goes on unchanged.
  TDiskHost quitting;
  // An empty folder and no answers: the prompt ends in a quit.
  TSliceFiles others(quitting, d.Dir + "/empty");
  EXPECT_THROW(others.LocateSliceFile(3), TQuitSetup);
  EXPECT_EQ(1u, quitting.Prompts.size());
}

TEST(FileData, DataEndingAtTheSliceEndOpensNoFurtherSlice) {
  // The first file's record fills slice 1 exactly (after the compiler has
  // placed it); the second begins in slice 2.
  TDistribution probe("probe", {3000});
  // 12 bytes of slice header and 4 of record marker plus the probe's stored size; the probe holds
  // the same 3000 bytes under the same seed, so its stored size matches the first file here.
  const uint32_t size = 12 + 4 + probe.Item(0).StoredSize;
  TDistribution d("exact_end", {3000, 100}, size);
  ASSERT_EQ(1u, d.Location(0).LastSlice);
  ASSERT_EQ(2u, d.Location(1).FirstSlice);
  TDiskHost host;
  TSliceFiles files(host, d.Out());
  EXPECT_EQ(d.Contents[0], Extract(files, d, 0));
  // Only slice 1 is opened: the stream ending at the slice's end makes no attempt on slice 2.
  ASSERT_EQ(1u, host.Opened.size());
  EXPECT_EQ(TDiskHost::Native(d.Slice(1)), TDiskHost::Native(host.Opened[0]));
  EXPECT_EQ(d.Contents[1], Extract(files, d, 1));
}

TEST(FileData, SingleFileModeAddsTheOffsetAndIgnoresSliceNumbers) {
  TDistribution d("single", {5000, 7000}, TestSliceSize, true);
  TDiskHost host;
  // A disk folder that does not exist, which shows that no slice lookup is made.
  TSliceFiles files(host, d.Dir + "/nowhere");
  files.DataFileName = d.Out() + "/data.bin";
  files.FileDataOffset = d.Result.FileDataOffset;
  FileLocation second = d.Location(1);
  // Slice numbers that fit no slice, to show they are ignored in single-file mode.
  second.FirstSlice = second.LastSlice = 7;
  TStringSink sink;
  bool counted;
  ExtractInto(files, d.Item(1), second, sink, counted);
  EXPECT_EQ(d.Contents[1], sink.Data);
  // Data running past the end of the file is damage, not a reason to look for slices.
  FileItem longer = d.Item(1);
  longer.StoredSize += 100;
  second.LastSlice = 9;
  EXPECT_THROW(ExtractInto(files, longer, second, sink, counted), ECorruptedSource);
  EXPECT_TRUE(host.Prompts.empty());
  // data.bin is opened once per extraction and no prompt is ever shown.
  EXPECT_EQ(std::vector<std::string>(2, files.DataFileName), host.Opened);
}

// One kind of damage and how it is made.
struct TDamage {
  const char* Name;
  // Damages either the slice files on disk or the copies of the item and location passed to the
  // extraction.
  void (*Make)(TDistribution& d, FileItem& item, FileLocation& location);
};

void FlipByte(const std::string& path, size_t at) {
  std::string bytes = Read(path);
  // XOR with 0x55 changes the byte whatever its value.
  bytes.at(at) ^= 0x55;
  Write(path, bytes);
}

void PutLE32(const std::string& path, size_t at, uint32_t value) {
  std::string bytes = Read(path);
  // Little-endian, the byte order of the slice size field at offset 8.
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = char(value >> (8 * i));
  Write(path, bytes);
}

const TDamage Damages[] = {
    {"flipped deflate byte in slice 2",
     [](TDistribution& d, FileItem&, FileLocation&) { FlipByte(d.Slice(2), 600); }},
    {"wrong Adler-32", [](TDistribution&, FileItem& item, FileLocation&) { item.Adler32 ^= 1; }},
    {"truncated last slice",
     [](TDistribution& d, FileItem&, FileLocation&) {
       std::string bytes = Read(d.Slice(3));
       bytes.resize(bytes.size() - 10);
       Write(d.Slice(3), bytes);
       // The size field is made to agree with the shortened file, so the only damage is the
       // missing data.
       PutLE32(d.Slice(3), 8, uint32_t(bytes.size()));
     }},
    {"slice size one byte too large",
     [](TDistribution& d, FileItem&, FileLocation&) {
       PutLE32(d.Slice(2), 8, uint32_t(Read(d.Slice(2)).size() + 1));
     }},
    {"wrong slice signature", [](TDistribution& d, FileItem&, FileLocation&) { FlipByte(d.Slice(1), 3); }},
    {"wrong record marker",
     [](TDistribution& d, FileItem&, FileLocation& location) { FlipByte(d.Slice(1), location.SliceOffset); }},
    {"offset past the end of the slice",
     [](TDistribution&, FileItem&, FileLocation& location) { location.SliceOffset = TestSliceSize - 2; }},
    {"output beyond the unpacked size",
     [](TDistribution&, FileItem& item, FileLocation&) { item.UnpackedSize -= 1; }},
    {"output short of the unpacked size",
     [](TDistribution&, FileItem& item, FileLocation&) { item.UnpackedSize += 1; }},
    {"stored size beyond the last slice",
     [](TDistribution&, FileItem& item, FileLocation& location) {
       item.StoredSize += 10;
       location.LastSlice = 3;
     }},
    {"last slice before the data ends",
     [](TDistribution&, FileItem&, FileLocation& location) { location.LastSlice = 2; }},
    {"last slice before the first",
     [](TDistribution&, FileItem&, FileLocation& location) { location.LastSlice = 0; }},
    {"stream shorter than its stored size",
     [](TDistribution&, FileItem& item, FileLocation&) { item.StoredSize -= 5; }},
};

TEST(FileData, DamagedDataIsTheCorruptedSourceErrorWithTheGaugeSetBack) {
  // A fresh distribution for each damage, because some kinds change the slice files on disk.
  for (const TDamage& damage : Damages) {
    TDistribution d("damage", {16000});
    ASSERT_EQ(3u, d.Result.SliceCount);
    FileItem item = d.Item(0);
    FileLocation location = d.Location(0);
    damage.Make(d, item, location);
    TDiskHost host;
    // A gauge value that is not zero, so the check below shows that it was set back and not
    // cleared.
    host.Gauge = 1000;
    TSliceFiles files(host, d.Out());
    TStringSink sink;
    bool counted = false;
    try {
      ExtractInto(files, item, location, sink, counted);
      ADD_FAILURE() << damage.Name << ": no error";
    } catch (const ECorruptedSource& e) {
      EXPECT_EQ("Die Quelldatei ist besch\xE4" "digt", e.Message()) << damage.Name;
    }
    EXPECT_EQ(1000u, host.Gauge) << damage.Name;
    EXPECT_FALSE(counted) << damage.Name;
    // Damage must never be mistaken for a missing disk.
    EXPECT_TRUE(host.Prompts.empty()) << damage.Name;
  }
}

TEST(FileData, CancelDuringExtractionSetsTheGaugeBackAndGoesOn) {
  struct TCancellingHost : TDiskHost {
    void PollCancel() override {
      // The first poll quits, partway through extraction.
      if (++Polls == 1) throw TQuitSetup();
    }
  } host;
  TDistribution d("cancel", {16000});
  host.Gauge = 7;
  TSliceFiles files(host, d.Out());
  EXPECT_THROW(Extract(files, d, 0), TQuitSetup);
  // The gauge is back at its value from before the extraction.
  EXPECT_EQ(7u, host.Gauge);
}

}  // namespace
