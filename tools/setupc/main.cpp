// setupc: compiles a setup description into "SETUP.0" and the disk slices.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compile.h"

namespace {

// Printed after every usage error, and on stdout alone for -h or --help.
const char kUsage[] =
    "usage: setupc [options] DESCRIPTION\n"
    "  -o DIR           output folder (default: the current folder)\n"
    "  -D NAME=VALUE    sets the variable ${NAME} (beats the description's define)\n"
    "  -s BYTES         slice size (default: the description's, else 1457664)\n"
    "  --single FILE    single-file mode: setup data and file data in FILE\n"
    "  --prefix FILE    single-file mode: copy FILE to the front (e.g. setup.exe)\n"
    "  --trailer        single-file mode: end FILE with the offsets, for setup to find\n"
    "  -q               print nothing but errors and warnings\n";

// Exits with status 2 for command-line mistakes, which keeps status 1 for failures of the compile
// itself.
[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr, "setupc: %s\n%s", problem, kUsage);
  std::exit(2);
}

uint32_t ParseSize(const char* s) {
  char* end;
  unsigned long long v = std::strtoull(s, &end, 10);
  // Rejects an empty argument, trailing characters such as "1440k", and values above 0x7FFFFFFF.
  if (*s == '\0' || *end != '\0' || v > 0x7FFFFFFF) Usage("-s wants a number of bytes");
  return static_cast<uint32_t>(v);
}

}  // namespace

int main(int argc, char** argv) {
  setupc::CompileOptions options;
  std::string outDir = ".", description;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as this option's value and moves i past it, so the loop never reads
    // that value as an option. An option with nothing after it is a usage error.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage((a + " wants a value").c_str());
      return argv[++i];
    };
    if (a == "-o") {
      outDir = value();
    } else if (a == "-D") {
      std::string d = value();
      size_t eq = d.find('=');
      // The value may be empty ("NAME=") but the name may not. A later -D for the same name
      // replaces an earlier one.
      if (eq == std::string::npos || eq == 0) Usage("-D wants NAME=VALUE");
      options.Defines[d.substr(0, eq)] = d.substr(eq + 1);
    } else if (a == "-s") {
      options.SliceSize = ParseSize(value());
    } else if (a == "--single") {
      options.SingleFile = value();
    } else if (a == "--prefix") {
      options.Prefix = value();
    } else if (a == "--trailer") {
      options.Trailer = true;
    } else if (a == "-q") {
      quiet = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      Usage(("unknown option " + a).c_str());
    } else if (description.empty()) {
      description = a;
    } else {
      Usage("only one description, please");
    }
  }
  if (description.empty()) Usage("no description given");
  // These checks run after all arguments are read, so --single may come before or after the
  // options that need it.
  if (!options.Prefix.empty() && options.SingleFile.empty()) Usage("--prefix needs --single");
  if (options.Trailer && options.SingleFile.empty()) Usage("--trailer needs --single");

  try {
    setupc::CompileResult r = setupc::CompileSetupFile(description, outDir, options);
    for (const std::string& w : r.Warnings) std::fprintf(stderr, "%s\n", w.c_str());
    // Warnings are printed even with -q; only the summary is suppressed.
    if (quiet) return 0;
    // Summed in 64 bits, because the 32-bit sizes of many files can exceed 4 GiB together.
    unsigned long long total = 0;
    for (const FileItem& f : r.Data.FileItems) total += f.UnpackedSize;
    std::printf("%s: %zu files, %llu bytes to install\n", description.c_str(),
                r.Data.FileItems.size(), total);
    if (options.SingleFile.empty())
      std::printf("wrote SETUP.0 and %u slice(s) to %s\n", r.SliceCount, outDir.c_str());
    else
      std::printf("wrote %s; start setup with: /SL %s %u %u\n", options.SingleFile.c_str(),
                  options.SingleFile.c_str(), r.DataOffset, r.FileDataOffset);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setupc: %s\n", e.what());
    return 1;
  }
  return 0;
}
