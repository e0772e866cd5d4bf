// helpc: writes the game's help file from its German text.
// Usage: helpc TEXT HLPFILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "help_text.h"
#include "hlp_writer.h"

// Exit code 2 means wrong usage, 1 means any read, build or write failure, and 0 means success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: helpc TEXT HLPFILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "helpc: cannot read %s\n", argv[1]);
    return 1;
  }
  // Reads the whole file in binary mode, so its code page 1252 bytes reach ParseHelpText
  // unchanged.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    std::vector<uint8_t> file = WriteHelpFile(ParseHelpText(text));
    // The file is opened only once the help file is built, so a document that throws leaves any
    // existing output untouched.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) throw std::runtime_error("cannot write the help file");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "helpc: %s\n", e.what());
    return 1;
  }
  return 0;
}
