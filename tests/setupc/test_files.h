// Small file helpers of the compiler's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// A fresh, empty folder below the test's working folder.
inline std::string FreshDir(const std::string& name) {
    std::filesystem::path p = std::filesystem::current_path() / "setupc_tmp" / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline uint32_t U32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s.at(at + i));
    return v;
}

// The bytes of a file data record as setup reads them: "zlb" 0x1A at the
// offset in the first slice, then `size` bytes, going on after the 12-byte
// header of each following slice. `lastSlice` gets the slice it ends in.
inline std::string GatherRecord(const std::string& dir, uint32_t firstSlice, uint32_t offset,
                                size_t size, uint32_t& lastSlice) {
    uint32_t n = firstSlice;
    std::string slice = Read(dir + "/SETUP." + std::to_string(n));
    if (slice.compare(offset, 4, std::string("zlb\x1A")) != 0) return "no marker";
    size_t pos = offset + 4;
    std::string out;
    while (out.size() < size) {
        size_t take = std::min(size - out.size(), slice.size() - pos);
        out += slice.substr(pos, take);
        if (out.size() < size) {
            slice = Read(dir + "/SETUP." + std::to_string(++n));
            if (slice.compare(0, 8, std::string("idska32\x1A")) != 0) return "bad slice";
            pos = 12;
        }
    }
    lastSlice = n;
    return out;
}

}  // namespace testfiles
