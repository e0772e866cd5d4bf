// Seeds of fuzz_setup_data: small setup data files from the writer, each
// behind every system byte.
#include <string>
#include <vector>

#include "SeedCorpus.h"
#include "SetupFuzzInput.h"
#include "SetupWriter.h"

int main(int argc, char** argv) {
  TSetupData Filtered = FullModel(3);
  Filtered.FileItems[0].FromVersion = Range(0, 0x0300);
  const std::string Files[] = {
      WriteSetupData(MinimalModel()),
      WriteSetupData(FullModel(24), TBlockMode::Compressed),
      WriteSetupData(FullModel(24), TBlockMode::Stored),
      WriteSetupData(Filtered, TBlockMode::Smallest),
  };
  std::vector<std::string> Inputs;
  for (const std::string& File : Files)
    for (size_t System = 0; System < FuzzSystemCount; ++System) Inputs.push_back(char(System) + File);
  return WriteSeedCorpus(argc, argv, Inputs);
}
