/*
 * Parses the line-based description text into blocks of key-value fields, expanding ${name}
 * variables as each value is read. A bare lowercase word at the start of a line opens a block, and
 * each "key = value" line adds a field to the latest block. "define" opens a section whose fields
 * become variables instead of a block. Since values expand at once, a variable must be defined
 * above its first use, and every error throws through Fail with the name and line.
 */
#include "description.h"

#include <cctype>

#include "text.h"

namespace setupc {

// Messages read "name:line: message", for example "setup:12: bad key 'X'".
void Fail(const std::string& name, int line, const std::string& message) {
  throw CompileError(name + ":" + std::to_string(line) + ": " + message);
}

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Block names take lowercase letters and '-', while keys may also use digits; an uppercase letter
// or '_' fails.
bool IsWord(const std::string& s, bool digits) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || c == '-' || (digits && c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

bool IsVariableChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

class ValueReader {
 public:
  ValueReader(const std::string& name, int line, const Variables& vars)
      : Name(name), Line(line), Vars(vars) {}

  // An unquoted value only expands variables. A quoted one also takes backslash escapes, ends at
  // the first unescaped quote and may have only spaces after it. Example: "a\tb" gives a, a tab,
  // then b.
  std::string Read(const std::string& raw) {
    if (raw.empty() || raw[0] != '"') return Expand(raw, 0, raw.size());
    std::string out;
    size_t i = 1;
    while (i < raw.size() && raw[i] != '"') {
      if (raw[i] == '\\') {
        if (i + 1 >= raw.size()) break;
        out += Escape(raw[i + 1]);
        i += 2;
      } else if (raw[i] == '$') {
        i = Dollar(raw, i, out);
      } else {
        out += raw[i++];
      }
    }
    if (i >= raw.size()) Fail(Name, Line, "missing closing quote");
    if (!Trim(raw.substr(i + 1)).empty()) Fail(Name, Line, "text after the closing quote");
    return out;
  }

 private:
  std::string Expand(const std::string& raw, size_t from, size_t to) {
    std::string out;
    size_t i = from;
    while (i < to) {
      if (raw[i] == '$')
        i = Dollar(raw, i, out);
      else
        out += raw[i++];
    }
    return out;
  }

  // Handles "$$" and "${name}" at i; returns the position after them.
  size_t Dollar(const std::string& raw, size_t i, std::string& out) {
    // "$$" gives one literal '$', and a '$' not followed by '{' stays as it is.
    if (i + 1 < raw.size() && raw[i + 1] == '$') {
      out += '$';
      return i + 2;
    }
    if (i + 1 >= raw.size() || raw[i + 1] != '{') {
      out += '$';
      return i + 1;
    }
    size_t close = raw.find('}', i + 2);
    if (close == std::string::npos) Fail(Name, Line, "missing '}' after '${'");
    // Example: with dir set to game, "${dir}/x" expands to game/x.
    std::string var = raw.substr(i + 2, close - i - 2);
    for (char c : var)
      if (!IsVariableChar(c)) Fail(Name, Line, "bad variable name '" + var + "'");
    auto it = Vars.find(var);
    if (it == Vars.end()) Fail(Name, Line, "undefined variable '" + var + "'");
    out += it->second;
    return close + 1;
  }

  char Escape(char c) {
    switch (c) {
      case '\\': return '\\';
      case '"': return '"';
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
    }
    // Fail throws, so an unknown escape never falls off the end.
    Fail(Name, Line, std::string("unknown escape '\\") + c + "'");
  }

  const std::string& Name;
  int Line;
  const Variables& Vars;
};

}  // namespace

Description ParseDescription(const std::string& text, const std::string& name,
                             const Variables& overrides) {
  Description d;
  d.Name = name;
  // Overrides seed the variables and are never replaced by define fields below.
  Variables vars = overrides;
  bool inDefine = false;
  bool continuable = false;  // the last line was a field that the next may go on with
  std::string lastRaw;       // that field's value as written
  size_t pos = 0;
  int line = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    // Windows line ends lose their '\r' before trimming and the UTF-8 check.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!IsValidUtf8(raw)) Fail(name, line, "the line is not valid UTF-8");
    std::string s = Trim(raw);
    // Blank lines and comments end a continuation, so an indented line after them is read on its
    // own.
    if (s.empty() || s[0] == '#') {
      continuable = false;
      continue;
    }

    size_t eq = s.find('=');
    bool indented = raw[0] == ' ' || raw[0] == '\t';
    // Example: "files = a" followed by an indented "b" makes lastRaw "a b", and the whole value is
    // read again from that raw text, variables included.
    if (eq == std::string::npos && indented && continuable) {
      // An indented line without "=" goes on with the value above it.
      if (!lastRaw.empty() && lastRaw[0] == '"')
        Fail(name, line, "a quoted value cannot go on over lines");
      lastRaw += (lastRaw.empty() ? "" : " ") + s;
      // continuable is true only after a field was pushed, so the latest block has a last field.
      d.Blocks.back().Fields.back().Value = ValueReader(name, line, vars).Read(lastRaw);
      continue;
    }
    continuable = false;
    if (eq == std::string::npos) {
      if (!IsWord(s, false)) Fail(name, line, "expected a block name or 'key = value'");
      if (indented) Fail(name, line, "a block name stands at the start of its line");
      // A new block name ends a define section; define itself adds no block.
      inDefine = s == "define";
      if (!inDefine) d.Blocks.push_back(Block{s, line, {}});
      continue;
    }
    std::string key = Trim(s.substr(0, eq));
    if (!inDefine && !IsWord(key, true)) Fail(name, line, "bad key '" + key + "'");
    if (inDefine && key.empty()) Fail(name, line, "missing variable name");
    if (!inDefine && d.Blocks.empty()) Fail(name, line, "'" + key + "' outside a block");
    std::string value = ValueReader(name, line, vars).Read(Trim(s.substr(eq + 1)));
    if (inDefine) {
      for (char c : key)
        if (!IsVariableChar(c)) Fail(name, line, "bad variable name '" + key + "'");
      // Define fields leave continuable false, so a variable's value stays on one line.
      if (!overrides.count(key)) vars[key] = value;
      continue;
    }
    Block& b = d.Blocks.back();
    // Duplicate keys are checked only within this block, so the same key may appear in different
    // blocks.
    for (const Field& f : b.Fields)
      if (f.Key == key)
        Fail(name, line,
             "'" + key + "' given twice (first on line " + std::to_string(f.Line) + ")");
    b.Fields.push_back(Field{key, value, line});
    // The raw text is kept rather than the expanded value, so that a continuation can be expanded
    // again as a whole.
    lastRaw = Trim(s.substr(eq + 1));
    continuable = true;
  }
  return d;
}

}  // namespace setupc
