/*
 * Tests of the description parser and the text helpers. Parse always passes the file name "d.txt",
 * so error messages can be compared as exact strings, and ErrorOf turns a thrown CompileError into
 * its message. The tests cover how blocks and fields are split and numbered by line, raw versus
 * quoted values, indented continuation lines, variables from define blocks and from the caller,
 * the message for each kind of bad line, and conversion from UTF-8 to code page 1252.
 */
#include "description.h"

#include <gtest/gtest.h>

#include "text.h"

using namespace setupc;

namespace {

// The name given here opens every expected error message, as in "d.txt:2: ...".
Description Parse(const std::string& text, const Variables& vars = {}) {
    return ParseDescription(text, "d.txt", vars);
}

std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const CompileError& e) {
        return e.what();
    }
    // A description that parses without error yields this text, so a case that should fail shows
    // up as a mismatch instead of passing.
    return "no error";
}

}  // namespace

TEST(Description, BlocksFieldsAndLines) {
    Description d = Parse(
        "# comment\r\n"
        "setup\r\n"
        "    title = Quaderon  \r\n"
        "\n"
        "  # indented comment\n"
        "file\n"
        "source=a.txt\n"
        "target =\n");
    ASSERT_EQ(d.Blocks.size(), 2u);
    EXPECT_EQ(d.Blocks[0].Kind, "setup");
    EXPECT_EQ(d.Blocks[0].Line, 2);
    ASSERT_EQ(d.Blocks[0].Fields.size(), 1u);
    // The spaces and the CR after the raw value are dropped.
    EXPECT_EQ(d.Blocks[0].Fields[0].Value, "Quaderon");
    EXPECT_EQ(d.Blocks[0].Fields[0].Line, 3);
    ASSERT_EQ(d.Blocks[1].Fields.size(), 2u);
    EXPECT_EQ(d.Blocks[1].Fields[0].Value, "a.txt");
    // A key with nothing after '=' gives an empty value, not an error.
    EXPECT_EQ(d.Blocks[1].Fields[1].Value, "");
    EXPECT_EQ(d.Blocks[1].Fields[1].Line, 8);
}

TEST(Description, RawAndQuotedValues) {
    // Backslashes, '#' and '=' stay as they are in raw values, and escapes are read only inside
    // quotes. "$$" becomes "$" in both kinds, and a '$' not followed by '{' stays.
    Description d = Parse(
        "run\n"
        "path = {app}\\bin\\x.exe\n"
        "hash = #00FF00 = green\n"
        "quoted = \"  spaced \\\"q\\\" \\\\ \\r\\n\\t$$ \"\n"
        "empty = \"\"\n"
        "dollar = a$b $$ c$\n");
    const auto& f = d.Blocks[0].Fields;
    EXPECT_EQ(f[0].Value, "{app}\\bin\\x.exe");
    EXPECT_EQ(f[1].Value, "#00FF00 = green");
    EXPECT_EQ(f[2].Value, "  spaced \"q\" \\ \r\n\t$ ");
    EXPECT_EQ(f[3].Value, "");
    EXPECT_EQ(f[4].Value, "a$b $ c$");
}

TEST(Description, IndentedLinesGoOnWithTheValueAbove) {
    Description d = Parse(
        "file\n"
        "  flags = a b\n"
        "     c\n"
        "\td ${v}\n"
        "  empty =\n"
        "    e\n"
        "dir\n",
        {{"v", "x"}});
    ASSERT_EQ(d.Blocks.size(), 2u);
    ASSERT_EQ(d.Blocks[0].Fields.size(), 2u);
    EXPECT_EQ(d.Blocks[0].Fields[0].Value, "a b c d x");
    EXPECT_EQ(d.Blocks[0].Fields[0].Line, 2);
    EXPECT_EQ(d.Blocks[0].Fields[1].Value, "e");
}

