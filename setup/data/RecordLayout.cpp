/*
 * Reads and writes a string field as a u32 length followed by that many bytes.
 */
#include "RecordLayout.h"

#include "InflateStream.h"

// Checks before moving, so a field that overruns the payload consumes nothing and raises.
const unsigned char* TRecordDecoder::Take(size_t Count) {
  if (Count > FLeft) throw EZlibDataError();
  const unsigned char* P = FData;
  FData += Count;
  FLeft -= Count;
  return P;
}

void TRecordDecoder::String(std::string& S) {
  uint32_t Length;
  Fixed(Length);
  const unsigned char* P = Take(Length);
  S.assign(reinterpret_cast<const char*>(P), Length);
}

void TRecordEncoder::String(const std::string& S) {
  Fixed(uint32_t(S.size()));
  FPayload += S;
}
