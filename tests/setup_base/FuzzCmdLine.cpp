// Any command line splits into parameters of at most the limit, none empty,
// and never more bytes than the line holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CmdLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  size_t count = CountParamsOf(line), total = 0;
  for (size_t n = 1; n <= count; ++n) {
    std::string param = GetParamOf(line, n);
    if (param.empty() || param.size() > MaxParamLength) std::abort();
    total += param.size();
  }
  if (total > size || !GetParamOf(line, count + 1).empty()) std::abort();
  return 0;
}
