// Builds a small PE image with a version resource, byte by byte, for the tests.
#pragma once

#include <cstdint>
#include <string>

namespace testfiles {

// The defaults give a good image: the PE header at 0x40, one .rsrc section whose raw data starts
// at file offset 0x400 and is mapped at RVA 0x3000, and a resource tree leading to one version
// block.
class PeImage {
public:
    // The fields a test may spoil to see the reader refuse.
    uint16_t Magic = 0x10B;  // PE32; 0x20B is PE32+
    uint32_t ResourceType = 16;
    uint32_t FixedSignature = 0xFEEF04BD;
    // The directory count is written into the image and also sizes the optional header at 8 bytes
    // per directory. With 2 or fewer, the resource directory (index 2) is left out.
    uint32_t DataDirectories = 16;
    const char* Key = "VS_VERSION_INFO";

    std::string Build(uint32_t ms, uint32_t ls) const {
        std::string rsrc = Resources(ms, ls);
        // The fixed fields take 96 bytes in PE32 and 112 in PE32+. For example, 16 directories
        // give 96 + 128 = 224 bytes.
        const uint32_t optSize = (Magic == 0x20B ? 112 : 96) + 8 * DataDirectories;
        // The optional header follows the 4-byte signature and the 20-byte file header. The
        // section table follows the optional header.
        const uint32_t opt = 0x40 + 24, table = opt + optSize, raw = 0x400;
        std::string img(raw + rsrc.size(), '\0');
        // "MZ" goes at 0, the offset at 0x3C points to 0x40, and "PE\0\0" is written there.
        Put16(img, 0, 0x5A4D);
        Put32(img, 0x3C, 0x40);
        Put32(img, 0x40, 0x4550);
        Put16(img, 0x44, 0x14C);
        Put16(img, 0x46, 1);  // one section
        // SizeOfOptionalHeader is the last field of the file header, at 0x40 + 4 + 16.
        Put16(img, 0x54, static_cast<uint16_t>(optSize));
        Put16(img, opt, Magic);
        // The directory count is the last fixed field, at 92 in PE32 and 108 in PE32+. The
        // directories follow it at 8 bytes each, so the resource entry is at countAt + 4 + 16.
        const uint32_t countAt = opt + (Magic == 0x20B ? 108 : 92);
        Put32(img, countAt, DataDirectories);
        if (DataDirectories > 2) {
            Put32(img, countAt + 4 + 16, kRva);
            Put32(img, countAt + 4 + 20, static_cast<uint32_t>(rsrc.size()));
        }
        // Section header fields: name at 0, virtual size at +8, RVA at +12, raw size at +16 and
        // raw offset at +20. A reader maps RVA 0x3000 to file offset 0x400 through them.
        img.replace(table, 5, ".rsrc");
        Put32(img, table + 8, static_cast<uint32_t>(rsrc.size()));
        Put32(img, table + 12, kRva);
        Put32(img, table + 16, static_cast<uint32_t>(rsrc.size()));
        Put32(img, table + 20, raw);
        img.replace(raw, rsrc.size(), rsrc);
        return img;
    }

    // The bytes are written little-endian. Index operators do no bounds check, so at + 1 (or at +
    // 3) must lie inside s.
    static void Put16(std::string& s, size_t at, uint16_t v) {
        s[at] = static_cast<char>(v);
        s[at + 1] = static_cast<char>(v >> 8);
    }
    static void Put32(std::string& s, size_t at, uint32_t v) {
        Put16(s, at, static_cast<uint16_t>(v));
        Put16(s, at + 2, static_cast<uint16_t>(v >> 16));
    }

private:
    static constexpr uint32_t kRva = 0x3000;

    // Type, name and language directories, one entry each, then the data.
    std::string Resources(uint32_t ms, uint32_t ls) const {
        // Three 0x18-byte directories (a 16-byte header and one 8-byte entry each) sit at 0, 0x18
        // and 0x30, and the data entry at 0x48. In each header the id count is at +0x0E. In each
        // entry the id is at +0x10 and the offset at +0x14, where the high bit marks a
        // subdirectory.
        std::string r(0x58, '\0');
        Put16(r, 0x0E, 1);
        Put32(r, 0x10, ResourceType);
        Put32(r, 0x14, 0x80000000 | 0x18);
        Put16(r, 0x18 + 0x0E, 1);
        Put32(r, 0x18 + 0x10, 1);
        Put32(r, 0x18 + 0x14, 0x80000000 | 0x30);
        Put16(r, 0x30 + 0x0E, 1);
        Put32(r, 0x30 + 0x10, 0x409);
        // Without the high bit, this offset points at the data entry and ends the tree.
        Put32(r, 0x30 + 0x14, 0x48);
        // The block has a 6-byte header, then the key widened to UTF-16 by one zero after each
        // byte (ASCII only), with its terminator, padded to 4 bytes. "VS_VERSION_INFO" gives 6 +
        // 32 = 38, padded to 40, and 92 with the fixed part.
        std::string v(6, '\0');
        for (const char* k = Key;; ++k) {
            v += *k;
            v += '\0';
            if (!*k) break;
        }
        while (v.size() % 4) v += '\0';
        std::string fixed(52, '\0');
        Put32(fixed, 0, FixedSignature);
        // The structure version goes at 4, and the file version's two words at 8 and 12.
        Put32(fixed, 4, 0x10000);
        Put32(fixed, 8, ms);
        Put32(fixed, 12, ls);
        Put32(fixed, 16, ms);  // product version
        Put32(fixed, 20, ls);
        v += fixed;
        // The header is filled in last, once the block's length is known, and the value length is
        // 52.
        Put16(v, 0, static_cast<uint16_t>(v.size()));
        Put16(v, 2, 52);
        // The data entry holds the block's RVA, which comes right after the 0x58-byte tree, and
        // its size.
        Put32(r, 0x48, kRva + 0x58);
        Put32(r, 0x4C, static_cast<uint32_t>(v.size()));
        return r + v;
    }
};

}  // namespace testfiles
