// Reading a setup description: blocks of "key = value" lines.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace setupc {

// Every complaint about the input: the message already names the file and line.
class CompileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Field {
  std::string Key;
  std::string Value;  // UTF-8, escapes and variables resolved
  int Line = 0;
};

struct Block {
  std::string Kind;
  int Line = 0;
  std::vector<Field> Fields;
};

using Variables = std::map<std::string, std::string>;

struct Description {
  std::string Name;  // shown in messages
  std::vector<Block> Blocks;
};

// Splits the text into blocks. `define` blocks are consumed here: their
// values become variables unless `overrides` already names them.
Description ParseDescription(const std::string& text, const std::string& name,
                             const Variables& overrides);

// "name:line: message"
[[noreturn]] void Fail(const std::string& name, int line, const std::string& message);

}  // namespace setupc
