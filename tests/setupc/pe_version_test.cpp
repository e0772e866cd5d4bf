/*
 * Tests ReadPeFileVersion on images from PeImage. Good PE32 and PE32+ images give back both
 * version words. Images spoiled in one field, or cut short, are refused and leave the outputs as
 * they were. When SETUPC_VERSION_PROBE names a built program, its version is read as well.
 */
#include "pe_version.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "pe_image.h"

using namespace setupc;
using testfiles::PeImage;

TEST(PeVersion, ReadsTheFixedFileVersion) {
    // Both optional header layouts, whose field offsets differ.
    for (uint16_t magic : {0x10B, 0x20B}) {
        PeImage pe;
        pe.Magic = magic;
        uint32_t ms = 0, ls = 0;
        ASSERT_TRUE(ReadPeFileVersion(pe.Build(0x00010001, 0x00020003), ms, ls)) << magic;
        EXPECT_EQ(ms, 0x00010001u);
        EXPECT_EQ(ls, 0x00020003u);
    }
}

TEST(PeVersion, RefusesWhatIsNoVersionResource) {
    // Starting at 7 lets the end of the test show that refused reads never wrote ms.
    uint32_t ms = 7, ls = 7;
    EXPECT_FALSE(ReadPeFileVersion("", ms, ls));
    EXPECT_FALSE(ReadPeFileVersion("plain text, not a program", ms, ls));

    PeImage noVersion;
    // Type 14 is a group icon, so no version type entry is found.
    noVersion.ResourceType = 14;  // an icon group only
    EXPECT_FALSE(ReadPeFileVersion(noVersion.Build(1, 2), ms, ls));
    PeImage badSignature;
    badSignature.FixedSignature = 0xFEEF04BC;
    EXPECT_FALSE(ReadPeFileVersion(badSignature.Build(1, 2), ms, ls));
    PeImage noDirectory;
    // Two directories end before the resource entry at index 2.
    noDirectory.DataDirectories = 2;
    EXPECT_FALSE(ReadPeFileVersion(noDirectory.Build(1, 2), ms, ls));
    PeImage otherKey;
    otherKey.Key = "VS_VERSION_INFX";
    EXPECT_FALSE(ReadPeFileVersion(otherKey.Build(1, 2), ms, ls));

    // Every cut of a good image fails cleanly, never reads past the end.
    std::string good = PeImage().Build(1, 2);
    // Every fifth prefix length from 0 is tried, always short of the whole image.
    for (size_t n = 0; n < good.size(); n += 5)
        EXPECT_FALSE(ReadPeFileVersion(good.substr(0, n), ms, ls)) << n;
    EXPECT_EQ(ms, 7u);
}

#ifdef SETUPC_VERSION_PROBE
TEST(PeVersion, ReadsAProgramOfTheCrossLinker) {
    std::ifstream in(SETUPC_VERSION_PROBE, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), {});
    uint32_t ms = 0, ls = 0;
    ASSERT_TRUE(ReadPeFileVersion(image, ms, ls));
    EXPECT_EQ(ms, 0x00020005u);
    // The low word packs 300 in its high half and 4001 in its low half.
    EXPECT_EQ(ls, (300u << 16) | 4001u);
}
#endif
