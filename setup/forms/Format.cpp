/*
 * Formats a printf-like string from a list of text and number arguments, using only %s, %d, %u and
 * %x with their flags, width and precision. Arguments are consumed in order. A missing argument, a
 * wrong kind or an unknown conversion raises EConvertError; unused trailing arguments are ignored.
 */
#include "Format.h"

#include <cstdio>
#include <vector>

#include "Exceptions.h"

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
    while (i < format.size() && std::string("-+ #0123456789.").find(format[i]) != std::string::npos) ++i;
    if (i >= format.size()) throw invalid();
    char kind = format[i];
    // "%%" gives a single percent sign and uses no argument.
    if (kind == '%') {
      out += '%';
      continue;
    }
    if (next == args.end()) throw invalid();
    const TFormatArg& arg = *next++;
    std::string conversion = format.substr(start, i - start);
    std::vector<char> buffer;
    if (kind == 's' && arg.IsText()) {
      buffer.resize(arg.Text().size() + 64 + conversion.size() * 8);
      std::snprintf(buffer.data(), buffer.size(), (conversion + "s").c_str(), arg.Text().c_str());
    } else if ((kind == 'd' || kind == 'u' || kind == 'x') && !arg.IsText()) {
      buffer.resize(64 + conversion.size() * 8);
      // Numbers are always printed as long long: "%5d" with 42 becomes "%5lld" and gives "   42".
      std::snprintf(buffer.data(), buffer.size(), (conversion + "ll" + kind).c_str(),
                    static_cast<long long>(arg.Number()));
    } else {
      throw invalid();
    }
    out += buffer.data();
  }
  return out;
}
