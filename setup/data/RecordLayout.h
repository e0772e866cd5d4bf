/*
 * Maps each record type to the order of its payload fields through one Visit template, which takes
 * either a TRecordDecoder or a TRecordEncoder so that reading and writing share one layout. The
 * order of the calls in Visit is the byte order in the file, so reordering, adding or removing a
 * call changes the format for both sides. FixedSize equals the summed byte sizes of the fields
 * passed to Fixed. The loader uses it as the exact block size of a FileLocation, whose payload has
 * no strings.
 */
#pragma once
// The payload layout of each record type, written once for the reader and
// the writer: its strings in order, each a u32 length and its bytes, then its
// fixed part, packed little-endian.

#include <cstddef>
#include <cstdint>
#include <string>

#include "SetupData.h"

template <class R>
struct RecordLayout;

template <>
struct RecordLayout<InstallHeader> {
  // Nine counts and three text lengths of 4 bytes each make 48, the two version words bring it to
  // 56, the colour to 60, and the 2-byte Options to 62.
  static constexpr size_t FixedSize = 62;
  template <class R, class V>
  static void Visit(R& H, V& Field) {
    Field.String(H.AppTitle);
    Field.String(H.AppTitleWithVersion);
    Field.String(H.FooterText);
    Field.String(H.DefaultAppDir);
    Field.String(H.DefaultGroup);
    Field.String(H.UninstallIconTitle);
    Field.Fixed(H.DirItemCount);
    Field.Fixed(H.FileItemCount);
    Field.Fixed(H.IconItemCount);
    Field.Fixed(H.IniItemCount);
    Field.Fixed(H.RegistryItemCount);
    Field.Fixed(H.InstallDeleteItemCount);
    Field.Fixed(H.UninstallDeleteItemCount);
    Field.Fixed(H.RunItemCount);
    Field.Fixed(H.UninstallRunItemCount);
    Field.Fixed(H.LicenseTextLength);
    Field.Fixed(H.InfoBeforeTextLength);
    Field.Fixed(H.InfoAfterTextLength);
    Field.Fixed(H.FromVersion);
    Field.Fixed(H.BelowVersion);
    Field.Fixed(H.BackgroundColor);
    Field.Fixed(H.Options);
  }
};

template <>
struct RecordLayout<DirItem> {
  static constexpr size_t FixedSize = 9;
  template <class R, class V>
  static void Visit(R& D, V& Field) {
    Field.String(D.DirPath);
    Field.Fixed(D.FromVersion);
    Field.Fixed(D.BelowVersion);
    Field.Fixed(D.Options);
  }
};

template <>
struct RecordLayout<FileItem> {
  // TimeStamp takes 8 bytes written low byte first, so its low half precedes its high half.
  static constexpr size_t FixedSize = 43;
  template <class R, class V>
  static void Visit(R& F, V& Field) {
    Field.String(F.TargetPath);
    Field.String(F.FontValueName);
    Field.Fixed(F.FromVersion);
    Field.Fixed(F.BelowVersion);
    Field.Fixed(F.TimeStamp);
    Field.Fixed(F.VersionMS);
    Field.Fixed(F.VersionLS);
    Field.Fixed(F.UnpackedSize);
    Field.Fixed(F.StoredSize);
    Field.Fixed(F.Adler32);
    Field.Fixed(F.Attributes);
    Field.Fixed(F.OverwriteMode);
    Field.Fixed(F.Options);
  }
};

template <>
struct RecordLayout<FileLocation> {
  // A FileLocation has only fixed fields, so its whole payload is these 12 bytes.
  static constexpr size_t FixedSize = 12;
  template <class R, class V>
  static void Visit(R& L, V& Field) {
    Field.Fixed(L.FirstSlice);
    Field.Fixed(L.LastSlice);
    Field.Fixed(L.SliceOffset);
  }
};

template <>
struct RecordLayout<IconItem> {
  static constexpr size_t FixedSize = 13;
  template <class R, class V>
  static void Visit(R& I, V& Field) {
    Field.String(I.LinkPath);
    Field.String(I.TargetFile);
    Field.String(I.Arguments);
    Field.String(I.StartDir);
    Field.String(I.IconFile);
    Field.Fixed(I.FromVersion);
    Field.Fixed(I.BelowVersion);
    Field.Fixed(I.IconNumber);
    Field.Fixed(I.Options);
  }
};

