// The file version of a Windows program or library, read from the fixed part
// (VS_FIXEDFILEINFO) of its version resource.
#pragma once

#include <cstdint>
#include <string>

namespace setupc {

// False when the bytes are no PE image or it has no (sound) version resource.
bool ReadPeFileVersion(const std::string& image, uint32_t& versionMS, uint32_t& versionLS);

}  // namespace setupc