TEST(Description, VariablesFromDefineBlocksAndOverrides) {
    // The caller's bin wins over the define block's, so "${bin}/Quaderon.exe" gives
    // "/tree/game/Quaderon.exe". In the quoted target the file holds two backslashes, which decode
    // to one before the name.
    Description d = Parse(
        "define\n"
        "  bin = ../build\n"
        "  exe = ${bin}/Quaderon.exe\n"
        "  name = Beispiel\n"
        "file\n"
        "  source = ${exe}\n"
        "  target = \"{app}\\\\${name}.exe\"\n",
        {{"bin", "/tree/game"}});
    const auto& f = d.Blocks[0].Fields;
    EXPECT_EQ(f[0].Value, "/tree/game/Quaderon.exe");
    EXPECT_EQ(f[1].Value, "{app}\\Beispiel.exe");
    // A value is inserted as it stands, never read again for variables.
    Description again = Parse("x\n k = ${v}\n", {{"v", "${v}"}});
    EXPECT_EQ(again.Blocks[0].Fields[0].Value, "${v}");
}

TEST(Description, BadLinesNameTheirLine) {
    // Each text is paired with its exact message. The number is that of the offending line, and
    // for an error on a continuation line it is that line (3), not the key's line.
    struct Case {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"title = x\n", "d.txt:1: 'title' outside a block"},
        {"setup\nthis is no field\n", "d.txt:2: expected a block name or 'key = value'"},
        {"setup\n Title = x\n", "d.txt:2: bad key 'Title'"},
        {"setup\n = x\n", "d.txt:2: bad key ''"},
        {"setup\n\n title = a\n title = b\n", "d.txt:4: 'title' given twice (first on line 3)"},
        {"setup\n title = \"open\n", "d.txt:2: missing closing quote"},
        {"setup\n title = \"a\" b\n", "d.txt:2: text after the closing quote"},
        {"setup\n title = \"a\\qb\"\n", "d.txt:2: unknown escape '\\q'"},
        {"setup\n title = \"{app}\\${v}\"\n", "d.txt:2: unknown escape '\\$'"},
        {"setup\n title = ${nope}\n", "d.txt:2: undefined variable 'nope'"},
        {"setup\n title = ${open\n", "d.txt:2: missing '}' after '${'"},
        {"setup\n title = ${a b}\n", "d.txt:2: bad variable name 'a b'"},
        {"define\n a b = c\n", "d.txt:2: bad variable name 'a b'"},
        {"setup\n title = \xC3\x28\n", "d.txt:2: the line is not valid UTF-8"},
        {"setup\n title = ${later}\ndefine\n later = x\n", "d.txt:2: undefined variable 'later'"},
        {"setup\n title = \"a\"\n  b\n", "d.txt:3: a quoted value cannot go on over lines"},
        {"setup\n title = a\n\n  b\n", "d.txt:4: a block name stands at the start of its line"},
        {"setup\n title = a\n  b ${x\n", "d.txt:3: missing '}' after '${'"},
    };
    // Streaming the text names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text;
}

// Characters that code page 1252 has are mapped to its single bytes. For a character it lacks,
// Utf8ToAnsi returns false and puts that character's UTF-8 bytes in missing. IsValidUtf8 refuses
// overlong forms and surrogates.
TEST(Text, Utf8ToCodePage1252) {
    std::string ansi, missing;
    ASSERT_TRUE(Utf8ToAnsi("Größe \xE2\x82\xAC \xE2\x80\x9E" "a\xE2\x80\x9C \xC5\xB8", ansi, missing));
    EXPECT_EQ(ansi, "Gr\xF6\xDF" "e \x80 \x84" "a\x93 \x9F");
    EXPECT_FALSE(Utf8ToAnsi("x \xE2\x86\x92 y", ansi, missing));  // an arrow
    EXPECT_EQ(missing, "\xE2\x86\x92");
    EXPECT_FALSE(Utf8ToAnsi("\xC2\x81", ansi, missing));  // unassigned in 1252
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));                // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));            // surrogate
    // Bare LF becomes CRLF, and an existing CRLF is not doubled.
    EXPECT_EQ(ToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
}
