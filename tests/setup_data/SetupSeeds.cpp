// Writes the seed corpus of fuzz_setup_data: small setup data files from the
// writer, each behind every system byte.
// Usage: setup_data_seeds <directory>

#include <cstdio>
#include <string>
#include <vector>

#include "SetupFuzzInput.h"
#include "SetupWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setup_data_seeds <directory>\n");
    return 2;
  }
  TSetupData Filtered = FullModel(3);
  Filtered.FileItems[0].FromVersion = Range(0, 0x0300);
  std::vector<std::string> Files = {
      WriteSetupData(MinimalModel()),
      WriteSetupData(FullModel(24), TBlockMode::Compressed),
      WriteSetupData(FullModel(24), TBlockMode::Stored),
      WriteSetupData(Filtered, TBlockMode::Smallest),
  };
  int Number = 0;
  for (const std::string& File : Files) {
    for (size_t System = 0; System < FuzzSystemCount; ++System) {
      std::string Name = std::string(argv[1]) + "/seed" + std::to_string(Number++);
      std::FILE* F = std::fopen(Name.c_str(), "wb");
      if (!F) {
        std::perror(Name.c_str());
        return 1;
      }
      std::fputc(int(System), F);
      std::fwrite(File.data(), 1, File.size(), F);
      std::fclose(F);
    }
  }
  return 0;
}
