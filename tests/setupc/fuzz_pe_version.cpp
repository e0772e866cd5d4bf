// Any bytes as a program file: the version reader answers or refuses, never
// reads outside the image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pe_version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t ms, ls;
    setupc::ReadPeFileVersion(std::string(reinterpret_cast<const char*>(data), size), ms, ls);
    return 0;
}
