/*
 * Loads the setup data from its offset in a byte source into a TSetupData. It reads the signature,
 * the header block, a check of the header's Windows version range, the three texts and the ten
 * lists, plus the pictures when the header asks for them. Blocks follow one another with no index,
 * so the reads must keep the writer's order. Entries outside the running system's range are read
 * and then dropped. LoadSetupData turns damaged data and exhausted memory into setup's own
 * exceptions.
 */
#include "SetupLoader.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "BitmapFile.h"
#include "CompressedBlock.h"
#include "LittleEndian.h"

// Compared byte for byte with the first 8 bytes at DataOffset; any difference refuses the data as
// incompatible.
const char SetupDataSignature[8] = {'i', '1', '1', '1', '-', '3', '2', '\x1A'};

namespace {

const char IncompatibleMessage[] =
    "Die Setup-Dateien sind besch\xE4"
    "digt oder mit dieser Version von Setup nicht kompatibel. "
    "Bitte beheben Sie dieses Problem oder besorgen Sie sich eine neue Kopie des Programms.";
const char DamagedMessage[] =
    "Die Setup-Dateien sind besch\xE4"
    "digt. Bitte beheben Sie dieses Problem oder besorgen Sie \r\n"
    "sich eine neue Kopie des Programms.";

// Refusal texts by CheckVersionRange result, then [not NT, NT].
const char* const VersionMessages[4][2] = {
    {nullptr, nullptr},
    {"Dieses Programm kann nur unter Windows NT ausgef\xFC"
     "hrt werden.",
     "Dieses Programm kann unter Windows NT nicht ausgef\xFC"
     "hrt werden."},
    {"Dieses Programm ben\xF6"
     "tigt Windows Version %s oder h\xF6"
     "her.",
     "Dieses Programm ben\xF6"
     "tigt Windows NT Version %s oder h\xF6"
     "her."},
    {"Dieses Programm kann nicht unter Windows Version %s oder h\xF6"
     "her installiert werden.",
     "Dieses Programm kann nicht unter Windows NT Version %s oder h\xF6"
     "her installiert werden."},
};

// Example: FromVersion 0x0400030A gives 0x0400 (4.0) on NT and 0x030A (3.10) otherwise.
uint16_t PlatformHalf(uint32_t Range, bool IsNT) { return uint16_t(IsNT ? Range >> 16 : Range); }

void CheckHeaderVersion(const InstallHeader& Header, const TSystemVersion& System) {
  int Result = CheckVersionRange(Header.FromVersion, Header.BelowVersion, System);
  if (Result == vrFits) return;
  // A system at or above the exclusive upper bound is told BelowVersion, and any other refusal
  // names FromVersion; texts without %s ignore the argument.
  uint32_t Named = Result == vrNeedsOlder ? Header.BelowVersion : Header.FromVersion;
  char Text[160];
  std::snprintf(Text, sizeof Text, VersionMessages[Result][System.IsNT],
                FormatVersion(PlatformHalf(Named, System.IsNT)).c_str());
  throw ESetupDataRefused(Text);
}

void ReadText(TByteSource& Source, uint32_t Length, std::string& Text) {
  // A length of 0 means no block is stored; any other length requires the block to unpack to
  // exactly Length bytes.
  if (Length != 0) ReadCompressedBlock(Source, Text, Length);
}

// Their two lengths, then each picture that is given.
void ReadPictures(TByteSource& Source, TSetupData& Data) {
  std::string Lengths;
  ReadCompressedBlock(Source, Lengths, 8);
  const uint32_t WizardLength = ReadLittleEndian(Lengths.data()),
                 DiskLength = ReadLittleEndian(Lengths.data() + 4);
  // Both lengths are checked before either picture is read, so a damaged length is refused as
  // damaged. A length of 0 leaves that picture empty.
  if (WizardLength > MaxPictureFileSize || DiskLength > MaxPictureFileSize)
    throw ESetupDataRefused(DamagedMessage);
  ReadText(Source, WizardLength, Data.WizardImage);
  ReadText(Source, DiskLength, Data.DiskImage);
}

bool Fits(const TSystemVersion& System, uint32_t FromVersion, uint32_t BelowVersion) {
  return CheckVersionRange(FromVersion, BelowVersion, System) == vrFits;
}

// Room for Count records, but never more than the rest of the file can
// hold: every record is at least a block header.
template <class R>
void ReserveFor(TByteSource& Source, int32_t Count, std::vector<R>& List) {
  // Example: a damaged count of 2^31 - 1 in a 1 MiB file reserves 65536 entries. A zero or
  // negative count reserves nothing, and the read loops do not run.
  if (Count > 0)
    List.reserve(size_t(std::min<uint64_t>(uint64_t(Count), Source.Size() / BlockHeaderSize)));
}

template <class R>
void ReadList(TByteSource& Source, int32_t Count, std::vector<R>& List) {
  ReserveFor(Source, Count, List);
  for (int32_t i = 0; i < Count; ++i) {
    List.emplace_back();
    ReadRecordBlock(Source, List.back());
  }
}

template <class R>
void ReadFilteredList(TByteSource& Source, int32_t Count, const TSystemVersion& System,
                      std::vector<R>& List) {
  ReserveFor(Source, Count, List);
  for (int32_t i = 0; i < Count; ++i) {
    R Record;
    // Every record is read even when it is dropped, so that the source moves on to the next block.
    ReadRecordBlock(Source, Record);
    if (Fits(System, Record.FromVersion, Record.BelowVersion)) List.push_back(std::move(Record));
  }
}

void ReadFileLocations(TByteSource& Source, int32_t Count, std::vector<FileLocation>& List) {
  std::string Payload;
  ReserveFor(Source, Count, List);
  for (int32_t i = 0; i < Count; ++i) {
    // Each block must unpack to exactly 12 bytes, and Visit consumes all of them, so no AtEnd
    // check is needed.
    ReadCompressedBlock(Source, Payload, RecordLayout<FileLocation>::FixedSize);
    TRecordDecoder Decoder(Payload);
    List.emplace_back();
    RecordLayout<FileLocation>::Visit(List.back(), Decoder);
  }
}

// Drops the FileItems outside the range together with their FileLocations,
// keeping the two lists index-parallel.
void FilterFileItems(TSetupData& Data, const TSystemVersion& System) {
  size_t Kept = 0;
  for (size_t i = 0; i < Data.FileItems.size(); ++i) {
    if (!Fits(System, Data.FileItems[i].FromVersion, Data.FileItems[i].BelowVersion)) continue;
    // This is a stable in-place compaction: with item 1 out of range, items 0, 2 and 3 end up at
    // 0, 1 and 2. Both lists hold FileItemCount entries here.
    if (Kept != i) {
      Data.FileItems[Kept] = std::move(Data.FileItems[i]);
      Data.FileLocations[Kept] = Data.FileLocations[i];
    }
    ++Kept;
  }
  Data.FileItems.resize(Kept);
  Data.FileLocations.resize(Kept);
}

TSetupData ReadSetupData(TByteSource& Source, uint64_t DataOffset, const TSystemVersion& System) {
  TSetupData Data;
  Source.Seek(DataOffset);
  char Signature[sizeof SetupDataSignature];
  Source.ReadExact(Signature, sizeof Signature);
  if (std::string(Signature, sizeof Signature) != std::string(SetupDataSignature, sizeof Signature))
    throw ESetupDataRefused(IncompatibleMessage);

  InstallHeader& Header = Data.Header;
  ReadRecordBlock(Source, Header);
  // The version check comes before any text or list, so a refused system reads nothing more.
  CheckHeaderVersion(Header, System);
  Data.NeedsRestart = (Header.Options & hoRestartAlways) != 0;

  ReadText(Source, Header.LicenseTextLength, Data.LicenseText);
  ReadText(Source, Header.InfoBeforeTextLength, Data.InfoBeforeText);
  ReadText(Source, Header.InfoAfterTextLength, Data.InfoAfterText);

  ReadFilteredList(Source, Header.DirItemCount, System, Data.DirItems);
  // FileItems are filtered only after their FileLocations are read, because the locations follow
  // with the same count and index.
  ReadList(Source, Header.FileItemCount, Data.FileItems);
  ReadFileLocations(Source, Header.FileItemCount, Data.FileLocations);
  FilterFileItems(Data, System);
  ReadFilteredList(Source, Header.IconItemCount, System, Data.IconItems);
  ReadFilteredList(Source, Header.IniItemCount, System, Data.IniItems);
  ReadFilteredList(Source, Header.RegistryItemCount, System, Data.RegistryItems);
  ReadFilteredList(Source, Header.InstallDeleteItemCount, System, Data.InstallDeleteItems);
  ReadFilteredList(Source, Header.UninstallDeleteItemCount, System, Data.UninstallDeleteItems);
  ReadFilteredList(Source, Header.RunItemCount, System, Data.RunItems);
  ReadFilteredList(Source, Header.UninstallRunItemCount, System, Data.UninstallRunItems);
  if (Header.Options & hoOwnPictures) ReadPictures(Source, Data);

  // Only the IconItems kept after filtering count here, so icons meant only for other Windows
  // versions do not by themselves require a group.
  Data.NeedsGroup =
      !Data.IconItems.empty() || ((Header.Options & hoWriteUninstallData) &&
                                  ((Header.Options & hoUninstallIconAlways) || !System.IsNewShell));
  // Unsigned addition wraps, giving the sum of the kept items modulo 2^32.
  for (const FileItem& Item : Data.FileItems) Data.TotalUnpackedSize += Item.UnpackedSize;
  return Data;
}

}  // namespace

