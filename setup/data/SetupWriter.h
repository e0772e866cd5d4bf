#pragma once
// Serialises the setup data model into the bytes of a setup data file: the
// exact inverse of LoadSetupData. Used by the compiler tool and by tests.

#include <cstddef>
#include <string>

#include "RecordLayout.h"
#include "SetupData.h"

enum class TBlockMode {
  Compressed,  // always a zlib stream
  Stored,      // always stored uncompressed
  Smallest,    // compressed unless storing is smaller
};

// Appends one block (BlockHeader and payload) to Out.
void WriteCompressedBlock(std::string& Out, const std::string& Payload, TBlockMode Mode);

// Appends one record block to Out.
template <class R>
void WriteRecordBlock(std::string& Out, const R& Record, TBlockMode Mode) {
  TRecordEncoder Encoder;
  RecordLayout<R>::Visit(Record, Encoder);
  WriteCompressedBlock(Out, Encoder.Payload(), Mode);
}

// The whole file: signature, header, texts and lists. The header's counts
// and text lengths are taken from the model's lists and texts. Raises
// std::invalid_argument when FileItems and FileLocations differ in number.
std::string WriteSetupData(const TSetupData& Data, TBlockMode Mode = TBlockMode::Compressed);
