/*
 * Finds the 16-byte trailer that gives the offsets of setup data appended to a program file, and
 * builds that trailer for the writer. FindEmbeddedSetup asks EndBeforeSignature where the
 * program's own bytes stop, then tries TrailerAt there and at up to seven bytes before it. Any
 * header that is unreadable or malformed leaves the end at the file size.
 */
#include "EmbeddedSetup.h"

#include <cstring>

#include "LittleEndian.h"

namespace {

const char Signature[] = "QdnSetup";
const size_t SignatureSize = sizeof Signature - 1;

// Where the program's headers are found, and the certificate table's entry
// in them (the security directory, number 4).
const uint64_t NewHeaderPointer = 0x3C;
const uint16_t OptionalMagic32 = 0x10B, OptionalMagic64 = 0x20B;
const uint64_t FileHeaderSize = 4 + 20;
const uint64_t DirectoriesAt32 = 96, DirectoriesAt64 = 112;
const uint64_t SecurityDirectory = 4, DirectoryEntrySize = 8;
const uint64_t DirectoryCountAt32 = 92, DirectoryCountAt64 = 108;
// A certificate table starts 8-byte aligned: the signer pads up to 7 bytes.
const uint64_t MaxPadding = 7;

// Returns false, with nothing read, when the range would pass the file's end, so a short or non-PE
// file makes EndBeforeSignature fall back to the size instead of raising.
bool ReadAt(TByteSource& source, uint64_t position, void* buffer, size_t count) {
  if (position + count > source.Size()) return false;
  source.Seek(position);
  source.ReadExact(buffer, count);
  return true;
}

// Where the program's own bytes end: at its certificate table, else at the
// end of the file.
uint64_t EndBeforeSignature(TByteSource& program) {
  const uint64_t size = program.Size();
  unsigned char word[4];
  if (!ReadAt(program, NewHeaderPointer, word, 4)) return size;
  const uint64_t header = ReadLittleEndian(word);
  unsigned char magic[4];
  if (!ReadAt(program, header, magic, 4) || std::memcmp(magic, "PE\0\0", 4) != 0 ||
      !ReadAt(program, header + FileHeaderSize, magic, 2))
    return size;
  const uint32_t kind = ReadLittleEndian(magic, 2);
  if (kind != OptionalMagic32 && kind != OptionalMagic64) return size;
  const uint64_t optional = header + FileHeaderSize;
  const bool wide = kind == OptionalMagic64;
  // A directory count of 4 or fewer has no security entry, which is entry index 4.
  if (!ReadAt(program, optional + (wide ? DirectoryCountAt64 : DirectoryCountAt32), word, 4) ||
      ReadLittleEndian(word) <= SecurityDirectory)
    return size;
  unsigned char entry[DirectoryEntrySize];
  // Example: headers at 0x80 in a 32-bit program put the optional header at 0x98 and this entry at
  // 0x98 + 96 + 32 = 0x118; its first word is the table's file offset, its second the table's
  // size.
  const uint64_t at = optional + (wide ? DirectoriesAt64 : DirectoriesAt32) +
                      SecurityDirectory * DirectoryEntrySize;
  if (!ReadAt(program, at, entry, sizeof entry)) return size;
  const uint64_t table = ReadLittleEndian(entry), tableSize = ReadLittleEndian(entry + 4);
  // An empty entry, or one pointing past the file, counts as no signature.
  return table != 0 && tableSize != 0 && table <= size ? table : size;
}

// The trailer holds DataOffset, FileDataOffset and then the 8 signature bytes, and ends at end;
// the offsets must be ordered and lie before the trailer. found is written even when that check
// then fails.
bool TrailerAt(TByteSource& program, uint64_t end, TEmbeddedSetup& found) {
  unsigned char trailer[EmbeddedTrailerSize];
  if (end < EmbeddedTrailerSize ||
      !ReadAt(program, end - EmbeddedTrailerSize, trailer, sizeof trailer) ||
      std::memcmp(trailer + 8, Signature, SignatureSize) != 0)
    return false;
  found.DataOffset = ReadLittleEndian(trailer);
  found.FileDataOffset = ReadLittleEndian(trailer + 4);
  return found.DataOffset > 0 && found.DataOffset < found.FileDataOffset &&
         found.FileDataOffset <= end - EmbeddedTrailerSize;
}

}  // namespace

std::string EmbeddedTrailer(const TEmbeddedSetup& offsets) {
  std::string bytes;
  for (uint32_t value : {offsets.DataOffset, offsets.FileDataOffset})
    for (int shift = 0; shift < 32; shift += 8) bytes += char(value >> shift & 0xFF);
  return bytes + std::string(Signature, SignatureSize);
}

bool FindEmbeddedSetup(TByteSource& program, TEmbeddedSetup& found) {
  const uint64_t end = EndBeforeSignature(program);
  // padding <= end keeps end - padding from wrapping below zero. A certificate table at 1000 after
  // 3 padding bytes puts the trailer's end at 997, which is found on the fourth try.
  for (uint64_t padding = 0; padding <= MaxPadding && padding <= end; ++padding)
    if (TrailerAt(program, end - padding, found)) return true;
  return false;
}
