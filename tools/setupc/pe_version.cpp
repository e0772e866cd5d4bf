/*
 * Reads the file version from a PE image held in memory. ReadHeaders checks the MZ and PE
 * signatures, loads the section table and finds the resource directory. FindEntry then walks the
 * three levels of the resource tree, and ReadFixedInfo checks the VS_VERSIONINFO key and
 * signature. Every read goes through Image's bounds-checked U16 and U32, so a truncated file
 * yields false instead of reading past the end.
 */
#include "pe_version.h"

#include <vector>

namespace setupc {

namespace {

constexpr uint32_t kVersionResourceType = 16;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
// On an entry's offset this bit means it points to another directory. On its name it means a
// string name rather than a numeric ID.
constexpr uint32_t kSubdirectoryBit = 0x80000000;

struct Section {
  uint32_t VirtualAddress, RawSize, RawOffset;
};

class Image {
 public:
  explicit Image(const std::string& bytes) : Bytes(bytes) {}

  bool U16(uint64_t off, uint32_t& v) const {
    if (off + 2 > Bytes.size()) return false;
    v = Byte(off) | Byte(off + 1) << 8;
    return true;
  }
  bool U32(uint64_t off, uint32_t& v) const {
    uint32_t lo, hi;
    if (!U16(off, lo) || !U16(off + 2, hi)) return false;
    v = lo | hi << 16;
    return true;
  }

  // File offset of `len` bytes at a relative virtual address, all inside one section.
  bool Offset(uint32_t rva, uint32_t len, uint64_t& off) const {
    for (const Section& s : Sections) {
      uint64_t rel = static_cast<uint64_t>(rva) - s.VirtualAddress;
      if (rva < s.VirtualAddress || rel + len > s.RawSize) continue;
      off = s.RawOffset + rel;
      // The first section that contains the range decides; if its raw data runs past the end of
      // the file, no other section is tried.
      return off + len <= Bytes.size();
    }
    return false;
  }

  std::vector<Section> Sections;

