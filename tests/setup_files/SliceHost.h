#pragma once
// A TSliceHost on the host's file system for the native tests: Windows paths
// with backslashes are read as paths with slashes, and the disk prompt takes
// its answers from a list.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileData.h"

// What the host's disk prompt raises when it has no answer left: the user quit.
struct TQuitSetup : std::runtime_error {
  TQuitSetup() : std::runtime_error("quit") {}
};

class TDiskHost : public TSliceHost {
 public:
  static std::string Native(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  }
  bool FileExists(const std::string& path) override {
    return std::filesystem::is_regular_file(Native(path));
  }
  std::string FullPath(const std::string& path) override {
    return std::filesystem::path(Native(path)).lexically_normal().string();
  }
  std::string AskForDisk(uint32_t disk, const std::string& fileName,
                         const std::string& proposedDir) override {
    Prompts.push_back(std::to_string(disk) + " " + fileName + " " + proposedDir);
    if (Answers.empty()) throw TQuitSetup();
    std::string dir = Answers.front();
    Answers.erase(Answers.begin());
    return dir + "\\";
  }
  std::unique_ptr<TByteSource> OpenForReading(const std::string& path) override {
    Opened.push_back(path);
    return std::make_unique<TFileSource>(Native(path));
  }
  uint64_t GaugePosition() override { return Gauge; }
  void SetGaugePosition(uint64_t position) override { Gauge = position; }
  void PollCancel() override { ++Polls; }

  std::vector<std::string> Answers;  // directories the disk prompt gives, in turn
  std::vector<std::string> Prompts;  // "disk file proposed" per prompt
  std::vector<std::string> Opened;
  uint64_t Gauge = 0;
  int Polls = 0;
};

class TStringSink : public TDataSink {
 public:
  void Write(const void* buffer, size_t count) override {
    Data.append(static_cast<const char*>(buffer), count);
  }
  std::string Data;
};
