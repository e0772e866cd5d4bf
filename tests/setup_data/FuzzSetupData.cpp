// LoadSetupData over arbitrary bytes. The first byte picks the running
// system; the rest is the data file.

#include <cstdint>
#include <cstdlib>

#include "InflateStream.h"
#include "SetupFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  TMemorySource Source(Data + 1, Size - 1);
  try {
    TSetupData Model = LoadSetupData(Source, 0, FuzzSystems[Data[0] % FuzzSystemCount]);
    uint32_t Total = 0;
    for (const FileItem& Item : Model.FileItems) Total += Item.UnpackedSize;
    if (Model.FileItems.size() != Model.FileLocations.size() || Total != Model.TotalUnpackedSize) std::abort();
  } catch (const EZlibDataError&) {
    std::abort();  // must reach the caller as the damaged-files refusal
  } catch (const Exception&) {
  }
  return 0;
}
