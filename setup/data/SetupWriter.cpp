/*
 * Serialises a TSetupData into the bytes of a setup data file: the signature, then a run of
 * blocks, each made of a checksum, a 12-byte size header and a payload that is either compressed
 * or stored. WriteSetupData copies the header and fills its counts and text lengths from the
 * model's lists and texts. It then appends the header record, the non-empty texts, every record
 * list in a fixed order and, when hoOwnPictures is set, the pictures. Record blocks go through
 * WriteRecordBlock, which encodes one record and hands the payload to WriteCompressedBlock. The
 * order of the appends is the layout of the file.
 */
#include "SetupWriter.h"

#include <zlib.h>

#include <stdexcept>

#include "CompressedBlock.h"
#include "SetupLoader.h"

namespace {

// Little-endian, low byte first: 0x11223344 appends the bytes 44 33 22 11.
void AppendLE32(std::string& Out, uint32_t Value) {
  for (int i = 0; i < 4; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

// adler32(0, nullptr, 0) gives zlib's starting value, so the result is the checksum of Data on its
// own, with no running state carried between calls.
uint32_t Adler32Of(const std::string& Data) {
  return uint32_t(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(Data.data()),
                          uInt(Data.size())));
}

// compress2 is given a buffer of compressBound's worst-case size and overwrites Size with the real
// stream length, so the string is cut down to that. Any zlib failure becomes std::runtime_error.
std::string Compress(const std::string& Payload) {
  uLongf Size = compressBound(uLong(Payload.size()));
  std::string Stream(Size, '\0');
  int Result = compress2(reinterpret_cast<Bytef*>(&Stream[0]), &Size,
                         reinterpret_cast<const Bytef*>(Payload.data()), uLong(Payload.size()),
                         Z_BEST_COMPRESSION);
  if (Result != Z_OK) throw std::runtime_error("zlib compress failed");
  Stream.resize(Size);
  return Stream;
}

// Appends one record block per element, in list order; an empty list appends nothing.
template <class R>
void WriteList(std::string& Out, const std::vector<R>& List, TBlockMode Mode) {
  for (const R& Record : List) WriteRecordBlock(Out, Record, Mode);
}

// Narrows a list size to the header's signed 32-bit count and throws for sizes above INT32_MAX
// rather than wrapping.
int32_t CountOf(size_t Size) {
  if (Size > INT32_MAX) throw std::invalid_argument("too many setup entries");
  return int32_t(Size);
}

}  // namespace

// StoredUncompressed doubles as the marker written in place of a stream length, so payloads of
// that size or more are refused. The leading checksum covers the three size words, which lets the
// sizes be checked before the payload is read.
void WriteCompressedBlock(std::string& Out, const std::string& Payload, TBlockMode Mode) {
  if (Payload.size() >= StoredUncompressed) throw std::invalid_argument("block too large");
  std::string Stream;
  bool Stored = Mode == TBlockMode::Stored;
  if (!Stored) {
    Stream = Compress(Payload);
    // Smallest stores the payload when compression does not shrink it: a 10-byte payload that
    // gives an 18-byte stream is stored as its 10 bytes. A tie is stored as well.
    Stored = Mode == TBlockMode::Smallest && Stream.size() >= Payload.size();
  }
  std::string Sizes;
  // The three words are the stored marker or the stream length, the payload length, and the
  // payload's Adler-32. The Adler-32 of these 12 bytes goes in front of them.
  AppendLE32(Sizes, Stored ? StoredUncompressed : uint32_t(Stream.size()));
  AppendLE32(Sizes, uint32_t(Payload.size()));
  AppendLE32(Sizes, Adler32Of(Payload));
  AppendLE32(Out, Adler32Of(Sizes));
  Out += Sizes;
  Out += Stored ? Payload : Stream;
}

namespace {

// Their two lengths, then each picture that is given.
void WritePictures(std::string& Out, const TSetupData& Data, TBlockMode Mode) {
  std::string Lengths;
  AppendLE32(Lengths, uint32_t(Data.WizardImage.size()));
  AppendLE32(Lengths, uint32_t(Data.DiskImage.size()));
  WriteCompressedBlock(Out, Lengths, Mode);
  // An empty picture writes no block; only its zero length in the first block records it.
  for (const std::string* Picture : {&Data.WizardImage, &Data.DiskImage})
    if (!Picture->empty()) WriteCompressedBlock(Out, *Picture, Mode);
}

}  // namespace

// Works on a copy of the header, so Data is left untouched. Any counts and text lengths already in
// Data.Header are replaced by the real sizes.
std::string WriteSetupData(const TSetupData& Data, TBlockMode Mode) {
  if (Data.FileItems.size() != Data.FileLocations.size())
    throw std::invalid_argument("every FileItem needs its FileLocation");
  InstallHeader Header = Data.Header;
  Header.DirItemCount = CountOf(Data.DirItems.size());
  Header.FileItemCount = CountOf(Data.FileItems.size());
  Header.IconItemCount = CountOf(Data.IconItems.size());
  Header.IniItemCount = CountOf(Data.IniItems.size());
  Header.RegistryItemCount = CountOf(Data.RegistryItems.size());
  Header.InstallDeleteItemCount = CountOf(Data.InstallDeleteItems.size());
  Header.UninstallDeleteItemCount = CountOf(Data.UninstallDeleteItems.size());
  Header.RunItemCount = CountOf(Data.RunItems.size());
  Header.UninstallRunItemCount = CountOf(Data.UninstallRunItems.size());
  Header.LicenseTextLength = uint32_t(Data.LicenseText.size());
  Header.InfoBeforeTextLength = uint32_t(Data.InfoBeforeText.size());
  Header.InfoAfterTextLength = uint32_t(Data.InfoAfterText.size());

  // sizeof covers the whole array, so all 8 signature bytes are written, including any zero byte.
  std::string Out(SetupDataSignature, sizeof SetupDataSignature);
  WriteRecordBlock(Out, Header, Mode);
  // An empty text writes no block; its zero length in the header stands for it.
  for (const std::string* Text : {&Data.LicenseText, &Data.InfoBeforeText, &Data.InfoAfterText})
    if (!Text->empty()) WriteCompressedBlock(Out, *Text, Mode);
  WriteList(Out, Data.DirItems, Mode);
  WriteList(Out, Data.FileItems, Mode);
  // FileLocations is written as its own run after FileItems. The size check above keeps the two
  // runs equally long.
  WriteList(Out, Data.FileLocations, Mode);
  WriteList(Out, Data.IconItems, Mode);
  WriteList(Out, Data.IniItems, Mode);
  WriteList(Out, Data.RegistryItems, Mode);
  WriteList(Out, Data.InstallDeleteItems, Mode);
  WriteList(Out, Data.UninstallDeleteItems, Mode);
  WriteList(Out, Data.RunItems, Mode);
  WriteList(Out, Data.UninstallRunItems, Mode);
  // Options is not overwritten in the copy, so this tests the flag as it stands in Data.Header.
  if (Header.Options & hoOwnPictures) WritePictures(Out, Data, Mode);
  return Out;
}
