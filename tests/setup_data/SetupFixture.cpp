/*
 * Helpers that compare loaded models and build raw block bytes for the loader tests.
 * ExpectSameModel checks every part of two models, comparing records by their encoded payloads, so
 * any field difference shows up as a byte difference with the list name and index. FramedBlock
 * lets a test set every block header field by hand while the header checksum is still computed.
 * ZlibStream and AdlerOf wrap zlib. NoiseBytes makes repeatable bytes that do not compress.
 */
#include "SetupFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

template <class R>
void ExpectSameList(const std::vector<R>& Expected, const std::vector<R>& Actual, const char* Name) {
  // A size mismatch returns from this helper only, so ExpectSameModel still compares the remaining
  // lists.
  ASSERT_EQ(Expected.size(), Actual.size()) << Name;
  for (size_t i = 0; i < Expected.size(); ++i) EXPECT_EQ(Encoded(Expected[i]), Encoded(Actual[i])) << Name << " " << i;
}

}  // namespace

void ExpectSameModel(const TSetupData& Expected, const TSetupData& Actual) {
  EXPECT_EQ(Encoded(Expected.Header), Encoded(Actual.Header));
  EXPECT_EQ(Expected.LicenseText, Actual.LicenseText);
  EXPECT_EQ(Expected.InfoBeforeText, Actual.InfoBeforeText);
  EXPECT_EQ(Expected.InfoAfterText, Actual.InfoAfterText);
  EXPECT_EQ(Expected.WizardImage, Actual.WizardImage);
  EXPECT_EQ(Expected.DiskImage, Actual.DiskImage);
  ExpectSameList(Expected.DirItems, Actual.DirItems, "DirItems");
  ExpectSameList(Expected.FileItems, Actual.FileItems, "FileItems");
  ExpectSameList(Expected.FileLocations, Actual.FileLocations, "FileLocations");
  ExpectSameList(Expected.IconItems, Actual.IconItems, "IconItems");
  ExpectSameList(Expected.IniItems, Actual.IniItems, "IniItems");
  ExpectSameList(Expected.RegistryItems, Actual.RegistryItems, "RegistryItems");
  ExpectSameList(Expected.InstallDeleteItems, Actual.InstallDeleteItems, "InstallDeleteItems");
  ExpectSameList(Expected.UninstallDeleteItems, Actual.UninstallDeleteItems, "UninstallDeleteItems");
  ExpectSameList(Expected.RunItems, Actual.RunItems, "RunItems");
  ExpectSameList(Expected.UninstallRunItems, Actual.UninstallRunItems, "UninstallRunItems");
  EXPECT_EQ(Expected.TotalUnpackedSize, Actual.TotalUnpackedSize);
  EXPECT_EQ(Expected.NeedsGroup, Actual.NeedsGroup);
  EXPECT_EQ(Expected.NeedsRestart, Actual.NeedsRestart);
}

// The layout is the Adler-32 of the three size fields, then the three fields, then the body. The
// checksum covers only those 12 bytes, so a test can give wrong sizes or a wrong data checksum and
// still pass the header check.
std::string FramedBlock(uint32_t StoredSize, uint32_t UnpackedSize, uint32_t DataChecksum,
                        const std::string& Body) {
  TRecordEncoder Sizes;
  Sizes.Fixed(StoredSize);
  Sizes.Fixed(UnpackedSize);
  Sizes.Fixed(DataChecksum);
  TRecordEncoder Block;
  Block.Fixed(AdlerOf(Sizes.Payload()));
  return Block.Payload() + Sizes.Payload() + Body;
}

std::string ZlibStream(const std::string& Data) {
  // compressBound gives the largest possible output, and the string is shrunk to the size compress
  // reports.
  uLongf Size = compressBound(uLong(Data.size()));
  std::string Stream(Size, '\0');
  EXPECT_EQ(Z_OK, compress(reinterpret_cast<Bytef*>(&Stream[0]), &Size,
                           reinterpret_cast<const Bytef*>(Data.data()), uLong(Data.size())));
  Stream.resize(Size);
  return Stream;
}

uint32_t AdlerOf(const std::string& Data) {
  // The seed 1 is Adler-32's standard starting value, so this equals zlib's checksum of Data.
  return uint32_t(adler32(1, reinterpret_cast<const Bytef*>(Data.data()), uInt(Data.size())));
}

std::string NoiseBytes(size_t Size, uint32_t Seed) {
  std::string S(Size, '\0');
  for (char& C : S) {
    // Each step updates the state linearly, and bits 16 to 23 become the byte. The same seed
    // always gives the same bytes.
    Seed = Seed * 214013 + 2531011;
    C = char(Seed >> 16);
  }
  return S;
}