 private:
  uint32_t Byte(uint64_t off) const { return static_cast<unsigned char>(Bytes[off]); }
  // This is a reference, so the string passed to the constructor must outlive the Image.
  const std::string& Bytes;
};

// Reads the headers; leaves the sections in `img` and the resource directory's address.
bool ReadHeaders(Image& img, uint32_t& resourceRva) {
  uint32_t mz, peOff, sig, sectionCount, optSize, magic;
  if (!img.U16(0, mz) || mz != 0x5A4D || !img.U32(0x3C, peOff)) return false;
  if (!img.U32(peOff, sig) || sig != 0x4550) return false;
  uint64_t coff = peOff + 4ull;
  if (!img.U16(coff + 2, sectionCount) || !img.U16(coff + 16, optSize)) return false;
  uint64_t opt = coff + 20;
  if (!img.U16(opt, magic)) return false;
  // NumberOfRvaAndSizes is at offset 92 for PE32 (magic 0x10B) and at 108 for PE32+ (0x20B); any
  // other magic is rejected.
  uint64_t countAt = magic == 0x10B ? 92 : magic == 0x20B ? 108 : 0;
  if (countAt == 0) return false;
  uint32_t dirCount, resourceSize;
  // The data directories follow the 4-byte count at 8 bytes each, and resources are index 2. For
  // PE32 that gives 92+4+16=112, which is why dirCount must exceed 2.
  const uint64_t resourceEntry = countAt + 4 + 2 * 8;
  if (!img.U32(opt + countAt, dirCount) || dirCount <= 2 || resourceEntry + 8 > optSize)
    return false;
  if (!img.U32(opt + resourceEntry, resourceRva) ||
      !img.U32(opt + resourceEntry + 4, resourceSize) || resourceRva == 0 || resourceSize == 0)
    return false;
  // The section table starts right after the optional header, at the size the COFF header gives.
  // Each 40-byte entry has VirtualAddress at 12, raw size at 16 and raw offset at 20.
  uint64_t table = opt + optSize;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    Section s;
    uint64_t at = table + 40ull * i;
    if (!img.U32(at + 12, s.VirtualAddress) || !img.U32(at + 16, s.RawSize) ||
        !img.U32(at + 20, s.RawOffset))
      return false;
    img.Sections.push_back(s);
  }
  return true;
}

// Follows one level of the resource tree: the entry with `id`, or the first
// entry when `id` is negative. Returns its offset field.
bool FindEntry(const Image& img, uint32_t resourceRva, uint32_t dirRel, long id, uint32_t& target) {
  uint64_t dir;
  uint32_t named, ids;
  if (!img.Offset(resourceRva + dirRel, 16, dir) || !img.U16(dir + 12, named) ||
      !img.U16(dir + 14, ids))
    return false;
  for (uint32_t i = 0; i < named + ids; ++i) {
    uint32_t name;
    if (!img.U32(dir + 16 + 8ull * i, name) || !img.U32(dir + 20 + 8ull * i, target)) return false;
    // A string-named entry has the high bit set, so it never equals a numeric id; with a negative
    // id the first entry of either kind is taken.
    if (id < 0 || (!(name & kSubdirectoryBit) && name == static_cast<uint32_t>(id))) return true;
  }
  return false;
}

// The VS_VERSIONINFO block: a length, the value's length, a type, the key
// "VS_VERSION_INFO" in UTF-16, then the fixed part aligned to 4 bytes.
bool ReadFixedInfo(const Image& img, uint64_t at, uint32_t size, uint32_t& ms, uint32_t& ls) {
  static const char kKey[] = "VS_VERSION_INFO";
  uint32_t valueLength, c, sig;
  if (!img.U16(at + 2, valueLength) || valueLength < 52) return false;
  uint64_t p = at + 6;
  for (const char* k = kKey;; ++k, p += 2) {
    if (!img.U16(p, c) || c != static_cast<unsigned char>(*k)) return false;
    if (*k == 0) break;
  }
  // Alignment is counted from the block start. The loop leaves p on the key's terminator at at+36,
  // so 36+2+3=41, masked to 40, puts the fixed part at at+40.
  uint64_t fixed = at + ((p + 2 - at + 3) & ~3ull);
  if (fixed + 52 > at + size) return false;
  return img.U32(fixed, sig) && sig == kFixedInfoSignature && img.U32(fixed + 8, ms) &&
         img.U32(fixed + 12, ls);
}

}  // namespace

bool ReadPeFileVersion(const std::string& bytes, uint32_t& versionMS, uint32_t& versionLS) {
  Image img(bytes);
  uint32_t rva, typeDir, nameDir, dataEntry, dataRva, dataSize;
  if (!ReadHeaders(img, rva)) return false;
  if (!FindEntry(img, rva, 0, kVersionResourceType, typeDir) || !(typeDir & kSubdirectoryBit))
    return false;
  if (!FindEntry(img, rva, typeDir & ~kSubdirectoryBit, -1, nameDir) ||
      !(nameDir & kSubdirectoryBit))
    return false;
  if (!FindEntry(img, rva, nameDir & ~kSubdirectoryBit, -1, dataEntry) ||
      (dataEntry & kSubdirectoryBit))
    return false;
  uint64_t entry, data;
  // The data entry's RVA is mapped as it stands, while the directory offsets above are relative to
  // the resource directory.
  if (!img.Offset(rva + dataEntry, 16, entry) || !img.U32(entry, dataRva) ||
      !img.U32(entry + 4, dataSize) || !img.Offset(dataRva, dataSize, data))
    return false;
  uint32_t ms, ls;
  if (!ReadFixedInfo(img, data, dataSize, ms, ls)) return false;
  versionMS = ms;
  versionLS = ls;
  return true;
}

}  // namespace setupc
