#pragma once
// Builds setup data models and files for the tests.

#include <string>

#include "RecordLayout.h"
#include "SetupData.h"
#include "SetupLoader.h"

// A model with every record type, every option bit, empty and long strings.
TSetupData FullModel();

// A model that loads on every system the tests use: header range 95 4.0 and NT 3.51 on.
TSetupData MinimalModel();

// The bytes of one record's payload, for comparing records field by field.
template <class R>
std::string Encoded(const R& Record) {
  TRecordEncoder Encoder;
  RecordLayout<R>::Visit(Record, Encoder);
  return Encoder.Payload();
}

// Both models hold the same header, texts, records and derived values.
void ExpectSameModel(const TSetupData& Expected, const TSetupData& Actual);

constexpr TSystemVersion Win95{false, 0x0400, true};
constexpr TSystemVersion Win31{false, 0x030A, false};
constexpr TSystemVersion NT351{true, 0x0333, false};
constexpr TSystemVersion NT40{true, 0x0400, true};

// A version range for both platforms: low half for the 95 family, high half for NT.
constexpr uint32_t Range(uint16_t Win, uint16_t NT) { return uint32_t(NT) << 16 | Win; }

// A block with the given header fields (HeaderChecksum computed) and body.
std::string FramedBlock(uint32_t StoredSize, uint32_t UnpackedSize, uint32_t DataChecksum,
                        const std::string& Body);

// zlib's own stream of Data, and the Adler-32 of Data.
std::string ZlibStream(const std::string& Data);
uint32_t AdlerOf(const std::string& Data);

// Bytes that do not compress.
std::string NoiseBytes(size_t Size, uint32_t Seed = 1);
