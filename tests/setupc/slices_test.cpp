/*
 * Tests SliceWriter, which spreads file data records over files SETUP.1, SETUP.2 and so on of at
 * most a given size, and AppendRecord, which packs records into one region. Each slice opens with
 * a 12-byte header: "idska32" 0x1A and the slice's size as a little-endian 32-bit number. Each
 * record opens with the 4-byte marker "zlb" 0x1A. A DataLocation gives the first and last slice
 * and the marker's offset, and the helpers read records back through GatherRecord.
 */
#include "slices.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_files.h"

using namespace setupc;
using namespace testfiles;

namespace {

// The bytes are predictable, so a wrong slice boundary changes the compared data.
std::string Bytes(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
    return s;
}

std::string SlicePath(const std::string& dir, uint32_t n) {
    return dir + "/SETUP." + std::to_string(n);
}

std::string ReadRecord(const std::string& dir, const DataLocation& loc, size_t size) {
    uint32_t last = 0;
    std::string out = GatherRecord(dir, loc.FirstSlice, loc.SliceOffset, size, last);
    EXPECT_EQ(last, loc.LastSlice);
    return out;
}

// Each slice needs the signature, a size field equal to its real size and the expected size, and
// no slice may follow the last one.
void ExpectHeaders(const std::string& dir, uint32_t count, const std::vector<size_t>& sizes) {
    for (uint32_t n = 1; n <= count; ++n) {
        std::string s = Read(SlicePath(dir, n));
        EXPECT_EQ(s.substr(0, 8), std::string("idska32\x1A")) << n;
        EXPECT_EQ(U32(s, 8), s.size()) << n;
        EXPECT_EQ(s.size(), sizes[n - 1]) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(SlicePath(dir, count + 1)));
}

struct Placed {
    size_t Size;
    uint32_t First, Last, Offset;
};

}  // namespace

TEST(Slices, RecordsSpanTwoAndThreeSlices) {
    std::string dir = FreshDir("slices_span");
    // 64-byte slices leave 52 bytes after the header. The second record's marker sits at 46 and
    // takes 14 data bytes to 64, with 36 more on slice 2. The third takes 12 + 52 + 36. The fourth
    // ends at 64, so the fifth needs 4 + 1 bytes from 12 and makes slice 5 17 bytes long.
    const Placed expected[] = {
        {30, 1, 1, 12},   // marker 12..16, data up to 46
        {50, 1, 2, 46},   // 14 bytes here, 36 after the next header
        {100, 2, 4, 48},  // 12 + 52 + 36 bytes over three slices
        {12, 4, 4, 48},   // ends exactly at the end of slice 4
        {1, 5, 5, 12},    // so the next record opens slice 5
    };
    std::vector<std::string> data;
    std::vector<DataLocation> locs;
    {
        // The braces end the writer's life before the files are read back.
        SliceWriter w(dir, 64);
        for (const Placed& p : expected) {
            data.push_back(Bytes(p.Size, static_cast<char>(p.Size)));
            locs.push_back(w.Add(data.back()));
        }
        EXPECT_EQ(w.Finish(), 5u);
    }
    for (size_t i = 0; i < data.size(); ++i) {
        EXPECT_EQ(locs[i].FirstSlice, expected[i].First) << i;
        EXPECT_EQ(locs[i].LastSlice, expected[i].Last) << i;
        EXPECT_EQ(locs[i].SliceOffset, expected[i].Offset) << i;
        EXPECT_EQ(ReadRecord(dir, locs[i], data[i].size()), data[i]) << i;
    }
    ExpectHeaders(dir, 5, {64, 64, 64, 64, 17});
}

TEST(Slices, MarkerNeverSplits) {
    // 4 bytes left: a marker would fit, but no data, so the record moves on.
    std::string dir = FreshDir("slices_marker4");
    {
        SliceWriter w(dir, 64);
        // 16 + 44 ends at 60, and a marker with no data is not left there, so slice 1 stays at 60
        // bytes rather than being padded.
        EXPECT_EQ(w.Add(Bytes(44, 1)).SliceOffset, 12u);  // ends at 60
        DataLocation b = w.Add(Bytes(3, 2));
        EXPECT_EQ(b.FirstSlice, 2u);
        EXPECT_EQ(b.SliceOffset, 12u);
        w.Finish();
    }
    ExpectHeaders(dir, 2, {60, 19});

    // 5 bytes left: marker and one byte stay, the rest goes on.
    dir = FreshDir("slices_marker5");
    SliceWriter w(dir, 64);
    // 16 + 43 ends at 59, and 5 bytes hold the marker and one byte. The other 2 bytes make slice 2
    // 12 + 2 = 14 bytes long.
    w.Add(Bytes(43, 1));  // ends at 59
    DataLocation b = w.Add(Bytes(3, 2));
    EXPECT_EQ(b.FirstSlice, 1u);
    EXPECT_EQ(b.LastSlice, 2u);
    EXPECT_EQ(b.SliceOffset, 59u);
    w.Finish();
    ExpectHeaders(dir, 2, {64, 14});
    EXPECT_EQ(ReadRecord(dir, b, 3), Bytes(3, 2));
}

TEST(Slices, NoFilesNoSlices) {
    std::string dir = FreshDir("slices_none");
    // Finish with nothing added writes no slice and returns 0.
    SliceWriter w(dir, kFloppySliceSize);
    EXPECT_EQ(w.Finish(), 0u);
    EXPECT_FALSE(std::filesystem::exists(SlicePath(dir, 1)));
}

TEST(Slices, SingleFileRegionIsBackToBack) {
    std::string region = "";
    // Region records have no slice headers: "abc" takes marker plus 3 bytes, so the next marker is
    // at 7.
    DataLocation a = AppendRecord(region, "abc");
    DataLocation b = AppendRecord(region, "de");
    EXPECT_EQ(a.SliceOffset, 0u);
    EXPECT_EQ(b.SliceOffset, 7u);
    EXPECT_EQ(b.FirstSlice, b.LastSlice);
    EXPECT_EQ(region, std::string("zlb\x1A" "abczlb\x1A" "de"));
}
