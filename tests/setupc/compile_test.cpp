// The compiler end to end: descriptions in, setup data and slices out, read
// back with setup's own loader and checked byte by byte.
#include "compile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "BitmapFixture.h"
#include "EmbeddedSetup.h"
#include "SetupFixture.h"
#include "SetupLoader.h"
#include "pe_image.h"
#include "test_files.h"

using namespace setupc;
using namespace testfiles;

namespace {

// One description that uses every record type and every option, compiled by several tests below
// and compared field by field with ExpectedFullModel. ${long} and ${bin} are filled from the
// defines in Fixture::Options. The quotes around the footer keep its outer spaces. The empty 'path
// =' and 'uninstall-icon-title =' give empty values.
const char kFullDescription[] =
    "# every record type, every option\n"
    "setup\n"
    "    title = Beispiel\n"
    "    title-with-version = Beispiel 1.0\n"
    "    footer = \"  Fußzeile  \"\n"
    "    default-dir = {pf}\\Beispiel\n"
    "    default-group = ${long}\n"
    "    uninstall-icon-title =\n"
    "    licence = texts/licence.txt\n"
    "    info-after = texts/after.txt\n"
    "    from = win 4.0, nt 3.51\n"
    "    below = win 4.10, nt 5.0\n"
    "    background = #102030\n"
    "    flags = write-uninstall-data use-app-dir skip-dir-page no-dir-exists-warning\n"
    "    slice-size = 300\n"
    "    file-time = 1997-05-14 12:00:00\n"
    "\n"
    "dir\n"
    "    path = {app}\\Daten\n"
    "    flags = keep-at-uninstall, delete-after-setup, claim-if-existing\n"
    "dir\n"
    "    path =\n"
    "    from = 0x04000400\n"
    "    below = win 4.03\n"
    "\n"
    "file\n"
    "    source = noise.bin\n"
    "    target = {app}\\noise.bin\n"
    "    font = Beispiel Schrift (TrueType)\n"
    "    overwrite = unless-newer-silent\n"
    "    attributes = read-only hidden system archive\n"
    "    flags = ask-overwrite keep-at-uninstall restart-replace delete-after-setup\n"
    "            register-server count-shared readme-file compare-time-if-same-version\n"
    "            compare-version\n"
    "    version = 1.2.3.4\n"
    "    time = 2001-09-09 03:46:40\n"
    "file\n"
    "    source = ${bin}/unins.exe\n"
    "    flags = uninstaller\n"
    "    overwrite = without-version-check\n"
    "\n"
    "icon\n"
    "    link = {group}\\Beispiel\n"
    "    target = {app}\\noise.bin\n"
    "    arguments = ${long}\n"
    "    start-dir = {app}\n"
    "    icon-file = {app}\\noise.bin\n"
    "    icon-index = -3\n"
    "    flags = keep-at-uninstall start-minimized require-target\n"
    "ini\n"
    "    file = {win}\\beispiel.ini\n"
    "    section = Einstellungen\n"
    "    key = Pfad\n"
    "    value = {app}\n"
    "    flags = create-only-if-missing delete-entry-at-uninstall delete-section-at-uninstall\n"
    "            delete-section-if-empty-at-uninstall\n"
    "ini\n"
    "    section = Leer\n"
    "registry\n"
    "    root = HKLM\n"
    "    key = Software\\Beispiel\n"
    "    value-name = Zahl\n"
    "    type = dword\n"
    "    data = 0x12345678\n"
    "    flags = create-only-if-missing delete-value-at-uninstall empty-value-at-uninstall\n"
    "            delete-key-at-uninstall delete-key-if-empty-at-uninstall\n"
    "registry\n"
    "    root = HKEY_CLASSES_ROOT\n"
    "    key = .bsp\n"
    "    type = binary\n"
    "    data = 00 01 fe FF7f\n"
    "registry\n"
    "    root = HKCU\n"
    "    key = Software\\Beispiel\n"
    "    value-name = Text\n"
    "    type = expand-string\n"
    "    data = \"%WINDIR%\\\\x \\\"y\\\"\"\n"
    "registry\n"
    "    root = HKCU\n"
    "    key = Software\\Leer\n"
    "install-delete\n"
    "    pattern = {app}\\*.tmp\n"
    "uninstall-delete\n"
    "    pattern = {app}\\Daten\n"
    "    kind = files-and-subdirs\n"
    "uninstall-delete\n"
    "    pattern = {app}\n"
    "    kind = empty-dir\n"
    "run\n"
    "    program = {app}\\noise.bin\n"
    "    arguments = /x\n"
    "    start-dir = {app}\n"
    "    flags = dont-wait\n"
    "uninstall-run\n"
    "    program = {app}\\unins000.exe\n";

// The system the loader is told it runs on: the 95 family at version 4.0.
const TSystemVersion kWin95{false, 0x0400, true};
// What a range left out means: the 95 family from 4.0, NT from 3.1.
constexpr uint32_t kEverySystem = 0x030A0400;

// zlib's Adler-32 of the whole string, started from 1 as zlib requires; compared with
// FileItem::Adler32.
uint32_t Adler(const std::string& s) {
    return static_cast<uint32_t>(
        adler32(1, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// Pseudo-random bytes: zlib cannot shrink them, so they fill slices.
std::string Noise(size_t n, uint32_t seed) {
    // The same seed always gives the same bytes, so a test can rebuild a file's expected contents
    // by calling Noise again rather than reading the file back.
    std::string s(n, '\0');
    for (char& c : s) {
        // A linear congruential step; the cast to char keeps bits 16 to 23 of the new state as the
        // byte.
        seed = seed * 1103515245 + 12345;
        c = static_cast<char>(seed >> 16);
    }
    return s;
}

// Inflates a whole zlib stream; fails the test unless it ends exactly at the end.
std::string InflateExactly(const std::string& stored, size_t size) {
    // One byte more than expected, so a stream that inflates to too much yields size + 1 bytes and
    // fails the comparison instead of being cut off.
    std::string out(size + 1, '\0');
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    z.avail_in = static_cast<uInt>(stored.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    // With Z_FINISH and enough room, anything but Z_STREAM_END means the stream is damaged or
    // needs more input than was stored.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    // Input left over after the stream's end means StoredSize counted bytes that belong to no
    // stream.
    EXPECT_EQ(z.avail_in, 0u);
    // The result holds exactly the bytes zlib produced, so a short stream shows up as a shorter
    // string.
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// A fresh input tree per test: the texts the descriptions name, 700 noise bytes and a PE image to
// serve as the uninstaller.
struct Fixture {
    std::string Base, Noise1, Unins;

    // The name keeps each test's folders apart: "<name>_in" for the inputs.
    explicit Fixture(const std::string& name) {
        Base = FreshDir(name + "_in");
        std::filesystem::create_directories(Base + "/texts");
        std::filesystem::create_directories(Base + "/bin");
        // UTF-8 with a lone LF on the first line and CRLF on the second; the compiler is expected
        // to give back CRLF line ends and cp1252 bytes.
        Write(Base + "/texts/licence.txt", "Lizenz\n\xC3\x84nderungen vorbehalten.\r\n");
        Write(Base + "/texts/after.txt", "Fertig.");
        // Already cp1252, so it is valid input only with 'text-encoding = cp1252' and is refused
        // as a UTF-8 licence.
        Write(Base + "/texts/ansi.txt", "\xC4nderung\nzwei\r\n");
        // The arrow has no cp1252 byte, so it makes the conversion fail on this file's second
        // line.
        Write(Base + "/texts/arrow.txt", "Zeile eins\r\nPfeil \xE2\x86\x92\n");
        Noise1 = Noise(700, 1);
        Write(Base + "/noise.bin", Noise1);
        Unins = PeImage().Build(0x00010002, 0x00030004);
        Write(Base + "/bin/unins.exe", Unins);
    }

    // DescriptionName is the name every error and warning is prefixed with, as in "full.txt:3:
    // ...".
    CompileOptions Options() const {
        CompileOptions o;
        o.DescriptionName = "full.txt";
        // 5000 characters, long enough to check that long strings survive both the compiler and
        // the loader unchanged.
        o.Defines["long"] = std::string(5000, 'L');
        o.Defines["bin"] = Base + "/bin";
        return o;
    }
};

// Reads the setup data that starts at offset within bytes; offset is nonzero only when a stub
// program comes first.
TSetupData Load(const std::string& bytes, uint64_t offset = 0) {
    TMemorySource source(bytes);
    return LoadSetupData(source, offset, kWin95);
}

// The model the full description stands for, as the loader gives it back.
TSetupData ExpectedFullModel(const Fixture& fx, const TSetupData& loaded) {
    // Every field the full description sets; fields it leaves out keep TSetupData's own defaults,
    // and ExpectSameModel compares the lot.
    TSetupData d;
    InstallHeader& h = d.Header;
    h.AppTitle = "Beispiel";
    h.AppTitleWithVersion = "Beispiel 1.0";
    // The UTF-8 ß of the description becomes the single cp1252 byte 0xDF; the quotes are gone but
    // the two spaces on each side stay.
    h.FooterText = "  Fu\xDFzeile  ";
    h.DefaultAppDir = "{pf}\\Beispiel";
    // The ${long} define expanded in place.
    h.DefaultGroup = std::string(5000, 'L');
    h.DirItemCount = 2;
    h.FileItemCount = 2;
    h.IconItemCount = 1;
    h.IniItemCount = 2;
    h.RegistryItemCount = 4;
    h.InstallDeleteItemCount = 1;
    h.UninstallDeleteItemCount = 2;
    h.RunItemCount = 1;
    h.UninstallRunItemCount = 1;
    // The lone LF after "Lizenz" became CRLF, and the two UTF-8 bytes of Ä became cp1252 0xC4.
    d.LicenseText = "Lizenz\r\n\xC4nderungen vorbehalten.\r\n";
    d.InfoAfterText = "Fertig.";
    h.LicenseTextLength = static_cast<uint32_t>(d.LicenseText.size());
    // "Fertig." is 7 bytes; a text without a final line end gets none added.
    h.InfoAfterTextLength = 7;
    // NT in the high word, the 95 family in the low word: nt 3.51 is 0x0333 (3 and 51 = 0x33), and
    // win 4.0 is 0x0400.
    h.FromVersion = 0x03330400;
    // nt 5.0 gives 0x0500 and win 4.10 gives 0x040A (10 = 0x0A).
    h.BelowVersion = 0x0500040A;
    // "#102030" in COLORREF order, red in the lowest byte: 0x10 red, 0x20 green, 0x30 blue.
    h.BackgroundColor = 0x00302010;
    h.Options = hoWriteUninstallData | hoUseAppDir | hoSkipDirPage | hoNoDirExistsWarning;

    // The first dir's three flags give 7. The second took its from-version as a raw number, and
    // 'below = win 4.03' names no NT part, so its NT half stays 0.
    d.DirItems = {{"{app}\\Daten", kEverySystem, 0, 7}, {"", 0x04000400, 0x0403, 0}};

    FileItem noise;
    noise.TargetPath = "{app}\\noise.bin";
    noise.FontValueName = "Beispiel Schrift (TrueType)";
    noise.FromVersion = kEverySystem;
    // 1000000000 seconds after 1970 is 01:46:40 UTC on that day, and 7200 more gives 03:46:40. So
    // the written clock time is stored as if it were UTC, in 100 ns units counted from 1601
    // (116444736000000000 of them lie between 1601 and 1970).
    noise.TimeStamp = (1000000000ull + 7200) * 10000000 + 116444736000000000ull;
    noise.VersionMS = 0x00010002;
    noise.VersionLS = 0x00030004;
    noise.UnpackedSize = 700;
    noise.Adler32 = Adler(fx.Noise1);
    // The Windows attribute bits: read-only 0x01, hidden 0x02, system 0x04, archive 0x20.
    noise.Attributes = 0x27;
    noise.OverwriteMode = omCopyUnlessNewerSilent;
    noise.Options = 0x057F;  // every named bit but the uninstaller's
    FileItem unins;
    unins.FromVersion = kEverySystem;
    unins.TimeStamp = (863611200ull + 11644473600ull) * 10000000;  // 1997-05-14 12:00:00
    unins.VersionMS = 0x00010002;  // from its version resource
    unins.VersionLS = 0x00030004;
    unins.UnpackedSize = static_cast<uint32_t>(fx.Unins.size());
    unins.Adler32 = Adler(fx.Unins);
    unins.OverwriteMode = omCopyWithoutVersionCheck;
    unins.Options = foUninstallerExe;
    // The stored sizes and places are checked against the slices by the caller.
    noise.StoredSize = loaded.FileItems.at(0).StoredSize;
    unins.StoredSize = loaded.FileItems.at(1).StoredSize;
    d.FileItems = {noise, unins};
    d.FileLocations = loaded.FileLocations;

    d.IconItems = {{"{group}\\Beispiel", "{app}\\noise.bin", std::string(5000, 'L'), "{app}",
                    "{app}\\noise.bin", kEverySystem, 0, -3, 7}};
    d.IniItems = {{"{win}\\beispiel.ini", "Einstellungen", "Pfad", "{app}", kEverySystem, 0, 0x1F},
                  {"", "Leer", "", "", kEverySystem, 0, 0}};
    // The dword 0x12345678 is stored little-endian; the binary data '00 01 fe FF7f' becomes five
    // bytes, read in either case of hex and with or without spaces; the expand-string loses its
    // quotes and its backslash escapes; a key with no value gets rdtNone.
    d.RegistryItems = {
        {"Software\\Beispiel", "Zahl", "\x78\x56\x34\x12", kEverySystem, 0, rootLocalMachine,
         rdtDWord, 0x1F},
        {".bsp", "", std::string("\x00\x01\xFE\xFF\x7F", 5), kEverySystem, 0, rootClassesRoot,
         rdtBinary, 0},
        {"Software\\Beispiel", "Text", "%WINDIR%\\x \"y\"", kEverySystem, 0, rootCurrentUser,
         rdtExpandString, 0},
        {"Software\\Leer", "", "", kEverySystem, 0, rootCurrentUser, rdtNone, 0}};
    InstallDeleteItem del;
    del.Pattern = "{app}\\*.tmp";
    del.FromVersion = kEverySystem;
    d.InstallDeleteItems = {del};
    UninstallDeleteItem u1, u2;
    u1.Pattern = "{app}\\Daten";
    u1.FromVersion = kEverySystem;
    u1.DeleteKind = dkFilesAndSubdirs;
    u2.Pattern = "{app}";
    u2.FromVersion = kEverySystem;
    u2.DeleteKind = dkEmptyDir;
    d.UninstallDeleteItems = {u1, u2};
    RunItem run;
    run.Program = "{app}\\noise.bin";
    run.Arguments = "/x";
    run.StartDir = "{app}";
    run.FromVersion = kEverySystem;
    run.Options = runDontWait;
    d.RunItems = {run};
    UninstallRunItem urun;
    urun.Program = "{app}\\unins000.exe";
    urun.FromVersion = kEverySystem;
    d.UninstallRunItems = {urun};

    // 700 noise bytes plus the size of the built uninstaller image.
    d.TotalUnpackedSize = noise.UnpackedSize + unins.UnpackedSize;
    d.NeedsGroup = true;
    return d;
}

// Each file's record, found by its location, is a zlib stream of exactly
// StoredSize bytes that gives back the source file.
void ExpectRecordsMatch(const std::string& dir, const TSetupData& d,
                        const std::vector<std::string>& contents) {
    // Stops at once if the loader found another number of files, since the loop below indexes both
    // lists.
    ASSERT_EQ(d.FileItems.size(), contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        const FileLocation& loc = d.FileLocations[i];
        uint32_t last = 0;
        // GatherRecord follows a record from its first slice into later ones as needed and reports
        // in last the slice where it ended.
        std::string stored =
            GatherRecord(dir, loc.FirstSlice, loc.SliceOffset, d.FileItems[i].StoredSize, last);
        EXPECT_EQ(last, loc.LastSlice) << i;
        EXPECT_EQ(InflateExactly(stored, contents[i].size()), contents[i]) << i;
    }
}

}  // namespace

// Compiles into an empty folder; SETUP.0 holds the setup data and SETUP.1 onwards the slices.
TEST(Compile, FullDescriptionRoundTrip) {
    Fixture fx("full");
    std::string out = FreshDir("full_out");
    CompileResult r = CompileSetup(kFullDescription, fx.Base, out, fx.Options());
    // The expected model borrows the stored sizes and locations from what was loaded, so
    // ExpectRecordsMatch is what checks them against the slices.
    TSetupData loaded = Load(Read(out + "/SETUP.0"));
    ExpectSameModel(ExpectedFullModel(fx, loaded), loaded);
    ExpectRecordsMatch(out, loaded, {fx.Noise1, fx.Unins});

    // 700 noisy bytes in slices of 300: the first file runs over three slices.
    EXPECT_EQ(loaded.FileLocations[0].FirstSlice, 1u);
    // The record starts right after the slice's 12-byte head; the span test shows the same head on
    // every slice.
    EXPECT_EQ(loaded.FileLocations[0].SliceOffset, 12u);
    EXPECT_EQ(loaded.FileLocations[0].LastSlice, 3u);
    // The second file, which comes last, ends in the last slice, so no slice is left empty at the
    // end.
    EXPECT_EQ(r.SliceCount, loaded.FileLocations[1].LastSlice);
    // One output file per slice, plus SETUP.0.
    EXPECT_EQ(r.Files.size(), r.SliceCount + 1);
}

// Three slices for the 500-byte file and two for the 250-byte one; 'klein' only checks that a
// small file still inflates correctly after them.
TEST(Compile, TwoAndThreeSliceSpansFromTheCommandLineSize) {
    Fixture fx("span");
    Write(fx.Base + "/two.bin", Noise(250, 2));
    Write(fx.Base + "/three.bin", Noise(500, 3));
    Write(fx.Base + "/small.txt", "klein");
    CompileOptions o = fx.Options();
    // The option given to the compiler overrides the description's slice-size of 100000; without
    // it everything would fit in one slice.
    o.SliceSize = 256;  // beats the description's
    const char* text =
        "setup\n title = S\n slice-size = 100000\n"
        "file\n source = two.bin\n target = {app}\\two.bin\n"
        "file\n source = three.bin\n target = {app}\\three.bin\n"
        "file\n source = small.txt\n target = {app}\\small.txt\n";
    std::string out = FreshDir("span_out");
    CompileResult r = CompileSetup(text, fx.Base, out, o);
    TSetupData d = Load(Read(out + "/SETUP.0"));
    ExpectRecordsMatch(out, d, {Noise(250, 2), Noise(500, 3), "klein"});
    const FileLocation& two = d.FileLocations[0];
    const FileLocation& three = d.FileLocations[1];
    EXPECT_EQ(two.FirstSlice, 1u);
    EXPECT_EQ(two.LastSlice, 2u);
    EXPECT_EQ(three.FirstSlice, 2u);
    EXPECT_EQ(three.LastSlice, 4u);
    // Records are back to back: the second starts where the first ended.
    uint32_t firstEnd = 12 + 4 + d.FileItems[0].StoredSize - (256 - 12);
    // Worked through: if StoredSize were 260, the 264-byte record (a 4-byte mark plus the data)
    // fills 256 - 12 = 244 bytes of slice 1 and ends at 12 + 4 + 260 - 244 = 32 in slice 2.
    EXPECT_EQ(three.SliceOffset, firstEnd);
    for (uint32_t n = 1; n <= r.SliceCount; ++n) {
        std::string s = Read(out + "/SETUP." + std::to_string(n));
        // Each slice records its own total length at byte 8 of its head.
        EXPECT_EQ(U32(s, 8), s.size());
        EXPECT_LE(s.size(), 256u);
        if (n < r.SliceCount) {
            // Every slice but the last is filled to within 4 bytes of the size limit.
            EXPECT_GE(s.size(), 256u - 4);
        }
    }
}

// With SingleFile and Prefix, everything goes into one file: the stub, then the setup data, then
// each file's record back to back.
TEST(Compile, SingleFileModeOffsets) {
    Fixture fx("single");
    std::string out = FreshDir("single_out");
    // 16 + 100 = 116 bytes, so DataOffset must come out as 116.
    std::string stub = "MZ stub program " + std::string(100, 'x');
    Write(out + "/stub.exe", stub);
    CompileOptions o = fx.Options();
    o.SingleFile = "setup.bin";
    o.Prefix = out + "/stub.exe";
    CompileResult r = CompileSetup(kFullDescription, fx.Base, out, o);
    std::string all = Read(out + "/setup.bin");
    EXPECT_EQ(r.DataOffset, stub.size());
    EXPECT_EQ(all.substr(0, stub.size()), stub);
    // The setup data lies between the two offsets, the file data after them.
    TSetupData d = Load(all.substr(0, r.FileDataOffset), r.DataOffset);
    EXPECT_EQ(d.FileLocations[0].SliceOffset, 0u);
    const std::vector<std::string> contents = {fx.Noise1, fx.Unins};
    uint32_t expectedOffset = 0;
    for (size_t i = 0; i < 2; ++i) {
        const FileLocation& loc = d.FileLocations[i];
        EXPECT_EQ(loc.SliceOffset, expectedOffset);
        EXPECT_EQ(loc.FirstSlice, loc.LastSlice);
        size_t at = r.FileDataOffset + loc.SliceOffset;
        // Each record opens with this 4-byte mark, followed by StoredSize bytes of zlib data.
        EXPECT_EQ(all.substr(at, 4), std::string("zlb\x1A"));
        EXPECT_EQ(InflateExactly(all.substr(at + 4, d.FileItems[i].StoredSize), contents[i].size()),
                  contents[i]);
        expectedOffset += 4 + d.FileItems[i].StoredSize;
    }
    // The records are the last thing in the file, with nothing after them when no trailer was
    // asked for.
    EXPECT_EQ(r.FileDataOffset + expectedOffset, all.size());
    // A single-file build writes no slice files.
    EXPECT_FALSE(std::filesystem::exists(out + "/SETUP.1"));
}

// With the trailer, the prefix finds the same offsets at the file's end.
TEST(Compile, SingleFileTrailerNamesTheOffsets) {
    // The trailer case is also used to check that FindEmbeddedSetup gives back the same offsets
    // the compiler reported.
    Fixture fx("trailer");
    std::string out = FreshDir("trailer_out");
    Write(out + "/stub.exe", "MZ stub program");
    CompileOptions o = fx.Options();
    o.SingleFile = "setup.bin";
    o.Prefix = out + "/stub.exe";
    o.Trailer = true;
    CompileResult r = CompileSetup(kFullDescription, fx.Base, out, o);
    TFileSource file(out + "/setup.bin");
    TEmbeddedSetup found;
    // Finds the offsets from the bytes at the end of the file alone, without being told them.
    ASSERT_TRUE(FindEmbeddedSetup(file, found));
    EXPECT_EQ(found.DataOffset, r.DataOffset);
    EXPECT_EQ(found.FileDataOffset, r.FileDataOffset);
    EXPECT_EQ(Load(Read(out + "/setup.bin").substr(0, r.FileDataOffset), r.DataOffset).FileItems.size(),
              r.Data.FileItems.size());
}

// With cp1252 as the encoding, the text bytes are kept as they are and only lone LFs become CRLF.
TEST(Compile, TextsInCodePage1252AreTakenAsTheyAre) {
    Fixture fx("ansi");
    std::string out = FreshDir("ansi_out");
    CompileSetup("setup\n title = a\n text-encoding = cp1252\n info-before = texts/ansi.txt\n",
                 fx.Base, out, fx.Options());
    TSetupData d = Load(Read(out + "/SETUP.0"));
    EXPECT_EQ(d.InfoBeforeText, "\xC4nderung\r\nzwei\r\n");
    // The title with version falls back to the plain title when none is given.
    EXPECT_EQ(d.Header.AppTitleWithVersion, "a");
    // The default background when none is set: COLORREF 0x00FF0000, which is '#0000FF'.
    EXPECT_EQ(d.Header.BackgroundColor, 0x00FF0000);
    // A description with no files makes no slices.
    EXPECT_FALSE(std::filesystem::exists(out + "/SETUP.1"));
}

// Two compiles of the same input into different folders must agree byte for byte in every output
// file; the emptiness check keeps two missing files from passing as equal.
TEST(Compile, SameInputSameBytes) {
    Fixture fx("again");
    std::string a = FreshDir("again_a"), b = FreshDir("again_b");
    CompileResult ra = CompileSetup(kFullDescription, fx.Base, a, fx.Options());
    CompileSetup(kFullDescription, fx.Base, b, fx.Options());
    for (const std::string& name : ra.Files) {
        EXPECT_FALSE(Read(a + "/" + name).empty()) << name;
        EXPECT_EQ(Read(a + "/" + name), Read(b + "/" + name)) << name;
    }
}

// Leftover slices SETUP.1 to SETUP.9 must not stay beside a build that needs fewer; the last check
// assumes the full description needs fewer than nine.
TEST(Compile, StaleSlicesOfAnEarlierRunGo) {
    Fixture fx("stale");
    std::string out = FreshDir("stale_out");
    for (int n = 1; n <= 9; ++n) Write(out + "/SETUP." + std::to_string(n), "old");
    CompileResult r = CompileSetup(kFullDescription, fx.Base, out, fx.Options());
    EXPECT_TRUE(std::filesystem::exists(out + "/SETUP." + std::to_string(r.SliceCount)));
    EXPECT_FALSE(std::filesystem::exists(out + "/SETUP." + std::to_string(r.SliceCount + 1)));
    EXPECT_FALSE(std::filesystem::exists(out + "/SETUP.9"));
}

// Errors about a block name the block's first line; errors about a value name the line of its key.
// The last case has a readable file before an unreadable one, so that a failure after some work
// has been done is also covered.
TEST(Compile, BadDescriptionsNameFileAndLine) {
    Fixture fx("bad");
    std::string out = FreshDir("bad_out");
    struct Case {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"# nothing\n", "full.txt:1: the description has no 'setup' block"},
        {"setup\n footer = x\n", "full.txt:1: 'setup' needs 'title'"},
        {"setup\n title = a\nsetup\n title = b\n",
         "full.txt:3: a second 'setup' block (the first is on line 1)"},
        {"setup\n title = a\nfiles\n source = x\n",
         "full.txt:3: unknown block 'files' (known: setup, dir, file, icon, ini, registry, "
         "install-delete, uninstall-delete, run, uninstall-run)"},
        {"setup\n title = a\nfile\n target = x\n", "full.txt:3: 'file' needs 'source'"},
        {"setup\n title = a\nfile\n sorce = x\n", "full.txt:4: unknown key 'sorce' in a 'file' block"},
        {"setup\n title = a\nfile\n source = noise.bin\n target = t\n sorce = x\n",
         "full.txt:6: unknown key 'sorce' in a 'file' block"},
        {"setup\n title = a\nfile\n source = noise.bin\n", "full.txt:3: 'file' needs 'target'"},
        {"setup\n title = a\nfile\n source = nothing.bin\n target = t\n",
         "full.txt:3: cannot read 'MISSING': No such file or directory"},
        {"setup\n title = a\n flags = use-app-dir keep\n",
         "full.txt:3: unknown flags 'keep' (known: write-uninstall-data, use-app-dir, "
         "skip-dir-page, no-dir-exists-warning, skip-group-page, offer-no-icons, restart-always, "
         "solid-background, uninstall-icon-always, replace-uninstall-keys)"},
        {"setup\n title = a\n from = win 4\n",
         "full.txt:3: expected a version like 'win 4.0, nt 3.51', not 'win 4'"},
        {"setup\n title = a\n below = nt 3.51, nt 4.0\n",
         "full.txt:3: expected a version like 'win 4.0, nt 3.51', not 'nt 3.51, nt 4.0'"},
        {"setup\n title = a\n background = blau\n",
         "full.txt:3: expected a colour like '#0000FF' or 'system 1', not 'blau'"},
        {"setup\n title = a\n file-time = 1997-02-29 12:00:00\n",
         "full.txt:3: expected a local time like '1997-05-14 12:00:00', not '1997-02-29 12:00:00'"},
        {"setup\n title = a\n slice-size = 16\n",
         "full.txt:3: slice-size must lie between 17 and 2147483647"},
        {"setup\n title = a\n compression = best\n", "full.txt:3: 'best' is not a number"},
        {"setup\n title = a\n text-encoding = latin1\n",
         "full.txt:3: unknown text-encoding 'latin1' (known: utf-8, cp1252)"},
        {"setup\n title = a\n licence = texts/ansi.txt\n",
         "BASE/texts/ansi.txt:1: the line is not UTF-8 text (the 'licence' of full.txt:3)"},
        {"setup\n title = a\n\n info-after = texts/arrow.txt\n",
         "BASE/texts/arrow.txt:2: '\xE2\x86\x92' has no place in the Windows code page 1252 "
         "(the 'info-after' of full.txt:4)"},
        {"setup\n title = a\n licence = none.txt\n",
         "full.txt:3: cannot read 'none.txt': No such file or directory"},
        {"setup\n title = Pfeil \xE2\x86\x92\n",
         "full.txt:2: '\xE2\x86\x92' has no place in the Windows code page 1252"},
        {"setup\n title = a\nfile\n source = noise.bin\n target = t\n version = 1.2.3\n",
         "full.txt:6: expected a file version like '1.1.0.0', not '1.2.3'"},
        {"setup\n title = a\nfile\n source = noise.bin\n target = t\n overwrite = always\n",
         "full.txt:6: unknown overwrite 'always' (known: normal, if-missing, "
         "without-version-check, unless-newer-silent)"},
        {"setup\n title = a\nicon\n link = l\n target = t\n icon-index = 1x\n",
         "full.txt:6: '1x' is not a number"},
        {"setup\n title = a\nregistry\n root = HKLM\n key = k\n data = 1\n",
         "full.txt:6: 'data' needs a 'type'"},
        {"setup\n title = a\nregistry\n root = HKLM\n key = k\n type = dword\n data = many\n",
         "full.txt:7: 'many' is not a number"},
        {"setup\n title = a\nregistry\n root = HKLM\n key = k\n type = dword\n",
         "full.txt:3: a dword value needs 'data'"},
        {"setup\n title = a\nregistry\n root = HKLM\n key = k\n type = binary\n data = 0g\n",
         "full.txt:7: expected bytes in hex like '01 ff 7e', not '0g'"},
        {"setup\n title = a\nregistry\n root = HKEY_USERS\n key = k\n",
         "full.txt:4: unknown root 'HKEY_USERS' (known: HKCR, HKEY_CLASSES_ROOT, HKCU, "
         "HKEY_CURRENT_USER, HKLM, HKEY_LOCAL_MACHINE)"},
        {"setup\n title = a\nuninstall-delete\n pattern = p\n kind = all\n",
         "full.txt:5: unknown kind 'all' (known: files, files-and-subdirs, empty-dir)"},
        {"setup\n title = a\nrun\n arguments = /x\n", "full.txt:3: 'run' needs 'program'"},
        {"setup\n title = a\nfile\n source = noise.bin\n target = a\n"
         "file\n source = nothing.bin\n target = b\n",
         "full.txt:6: cannot read 'MISSING': No such file or directory"},
    };
    // "no error" stays as the message when the compile wrongly succeeds, so the comparison below
    // fails with that text.
    for (const Case& c : cases) {
        std::string message = "no error";
        try {
            CompileSetup(c.Text, fx.Base, out, fx.Options());
        } catch (const CompileError& e) {
            message = e.what();
        }
        std::string expected = c.Message;
        // The 'MISSING' placeholder stands for the full path of nothing.bin under the fixture's
        // base, which varies from run to run.
        size_t missing = expected.find("MISSING");
        if (missing != std::string::npos)
            expected.replace(missing, 7, (std::filesystem::path(fx.Base) / "nothing.bin").string());
        // Appending "" to a path adds a trailing separator, so "BASE/" becomes the base folder
        // followed by the platform's separator.
        if (expected.compare(0, 5, "BASE/") == 0)
            expected.replace(0, 5, (std::filesystem::path(fx.Base) / "").string());
        EXPECT_EQ(message, expected) << c.Text;
    }
    // Everything is checked before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

// Every expanded field is checked the way setup expands it; fields setup
// takes as they are, brace pairs, GUIDs and environment variables pass.
TEST(Compile, ConstantsCheckedInEveryExpandedField) {
    // Each case's error names the first bad field; a case with an empty message must compile.
    Fixture fx("constants");
    std::string out = FreshDir("constants_out");
    // The footer's {desktop} is not a known constant, yet every case that fails does so on a later
    // line, which shows the footer is taken as it is.
    const std::string head = "setup\n title = a\n footer = {desktop}\n";
    const std::string file = "file\n source = noise.bin\n target = ";
    struct Case {
        std::string Text;
        const char* Message;  // its start; "" when it compiles
    } cases[] = {
        {head + "icon\n link = {desktop}\\Minen\n target = {app}\\m.exe\n",
         "full.txt:5: unknown constant '{desktop}' in 'link' (known: {src}, {tmp}, {app}, {win}, "
         "{sys}, {sd}, {pf}, {cf}, {groupname}, {group}, {userdesktop}, {userstartmenu}, "
         "{userprograms}, {userstartup}, {sendto}, {fonts}, {commondesktop}, {commonstartmenu}, "
         "{commonprograms}, {commonstartup}, {\\}, {%NAME}) (a literal brace is written '{{')"},
        {head + file + "{appdir}\\m.exe\n", "full.txt:6: unknown constant '{appdir}' in 'target'"},
        {head + file + "{App}\\m.exe\n", "full.txt:6: unknown constant '{App}' in 'target'"},
        {head + file + "{app\\x\n",
         "full.txt:6: unclosed constant '{app\\x' in 'target' (a literal brace is written '{{')"},
        {head + file + "{ab{cd}\n", "full.txt:6: unclosed constant '{ab' in 'target'"},
        {head + "ini\n section = {}\n", "full.txt:5: unknown constant '{}' in 'section'"},
        {head + "run\n program = {%}\n", "full.txt:5: unknown constant '{%}' in 'program'"},
        {"setup\n title = a\n default-dir = {pf}\\{groupname}\n",
         "full.txt:3: the constant '{groupname}' in 'default-dir' has no value yet when the wizard "
         "proposes the folder"},
        {head + "uninstall-run\n program = {app}\\x.exe\n start-dir = {tmp}\n",
         "full.txt:6: the constant '{tmp}' in 'start-dir' names a folder of setup's own, gone "
         "when the uninstaller runs"},
        {head + "uninstall-delete\n pattern = {src}\\*.log\n",
         "full.txt:5: the constant '{src}' in 'pattern'"},
        {head + file + "{{app}\\{%WINDIR}{\\}m.exe\nregistry\n root = HKCR\n"
                "key = CLSID\\{00021401-0000-0000-C000-000000000046}\n"
                "run\n program = {tmp}\\x.exe\n",
         ""},
    };
    // out is reused: only the one case that compiles writes anything.
    for (const Case& c : cases) {
        std::string message;
        try {
            CompileSetup(c.Text, fx.Base, out, fx.Options());
        } catch (const CompileError& e) {
            message = e.what();
        }
        // Only the start of the message is compared, so the long list of known constants needs
        // spelling out just once.
        EXPECT_EQ(message.substr(0, std::string(c.Message).size()), c.Message) << c.Text;
        // Catches a case expected to fail that compiled, and one expected to compile that threw.
        EXPECT_EQ(message.empty(), !*c.Message) << message;
    }
}

// Legal settings that take no effect in their combination compile, with a
// warning that names the line.
TEST(Compile, IdleCopySettingsWarn) {
    // Each case compiles; only the list of warnings is compared, in order and in full.
    Fixture fx("warn");
    std::string out = FreshDir("warn_out");
    const std::string file = "setup\n title = a\nfile\n source = noise.bin\n target = {app}\\n\n";
    struct Case {
        std::string Lines;
        std::vector<std::string> Warnings;
    } cases[] = {
        {" overwrite = unless-newer-silent\n",
         {"full.txt:6: warning: 'unless-newer-silent' acts only with 'flags = compare-version': a "
          "newer file on the machine is replaced"}},
        {" overwrite = unless-newer-silent\n flags = compare-version\n", {}},
        {" flags = compare-time-if-same-version\n",
         {"full.txt:6: warning: 'compare-time-if-same-version' acts only with 'compare-version'"}},
        {" overwrite = if-missing\n flags = compare-version ask-overwrite\n",
         {"full.txt:7: warning: 'compare-version' does nothing with this 'overwrite' mode",
          "full.txt:7: warning: 'ask-overwrite' does nothing with 'overwrite = if-missing'"}},
        {" flags = compare-version compare-time-if-same-version\n", {}},
    };
    // An empty list means the combination is fully in effect and draws no warning.
    for (const Case& c : cases)
        EXPECT_EQ(CompileSetup(file + c.Lines, fx.Base, out, fx.Options()).Warnings, c.Warnings)
            << c.Lines;
}

// The wizard's pictures: stored as given when the wizard can show them,
// refused with the reason otherwise; without them, setup's own.
TEST(Compile, WizardPicturesCheckedAndStored) {
    using bitmapfixture::SolidBitmap;
    // Each bitmap is built for one kind of refusal; wizard.bmp is reused as a disk image to go
    // over the 48 x 48 limit.
    Fixture fx("pictures");
    std::string out = FreshDir("pictures_out");
    // The negative height is kept as given, and must come back from the loader byte for byte.
    const std::string wizard = SolidBitmap(90, 160, 0, 128, 0, 4), disk = SolidBitmap(48, -48, 1, 2, 3, 8);
    Write(fx.Base + "/wizard.bmp", wizard);
    Write(fx.Base + "/disk.bmp", disk);
    Write(fx.Base + "/wide.bmp", SolidBitmap(120, 10, 1, 2, 3));
    Write(fx.Base + "/deep.bmp", SolidBitmap(10, 10, 1, 2, 3, 32));
    Write(fx.Base + "/rle.bmp", SolidBitmap(10, 10, 1, 2, 3, 8, 1));
    // A valid bitmap with its last byte cut off.
    Write(fx.Base + "/cut.bmp", wizard.substr(0, wizard.size() - 1));
    Write(fx.Base + "/text.bmp", std::string("Hallo, Welt!\n") + std::string(60, ' '));

    // Pictures the wizard can show are stored unchanged in the setup data.
    CompileSetup("setup\n title = a\n wizard-image = wizard.bmp\n disk-image = disk.bmp\n", fx.Base,
                 out, fx.Options());
    TSetupData d = Load(Read(out + "/SETUP.0"));
    EXPECT_EQ(d.WizardImage, wizard);
    EXPECT_EQ(d.DiskImage, disk);
    // A later compile into the same folder without pictures leaves both empty and the own-pictures
    // option clear.
    CompileSetup("setup\n title = a\n", fx.Base, out, fx.Options());
    d = Load(Read(out + "/SETUP.0"));
    EXPECT_EQ(d.WizardImage + d.DiskImage, "");
    EXPECT_EQ(d.Header.Options & hoOwnPictures, 0);

    struct Case {
        const char* Lines;
        const char* Message;
    } cases[] = {
        {" wizard-image = wide.bmp\n",
         "full.txt:3: the wizard cannot show 'wide.bmp': 120 x 10 pixels; the wizard shows up to "
         "119 x 233"},
        {" disk-image = wizard.bmp\n",
         "full.txt:3: the wizard cannot show 'wizard.bmp': 90 x 160 pixels; the wizard shows up "
         "to 48 x 48"},
        {" wizard-image = deep.bmp\n",
         "full.txt:3: the wizard cannot show 'deep.bmp': 32 bits per pixel; setup shows 1, 4, 8 "
         "or 24"},
        {" wizard-image = rle.bmp\n",
         "full.txt:3: the wizard cannot show 'rle.bmp': compressed; setup shows uncompressed "
         "bitmaps only"},
        {" wizard-image = cut.bmp\n", "full.txt:3: the wizard cannot show 'cut.bmp': cut short or damaged"},
        {" wizard-image = text.bmp\n",
         "full.txt:3: the wizard cannot show 'text.bmp': not a Windows bitmap (.bmp) file"},
    };
    for (const Case& c : cases) {
        std::string message = "no error";
        try {
            CompileSetup(std::string("setup\n title = a\n") + c.Lines, fx.Base, out, fx.Options());
        } catch (const CompileError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.Message);
    }
}

#ifdef SETUPC_EXAMPLE_DIR
// The example distribution that the build compiles: its table runs over slices.
TEST(Compile, ExampleDistributionInTheBuildTree) {
    // SETUPC_EXAMPLE_DIR is the folder where the build compiled the example distribution.
    const std::string dir = SETUPC_EXAMPLE_DIR;
    TSetupData d = Load(Read(dir + "/SETUP.0"));
    ASSERT_EQ(d.FileItems.size(), 2u);
    EXPECT_EQ(d.Header.AppTitle, "Beispiel");
    // The table's record ends at least one slice after the one it starts in.
    EXPECT_GE(d.FileLocations[1].LastSlice, d.FileLocations[1].FirstSlice + 1);
    ExpectRecordsMatch(dir, d, {Read(SETUPC_EXAMPLE_SOURCE "/liesmich.txt"),
                                Read(SETUPC_EXAMPLE_TABLE)});
}
#endif
