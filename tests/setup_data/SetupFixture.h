#pragma once
// Builds setup data models and files for the tests.

#include <string>

#include "RecordLayout.h"
#include "SetupModels.h"

// The bytes of one record's payload, for comparing records field by field.
template <class R>
std::string Encoded(const R& Record) {
  TRecordEncoder Encoder;
  RecordLayout<R>::Visit(Record, Encoder);
  return Encoder.Payload();
}

// Both models hold the same header, texts, records and derived values.
void ExpectSameModel(const TSetupData& Expected, const TSetupData& Actual);

// A block with the given header fields (HeaderChecksum computed) and body.
std::string FramedBlock(uint32_t StoredSize, uint32_t UnpackedSize, uint32_t DataChecksum,
                        const std::string& Body);

// zlib's own stream of Data, and the Adler-32 of Data.
std::string ZlibStream(const std::string& Data);
uint32_t AdlerOf(const std::string& Data);

// Bytes that do not compress.
std::string NoiseBytes(size_t Size, uint32_t Seed = 1);
