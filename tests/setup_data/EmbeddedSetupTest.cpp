// Finding the setup data that a program carries in its own file, also when
// a signature has been appended after it.
#include <gtest/gtest.h>

#include <string>

#include "ByteSource.h"
#include "EmbeddedSetup.h"

namespace {

const size_t NewHeaderAt = 0x80;
// The optional header follows the 4-byte "PE\0\0" signature and the 20-byte file header.
const size_t OptionalAt = NewHeaderAt + 24;

void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}

// The headers of a program, PE32 or PE32+, with its certificate table's entry.
std::string Program(bool wide, uint32_t tableAt = 0, uint32_t tableSize = 0) {
  // 0x200 zero bytes with "MZ", the new-header offset at 0x3C, the magic for PE32 or PE32+, 16
  // directory entries, and the certificate entry as the fifth directory at offset 96 or 112 plus
  // 32.
  std::string bytes(0x200, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  Put32(bytes, 0x3C, NewHeaderAt);
  bytes.replace(NewHeaderAt, 4, std::string("PE\0\0", 4));
  bytes[OptionalAt] = char(0x0B);
  bytes[OptionalAt + 1] = char(wide ? 0x02 : 0x01);
  Put32(bytes, OptionalAt + (wide ? 108 : 92), 16);
  const size_t security = OptionalAt + (wide ? 112 : 96) + 4 * 8;
  Put32(bytes, security, tableAt);
  Put32(bytes, security + 4, tableSize);
  return bytes;
}

// A program with data appended, a trailer, then padding and a table as a
// signer appends them.
std::string Signed(bool wide, size_t padding) {
  // 300 data bytes follow the 0x200 header bytes, then the trailer, padding and a 64-byte table
  // whose offset and size go into the certificate entry.
  std::string body = Program(wide) + std::string(300, 'd');
  body += EmbeddedTrailer({0x200, 0x280});
  body += std::string(padding, '\0');
  const uint32_t tableAt = uint32_t(body.size());
  std::string file = body + std::string(64, 'c');
  Put32(file, OptionalAt + (wide ? 112 : 96) + 4 * 8, tableAt);
  Put32(file, OptionalAt + (wide ? 112 : 96) + 4 * 8 + 4, 64);
  return file;
}

bool Find(const std::string& bytes, TEmbeddedSetup& found) {
  TMemorySource source(bytes);
  return FindEmbeddedSetup(source, found);
}

}  // namespace

TEST(EmbeddedSetup, TrailerAtTheEndOfAnUnsignedProgram) {
  TEmbeddedSetup found;
  // The trailer gives a data offset of 0x200, where the headers end, and a file data offset of
  // 0x280.
  ASSERT_TRUE(Find(Program(false) + std::string(300, 'd') + EmbeddedTrailer({0x200, 0x280}), found));
  EXPECT_EQ(found.DataOffset, 0x200u);
  EXPECT_EQ(found.FileDataOffset, 0x280u);
}

TEST(EmbeddedSetup, TrailerBeforeTheCertificateTableAndItsPadding) {
  for (bool wide : {false, true})
    for (size_t padding : {0, 3, 7}) {
      TEmbeddedSetup found;
      EXPECT_TRUE(Find(Signed(wide, padding), found)) << wide << " " << padding;
      EXPECT_EQ(found.FileDataOffset, 0x280u);
    }
}

TEST(EmbeddedSetup, NoneFoundWhereThereIsNoSoundTrailer) {
  const std::string data = Program(false) + std::string(300, 'd');
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a program without data", Program(false)},
      {"a plain file", std::string(100, 'x')},
      {"an empty file", ""},
      {"a trailer hidden by a table it does not end before",
       Program(false, 0x100, 0x40) + std::string(300, 'd') + EmbeddedTrailer({0x200, 0x280})},
      {"data offset after the file data", data + EmbeddedTrailer({0x280, 0x200})},
      {"data offset zero", data + EmbeddedTrailer({0, 0x280})},
      {"file data beyond the trailer", data + EmbeddedTrailer({0x200, 0x10000})},
      {"a table that lies beyond the file", Program(false, 0x10000, 8) + std::string(300, 'd')},
  };
  for (const Case& c : cases) {
    TEmbeddedSetup found;
    EXPECT_FALSE(Find(c.bytes, found)) << c.what;
  }
}
