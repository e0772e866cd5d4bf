/*
 * Checks how CountParamsOf and GetParamOf split a command line into numbered parameters. The first
 * token, the program, never counts; spaces, tabs and line breaks separate parameters; double
 * quotes group text anywhere in a parameter and are dropped; runs that end up empty are skipped,
 * and an unclosed quote runs to the end of the line. A parameter longer than the limit of 4096
 * bytes is cut there, and the rest starts the next parameter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmdLine.h"

namespace {

std::vector<std::string> ParamsOf(const std::string& line) {
  std::vector<std::string> params;
  // Parameters are numbered from 1, so this collects exactly the ones the count reports.
  for (size_t n = 1; n <= CountParamsOf(line); ++n) params.push_back(GetParamOf(line, n));
  return params;
}

using Params = std::vector<std::string>;

}  // namespace

TEST(CmdLine, SplitsParameters) {
  struct Case {
    std::string Line;
    Params Expected;
  } cases[] = {
      {"", {}},
      {"setup.exe", {}},
      {"setup.exe   ", {}},
      {"setup.exe /SL x 1 2", {"/SL", "x", "1", "2"}},
      {"\"C:\\Program Files\\setup.exe\" /DIR=x", {"/DIR=x"}},
      {"setup.exe \"C:\\My Files\\setup.0\" 10", {"C:\\My Files\\setup.0", "10"}},
      {"setup.exe a \"\" b", {"a", "b"}},
      {"setup.exe \"\"\"\" \"\"a", {"a"}},
      {"setup.exe a\"b c\"d", {"ab cd"}},
      {"setup.exe a\tb\r\nc", {"a", "b", "c"}},
      {"setup.exe /DIR=C:\\Spi\xe4le", {"/DIR=C:\\Spi\xe4le"}},
      {"setup.exe a \"", {"a"}},
      {"setup.exe \" \"", {" "}},
      {"setup.exe \"/DIR=C:\\a b", {"/DIR=C:\\a b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParamsOf(c.Line), c.Expected) << c.Line;
}

TEST(CmdLine, GetParamBeyondTheLastIsEmpty) {
  // A number past the last parameter yields an empty string, also when the line holds only the
  // program.
  EXPECT_EQ(GetParamOf("setup.exe a b", 3), "");
  EXPECT_EQ(GetParamOf("setup.exe a b", 2), "b");
  EXPECT_EQ(GetParamOf("setup.exe", 1), "");
}

TEST(CmdLine, LongParametersAreCutAtTheLimit) {
  std::string run(5000, 'x');
  Params unquoted = ParamsOf("setup.exe " + run);
  ASSERT_EQ(unquoted.size(), 2u);
  // 5000 unbroken bytes become 4096 and then the remaining 904.
  EXPECT_EQ(unquoted[0].size(), 4096u);
  EXPECT_EQ(unquoted[1].size(), 904u);

  // Cut inside quotes too: the next parameter starts there, outside quotes,
  // so the old closing quote now opens a quoted run.
  std::string spaced = std::string(4000, 'a') + " " + std::string(999, 'b');
  Params quoted = ParamsOf("setup.exe \"" + spaced + "\" z");
  ASSERT_EQ(quoted.size(), 2u);
  // The 5000 quoted bytes split as 4000 'a', the space and 95 'b' first; the other 904 'b' then
  // join " z" through the reversed quote.
  EXPECT_EQ(quoted[0], spaced.substr(0, 4096));
  EXPECT_EQ(quoted[1], spaced.substr(4096) + " z");
}

TEST(CmdLine, ExactlyTheLimitStaysOneParameter) {
  std::string quoted(4096, 'q');
  // 4096 bytes inside quotes are not cut: the quotes don't count toward the limit.
  EXPECT_EQ(ParamsOf("setup.exe \"" + quoted + "\" next"), (Params{quoted, "next"}));
}
