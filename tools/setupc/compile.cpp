/*
 * Compiles a setup description into output files: parse the text, build the model, then read and
 * compress every listed file before anything is written. Disk mode spreads the compressed data
 * over numbered slice files and writes SETUP.0. Single-file mode writes one file holding an
 * optional prefix, the setup data, the file data and an optional trailer. In both modes the file
 * locations are filled in while the data is placed, and only then is the setup data serialised,
 * since it holds those locations.
 */
#include "compile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "EmbeddedSetup.h"
#include "SetupWriter.h"
#include "file_scan.h"
#include "model.h"
#include "slices.h"

namespace setupc {

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kMaxSingleFile = 0x7FFFFFFF;  // "/SL" offsets are 32-bit signed

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // The file is closed even when the write failed, and a failing close also counts as an error,
  // since buffered bytes may only reach the file then.
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok) throw CompileError("cannot write '" + path + "': " + std::strerror(errno));
}

// Fills the fields that come from the files themselves, unless the description
// gave them, and returns their compressed contents. Everything is read before
// anything is written, so a missing file leaves no half-written output.
std::vector<std::string> ScanFiles(const CompileOptions& o, DescribedSetup& s) {
  std::vector<std::string> stored;
  // s.Sources[i] describes the file of s.Data.FileItems[i], and its line lets each failure name
  // where that file was listed.
  for (size_t i = 0; i < s.Data.FileItems.size(); ++i) {
    const FileSource& src = s.Sources[i];
    FileItem& item = s.Data.FileItems[i];
    ScannedFile f;
    try {
      f = ScanFile(src.Path, s.Compression);
    } catch (const std::runtime_error& e) {
      Fail(o.DescriptionName, src.Line, "cannot read '" + src.Path + "': " + e.what());
    }
    try {
      item.StoredSize = StoredSizeField(f.Stored.size());
    } catch (const std::runtime_error& e) {
      Fail(o.DescriptionName, src.Line, "cannot store '" + src.Path + "': " + e.what());
    }
    item.UnpackedSize = f.UnpackedSize;
    item.Adler32 = f.Adler32;
    // Values given in the description win. The scan always supplies the time, but supplies the
    // version only when the file carries one.
    if (!src.TimeGiven) item.TimeStamp = f.TimeStamp;
    if (!src.VersionGiven && f.HasVersion) {
      item.VersionMS = f.VersionMS;
      item.VersionLS = f.VersionLS;
    }
    stored.push_back(std::move(f.Stored));
  }
  return stored;
}

// Slices of an earlier run beyond the last one written would only mislead.
void RemoveStaleSlices(const std::string& outDir, uint32_t from) {
  std::error_code ec;
  // Removes SliceFileName(from), from + 1 and so on until a removal fails, so this stops at the
  // first number that is not there. Errors go to ec and are not reported.
  for (uint32_t n = from; fs::remove(fs::path(outDir) / SliceFileName(n), ec); ++n) {
  }
}

void WriteDisks(DescribedSetup& s, const std::vector<std::string>& stored,
                const std::string& outDir, const CompileOptions& o, CompileResult& r) {
  // The command-line size beats the description's, and the floppy size is used when both are 0.
  uint32_t sliceSize = o.SliceSize ? o.SliceSize : s.SliceSize ? s.SliceSize : kFloppySliceSize;
  if (sliceSize < kMinSliceSize || sliceSize > kMaxSliceSize)
    throw CompileError("the slice size must lie between " + std::to_string(kMinSliceSize) +
                       " and " + std::to_string(kMaxSliceSize) + " bytes");
  SliceWriter slices(outDir, sliceSize);
  for (const std::string& data : stored) {
    const DataLocation loc = slices.Add(data);
    // Locations are pushed in the order of the stored data, which is the order of FileItems.
    s.Data.FileLocations.push_back({loc.FirstSlice, loc.LastSlice, loc.SliceOffset});
  }
  r.SliceCount = slices.Finish();
  // Slices run from 1 to SliceCount, so stale ones start at SliceCount + 1.
  RemoveStaleSlices(outDir, r.SliceCount + 1);
  // This is written after Finish, since the setup data carries the file locations just filled in.
  WriteFile((fs::path(outDir) / "SETUP.0").string(), WriteSetupData(s.Data, TBlockMode::Smallest));
  r.Files.push_back("SETUP.0");
  for (uint32_t n = 1; n <= r.SliceCount; ++n) r.Files.push_back(SliceFileName(n));
}

void WriteSingleFile(DescribedSetup& s, const std::vector<std::string>& stored,
                     const std::string& outDir, const CompileOptions& o, CompileResult& r) {
  std::string prefix, region, error;
  if (!o.Prefix.empty() && !ReadWholeFile(o.Prefix, prefix, error))
    throw CompileError("cannot read '" + o.Prefix + "': " + error);
  for (const std::string& data : stored) {
    const DataLocation loc = AppendRecord(region, data);
    s.Data.FileLocations.push_back({loc.FirstSlice, loc.LastSlice, loc.SliceOffset});
    // Checked after each record so that a huge set of files stops before the whole region is
    // built.
    if (region.size() > kMaxSingleFile)
      throw CompileError("'" + o.SingleFile + "' would be larger than 2 GiB");
  }
  std::string setupData = WriteSetupData(s.Data, TBlockMode::Smallest);
  // All parts together must stay within kMaxSingleFile, which also keeps the 32-bit casts below
  // lossless.
  if (prefix.size() + setupData.size() + region.size() > kMaxSingleFile)
    throw CompileError("'" + o.SingleFile + "' would be larger than 2 GiB");
  // With a 1000-byte prefix and 300 bytes of setup data, DataOffset is 1000 and FileDataOffset is
  // 1300.
  r.DataOffset = static_cast<uint32_t>(prefix.size());
  r.FileDataOffset = static_cast<uint32_t>(prefix.size() + setupData.size());
  const std::string trailer = o.Trailer ? EmbeddedTrailer({r.DataOffset, r.FileDataOffset}) : "";
  WriteFile((fs::path(outDir) / o.SingleFile).string(), prefix + setupData + region + trailer);
  r.Files.push_back(o.SingleFile);
}

}  // namespace

CompileResult CompileSetup(const std::string& descriptionText, const std::string& baseDir,
                           const std::string& outDir, const CompileOptions& options) {
  Description d = ParseDescription(descriptionText, options.DescriptionName, options.Defines);
  DescribedSetup s = BuildModel(d, baseDir);
  std::vector<std::string> stored = ScanFiles(options, s);
  CompileResult r;
  std::error_code ec;
  // Errors are ignored here; an unusable folder shows up when WriteFile cannot open its file.
  fs::create_directories(outDir, ec);
  if (options.SingleFile.empty())
    WriteDisks(s, stored, outDir, options, r);
  else
    WriteSingleFile(s, stored, outDir, options, r);
  r.Data = std::move(s.Data);
  r.Warnings = std::move(s.Warnings);
  return r;
}

CompileResult CompileSetupFile(const std::string& descriptionPath, const std::string& outDir,
                               CompileOptions options) {
  std::string text, error;
  if (!ReadWholeFile(descriptionPath, text, error))
    throw CompileError("cannot read '" + descriptionPath + "': " + error);
  // The path replaces the name in messages only when the caller left the default "setup".
  if (options.DescriptionName == CompileOptions().DescriptionName)
    options.DescriptionName = descriptionPath;
  // Relative file paths in the description resolve against the description's own folder.
  return CompileSetup(text, fs::path(descriptionPath).parent_path().string(), outDir, options);
}

}  // namespace setupc
