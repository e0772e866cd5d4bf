/*
 * Checks the bytes of a BMP file against what setup can show and returns the first problem as
 * text, or an empty string. The checks run in order: signature and minimal size, the size cap,
 * info header size, planes and bit depth, compression, dimensions, palette, and finally whether
 * the pixel rows fit inside the file.
 */
#include "BitmapFile.h"

#include <cstdlib>

#include "LittleEndian.h"

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSizes[] = {40, 108, 124};  // the Windows 3, 4 and 5 headers
constexpr uint32_t ColourEntrySize = 4;

uint32_t Unsigned(const std::string& b, size_t at, int bytes) {
  return ReadLittleEndian(b.data() + at, bytes);
}

bool KnownInfoHeader(uint32_t size) {
  for (uint32_t known : InfoHeaderSizes)
    if (size == known) return true;
  return false;
}

std::string Size(long long width, long long height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

std::string BitmapFileProblem(const std::string& b, int maxWidth, int maxHeight) {
  // 14 + 40 bytes must be present before any header field below can be read.
  if (b.size() < FileHeaderSize + InfoHeaderSizes[0] || b[0] != 'B' || b[1] != 'M')
    return "not a Windows bitmap (.bmp) file";
  if (b.size() > MaxPictureFileSize) return "larger than 1 MiB";
  const uint32_t pixelsAt = Unsigned(b, 10, 4), infoSize = Unsigned(b, 14, 4);
  // Needing the whole info header keeps every field read below, up to offset 50, inside the bytes.
  if (!KnownInfoHeader(infoSize) || b.size() < FileHeaderSize + infoSize)
    return "not a Windows bitmap header; save it as a Windows bitmap";
  // Width and height are signed; a negative height marks top-down rows, so only its magnitude is
  // compared.
  const long long width = int32_t(Unsigned(b, 18, 4)), height = int32_t(Unsigned(b, 22, 4));
  const uint32_t bits = Unsigned(b, 28, 2), compression = Unsigned(b, 30, 4);
  const uint32_t coloursUsed = Unsigned(b, 46, 4);
  if (Unsigned(b, 26, 2) != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
    return std::to_string(bits) + " bits per pixel; setup shows 1, 4, 8 or 24";
  if (compression != 0) return "compressed; setup shows uncompressed bitmaps only";
  if (width <= 0 || height == 0 || width > maxWidth || std::llabs(height) > maxHeight)
    return Size(width, std::llabs(height)) + " pixels; the wizard shows up to " +
           Size(maxWidth, maxHeight);
  // A zero colours-used field on a 1, 4 or 8-bit image means a full palette of 2^bits; a 24-bit
  // image has a palette only when the field says so.
  const uint64_t colours = bits > 8 || coloursUsed ? coloursUsed : 1u << bits;
  if (bits <= 8 && colours > (1u << bits)) return "more colours than its bits per pixel hold";
  // Rows are padded to 4 bytes: width 119 at 24 bits is 2856 bits, which rounds to 90 dwords, or
  // 360 bytes.
  const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
  // The palette must end before the pixel data and every row must fit; 64-bit sums keep a large
  // offset or height from wrapping.
  if (pixelsAt < FileHeaderSize + infoSize + colours * ColourEntrySize ||
      pixelsAt + stride * uint64_t(std::llabs(height)) > b.size())
    return "cut short or damaged";
  return "";
}
