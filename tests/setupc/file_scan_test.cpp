/*
 * Tests ScanFile, which reads a file into its size, its Adler-32 checksum, a timestamp in 100-ns
 * ticks since 1601, a zlib-compressed copy in Stored and, for a program image, its fixed file
 * version. It also tests StoredSizeField and MakeFileTime. The helpers fix the modification time
 * and the TZ zone so the expected timestamp is known, and Inflate decompresses Stored so the
 * stored bytes can be checked.
 */
#include "file_scan.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <sys/utime.h>
#else
#include <utime.h>
#endif

#include "pe_image.h"
#include "test_files.h"

using namespace setupc;
using namespace testfiles;

namespace {

// These are the 100-ns ticks from 1601-01-01 to 1970-01-01: 11644473600 seconds times 10^7.
constexpr uint64_t kUnixEpochTicks = 116444736000000000ull;

// The zone is changed for the whole process, and tzset makes the C library read TZ again.
void SetClockZone(const char* tz) {
#ifdef _WIN32
    _putenv_s("TZ", tz);
    _tzset();
#else
    setenv("TZ", tz, 1);
    tzset();
#endif
}

void SetModified(const std::string& path, time_t t) {
#ifdef _WIN32
    struct _utimbuf times = {t, t};
    ASSERT_EQ(_utime(path.c_str(), &times), 0);
#else
    struct utimbuf times = {t, t};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
#endif
}

// The buffer is sized to the expected length, and uncompress reports the real length in n, which
// out is cut to.
std::string Inflate(const std::string& stored, size_t size) {
    std::string out(size, '\0');
    uLongf n = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(&out[0]), &n,
                         reinterpret_cast<const Bytef*>(stored.data()), stored.size()),
              Z_OK);
    out.resize(n);
    return out;
}

}  // namespace

TEST(FileScan, SizeChecksumTimeAndData) {
    std::string dir = FreshDir("scan");
    std::string path = dir + "/w.txt";
    Write(path, "Wikipedia");
    SetModified(path, 1000000000);  // 2001-09-09 01:46:40 UTC
    // In POSIX TZ syntax the sign is inverted, so "XYZ-2" means local time is UTC plus two hours.
    SetClockZone("XYZ-2");          // two hours east of UTC, no summer time

    ScannedFile s = ScanFile(path, 9);
    EXPECT_EQ(s.UnpackedSize, 9u);
    EXPECT_EQ(s.Adler32, 0x11E60398u);
    // The stamp follows local time: (10^9 + 7200) seconds times 10^7, plus the 1601-to-1970 ticks.
    // MakeFileTime at 03:46:40 gives the same number.
    EXPECT_EQ(s.TimeStamp, (1000000000ull + 7200) * 10000000 + kUnixEpochTicks);
    uint64_t ticks;
    ASSERT_TRUE(MakeFileTime(2001, 9, 9, 3, 46, 40, ticks));
    EXPECT_EQ(s.TimeStamp, ticks);
    EXPECT_FALSE(s.HasVersion);
    EXPECT_EQ(Inflate(s.Stored, 9), "Wikipedia");
}

TEST(FileScan, EmptyFileAndVersionResource) {
    std::string dir = FreshDir("scan_pe");
    Write(dir + "/empty", "");
    ScannedFile e = ScanFile(dir + "/empty", 9);
    EXPECT_EQ(e.UnpackedSize, 0u);
    // The Adler-32 of no bytes is 1, because its low sum starts at 1 and its high sum at 0.
    EXPECT_EQ(e.Adler32, 1u);
    EXPECT_EQ(Inflate(e.Stored, 0), "");

    Write(dir + "/p.exe", PeImage().Build(0x00040003, 0x00020001));
    ScannedFile p = ScanFile(dir + "/p.exe", 9);
    ASSERT_TRUE(p.HasVersion);
    EXPECT_EQ(p.VersionMS, 0x00040003u);
    EXPECT_EQ(p.VersionLS, 0x00020001u);
}

TEST(FileScan, MissingFileThrows) {
    EXPECT_THROW(ScanFile(FreshDir("scan_missing") + "/nothing", 9), std::runtime_error);
}

// Sizes are 32-bit in the setup data: a compressed stream of 4 GiB or more
// is refused instead of wrapping to a small size.
TEST(FileScan, CompressedSizeOf4GiBIsRefused) {
    // 0xFFFFFFFF is the largest size that fits and passes unchanged. One byte more throws a
    // message that names the size in bytes.
    EXPECT_EQ(0xFFFFFFFFu, StoredSizeField(0xFFFFFFFFull));
    try {
        StoredSizeField(0x100000000ull);
        ADD_FAILURE() << "4 GiB accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("4294967296 bytes"), std::string::npos) << e.what();
    }
}

TEST(FileScan, CalendarTimes) {
    uint64_t t;
    // Dates before 1601 are refused. 1900-02-29 is refused because 1900 is not a leap year
    // (divisible by 100, not by 400), while 2000-02-29 is accepted. April 31, month 13 and hour 24
    // are also refused.
    ASSERT_TRUE(MakeFileTime(1601, 1, 1, 0, 0, 0, t));
    EXPECT_EQ(t, 0u);
    ASSERT_TRUE(MakeFileTime(1970, 1, 1, 0, 0, 0, t));
    EXPECT_EQ(t, kUnixEpochTicks);
    ASSERT_TRUE(MakeFileTime(2000, 2, 29, 23, 59, 59, t));
    EXPECT_FALSE(MakeFileTime(1900, 2, 29, 0, 0, 0, t));
    EXPECT_FALSE(MakeFileTime(2001, 4, 31, 0, 0, 0, t));
    EXPECT_FALSE(MakeFileTime(1600, 12, 31, 0, 0, 0, t));
    EXPECT_FALSE(MakeFileTime(2001, 13, 1, 0, 0, 0, t));
    EXPECT_FALSE(MakeFileTime(2001, 1, 1, 24, 0, 0, t));
}