// The checks run in this order: a From half of 0 excludes this platform, then comes the lower
// bound, then the exclusive upper bound, where 0 means none. Example: on 4.0 (0x0400), a Below of
// 0x0400 gives vrNeedsOlder.
int CheckVersionRange(uint32_t FromVersion, uint32_t BelowVersion, const TSystemVersion& System) {
  uint16_t From = PlatformHalf(FromVersion, System.IsNT);
  uint16_t Below = PlatformHalf(BelowVersion, System.IsNT);
  if (From == 0) return vrWrongPlatform;
  if (From > System.WinVersion) return vrNeedsNewer;
  if (Below != 0 && Below <= System.WinVersion) return vrNeedsOlder;
  return vrFits;
}

// Prints one digit after the point when the minor number is a multiple of ten, else two: 0x030A
// gives 3.1, 0x0305 gives 3.05, and 0x0400 gives 4.0.
std::string FormatVersion(uint16_t Version) {
  int Minor = Version & 0xFF;
  int Precision = 2;
  if (Minor % 10 == 0) {
    Minor /= 10;
    Precision = 1;
  }
  char Text[16];
  std::snprintf(Text, sizeof Text, "%d.%.*d", Version >> 8, Precision, Minor);
  return Text;
}

// EZlibDataError from bad checksums, sizes or field overruns becomes a refusal with
// DamagedMessage, and bad_alloc and length_error become EOutOfMemory; all other exceptions pass
// through unchanged.
TSetupData LoadSetupData(TByteSource& Source, uint64_t DataOffset, const TSystemVersion& System) {
  try {
    return ReadSetupData(Source, DataOffset, System);
  } catch (const EZlibDataError&) {
    throw ESetupDataRefused(DamagedMessage);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  } catch (const std::length_error&) {  // a string longer than this system can hold
    throw EOutOfMemory();
  }
}
