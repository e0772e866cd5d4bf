#pragma once
// Loading the setup data file into the model, with the refusal of systems
// outside the setup's Windows version range.

#include <cstdint>
#include <string>

#include "ByteSource.h"
#include "SetupData.h"
#include "SetupErrors.h"

// The setup data cannot be used here (damaged, incompatible, or meant for
// another Windows version). Shown as a fatal error box before any window.
class ESetupDataRefused : public Exception {
 public:
  using Exception::Exception;
};

// The running system, as the start-up determined it.
struct TSystemVersion {
  bool IsNT = false;
  uint16_t WinVersion = 0;  // major * 256 + minor
  bool IsNewShell = false;
};

// Results of CheckVersionRange.
constexpr int vrFits = 0;
constexpr int vrWrongPlatform = 1;
constexpr int vrNeedsNewer = 2;
constexpr int vrNeedsOlder = 3;

int CheckVersionRange(uint32_t FromVersion, uint32_t BelowVersion, const TSystemVersion& System);

// "4.0", "3.51", "3.1", "4.03".
std::string FormatVersion(uint16_t Version);

// The signature at the start of the setup data: "i111-32" and 0x1A.
extern const char SetupDataSignature[8];

// Reads the setup data that starts at DataOffset of Source. A damaged,
// incompatible or unsuitable file raises ESetupDataRefused with the text to
// show; read errors (EInOutError), zlib internal errors (EZlibInternalError)
// and lack of memory (EOutOfMemory) pass through.
TSetupData LoadSetupData(TByteSource& Source, uint64_t DataOffset, const TSystemVersion& System);
