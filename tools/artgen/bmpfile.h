// File formats the game's resources use: 8-bit and 1-bit BMP, icons.
#pragma once
#include <cstdint>
#include <vector>

#include "canvas.h"

using Bytes = std::vector<uint8_t>;

// 8-bit BMP with the full 256-entry palette as its colour table.
Bytes EncodeBmp8(const Indexed& pic);
// 1-bit BMP: black opaque, white transparent.
Bytes EncodeMask1(const Mask& mask);
// The same mask as an 8-bit BMP (palette entries 0 and 255).
Bytes EncodeMask8(const Mask& mask);
// Icon file holding one 8-bit image per sprite (32 x 32, 16 x 16, ...).
Bytes EncodeIcon(const std::vector<Sprite>& images);
