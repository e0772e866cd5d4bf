// Loading whole setup data files: round trip through the writer, refusals,
// the version filter and the derived values.

#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "SetupWriter.h"

namespace {

TSetupData Load(const std::string& File, const TSystemVersion& System = NT40, uint64_t Offset = 0) {
  TMemorySource Source(File);
  return LoadSetupData(Source, Offset, System);
}

// What the reader gives back for FullModel(): the header as written, with
// the counts and text lengths of the lists, and the derived values.
TSetupData LoadedFullModel() {
  TSetupData Data = FullModel();
  InstallHeader& H = Data.Header;
  H.DirItemCount = 2;
  H.FileItemCount = 2;
  H.IconItemCount = 2;
  H.IniItemCount = 1;
  H.RegistryItemCount = 2;
  H.InstallDeleteItemCount = 1;
  H.UninstallDeleteItemCount = 2;
  H.RunItemCount = 1;
  H.UninstallRunItemCount = 1;
  H.LicenseTextLength = uint32_t(Data.LicenseText.size());
  H.InfoBeforeTextLength = 0;
  H.InfoAfterTextLength = 100000;
  Data.TotalUnpackedSize = 123456;
  Data.NeedsGroup = true;
  Data.NeedsRestart = true;
  return Data;
}

class RoundTrip : public testing::TestWithParam<TBlockMode> {};

TEST_P(RoundTrip, ReaderGivesBackTheWrittenModel) {
  ExpectSameModel(LoadedFullModel(), Load(WriteSetupData(FullModel(), GetParam())));
}

INSTANTIATE_TEST_SUITE_P(BlockModes, RoundTrip,
                         testing::Values(TBlockMode::Compressed, TBlockMode::Stored, TBlockMode::Smallest));

TEST(LoadSetupData, ReadsAtTheDataOffsetInsideABiggerFile) {
  std::string File = "MZ...program bytes..." + WriteSetupData(FullModel()) + "trailing";
  ExpectSameModel(LoadedFullModel(), Load(File, NT40, 21));
}

}  // namespace
