/*
 * Writes each input as a binary file seed0, seed1, ... in the one directory named on the command
 * line; it returns 2 for a wrong argument count and 1 at the first file that cannot be opened,
 * fully written or closed.
 */
#include "SeedCorpus.h"

#include <cstdio>

int WriteSeedCorpus(int argc, char** argv, const std::vector<std::string>& inputs) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  for (size_t n = 0; n < inputs.size(); ++n) {
    const std::string name = std::string(argv[1]) + "/seed" + std::to_string(n);
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
      std::perror(name.c_str());
      return 1;
    }
    const bool written = std::fwrite(inputs[n].data(), 1, inputs[n].size(), file) == inputs[n].size();
    if (std::fclose(file) != 0 || !written) {
      std::perror(name.c_str());
      return 1;
    }
  }
  return 0;
}