template <>
struct RecordLayout<IniItem> {
  static constexpr size_t FixedSize = 9;
  template <class R, class V>
  static void Visit(R& I, V& Field) {
    Field.String(I.IniFile);
    Field.String(I.Section);
    Field.String(I.Key);
    Field.String(I.Value);
    Field.Fixed(I.FromVersion);
    Field.Fixed(I.BelowVersion);
    Field.Fixed(I.Options);
  }
};

template <>
struct RecordLayout<RegistryItem> {
  static constexpr size_t FixedSize = 14;
  template <class R, class V>
  static void Visit(R& G, V& Field) {
    Field.String(G.KeyPath);
    Field.String(G.ValueName);
    Field.String(G.Data);
    Field.Fixed(G.FromVersion);
    Field.Fixed(G.BelowVersion);
    Field.Fixed(G.Root);
    Field.Fixed(G.DataType);
    Field.Fixed(G.Options);
  }
};

template <>
struct RecordLayout<DeleteItem> {
  static constexpr size_t FixedSize = 9;
  template <class R, class V>
  static void Visit(R& D, V& Field) {
    Field.String(D.Pattern);
    Field.Fixed(D.FromVersion);
    Field.Fixed(D.BelowVersion);
    Field.Fixed(D.DeleteKind);
  }
};
// The delete and run entry kinds share their base's layout; Visit reaches the base fields through
// the derived type.
template <>
struct RecordLayout<InstallDeleteItem> : RecordLayout<DeleteItem> {};
template <>
struct RecordLayout<UninstallDeleteItem> : RecordLayout<DeleteItem> {};

template <>
struct RecordLayout<RunEntry> {
  static constexpr size_t FixedSize = 9;
  template <class R, class V>
  static void Visit(R& E, V& Field) {
    Field.String(E.Program);
    Field.String(E.Arguments);
    Field.String(E.StartDir);
    Field.Fixed(E.FromVersion);
    Field.Fixed(E.BelowVersion);
    Field.Fixed(E.Options);
  }
};
template <>
struct RecordLayout<RunItem> : RecordLayout<RunEntry> {};
template <>
struct RecordLayout<UninstallRunItem> : RecordLayout<RunEntry> {};

// Splits a record payload. Raises EZlibDataError when a field runs past the
// end; AtEnd() tells whether the fixed part filled the payload exactly.
class TRecordDecoder {
 public:
  // Keeps a pointer into Payload, which must outlive the decoder and stay unchanged while the
  // decoder is used.
  explicit TRecordDecoder(const std::string& Payload)
      : FData(reinterpret_cast<const unsigned char*>(Payload.data())), FLeft(Payload.size()) {}
  void String(std::string& S);
  template <class T>
  void Fixed(T& Value) {
    // Assembles sizeof(T) bytes low byte first, for fields of up to 8 bytes. The bytes FF FF FF FF
    // for an int32_t field give V = 0xFFFFFFFF, which the conversion to T turns into -1 on
    // two's-complement targets.
    uint64_t V = 0;
    const unsigned char* P = Take(sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) V |= uint64_t(P[i]) << (8 * i);
    Value = static_cast<T>(V);
  }
  // ReadRecordBlock raises EZlibDataError when bytes remain after the last field.
  bool AtEnd() const { return FLeft == 0; }

 private:
  const unsigned char* Take(size_t Count);
  const unsigned char* FData;
  size_t FLeft;
};

// Builds a record payload.
class TRecordEncoder {
 public:
  void String(const std::string& S);
  template <class T>
  void Fixed(T Value) {
    // Widening first and then keeping only the low sizeof(T) bytes writes an int32_t -1 as FF FF
    // FF FF, which the decoder's Fixed reads back as -1.
    uint64_t V = static_cast<uint64_t>(Value);
    for (size_t i = 0; i < sizeof(T); ++i) FPayload.push_back(char((V >> (8 * i)) & 0xFF));
  }
  // The returned reference is valid only while the encoder lives.
  const std::string& Payload() const { return FPayload; }

 private:
  std::string FPayload;
};
