/*
 * Expands a printf-like format into a string by walking it byte by byte. Plain bytes are copied as
 * they are. Each '%' with its run of flags, width and precision is cut out and printed with the
 * next typed argument through PrintOne. Arguments are used strictly in order, and every number
 * goes through a long long conversion.
 */
#include "Format.h"

#include <cstdio>
#include <vector>

#include "SetupErrors.h"

namespace {

const char kFlagsWidthPrecision[] = "-+ #0123456789.";

// printf of one conversion; the buffer is sized from what printf needs, so a
// large width or precision is never cut.
template <class T>
std::string PrintOne(const std::string& conversion, T value) {
  // The first call has no buffer and only measures the output; a negative result means snprintf
  // rejected the conversion.
  int needed = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (needed < 0) throw EConvertError("Format '" + conversion + "' invalid");
  std::vector<char> buffer(size_t(needed) + 1);
  std::snprintf(buffer.data(), buffer.size(), conversion.c_str(), value);
  return std::string(buffer.data(), size_t(needed));
}

}  // namespace

std::string Format(const std::string& format, std::initializer_list<TFormatArg> args) {
  std::string out;
  const TFormatArg* next = args.begin();
  auto invalid = [&] {
    return EConvertError("Format '" + format + "' invalid or incompatible with argument");
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    size_t start = i++;
    while (i < format.size() &&
           std::string(kFlagsWidthPrecision).find(format[i]) != std::string::npos)
      ++i;
    // A '%' followed only by flag, width or precision characters, such as a trailing "%5", has no
    // conversion letter.
    if (i >= format.size()) throw invalid();
    char kind = format[i];
    if (kind == '%') {
      out += '%';
      continue;
    }
    if (next == args.end()) throw invalid();
    const TFormatArg& arg = *next++;
    // conversion holds the '%' and its flags but not the letter: "%-8d" gives "%-8", which is
    // printed as "%-8lld".
    std::string conversion = format.substr(start, i - start);
    // Text fits only %s and numbers only %d, %u and %x; widening every number to long long lets
    // one length modifier serve all three.
    if (kind == 's' && arg.IsText())
      out += PrintOne(conversion + "s", arg.Text().c_str());
    else if ((kind == 'd' || kind == 'u' || kind == 'x') && !arg.IsText())
      out += PrintOne(conversion + "ll" + kind, static_cast<long long>(arg.Number()));
    else
      throw invalid();
  }
  return out;
}
