/*
 * Turns a parsed description into a DescribedSetup: the installer's header, item lists and texts,
 * together with one FileSource for each file entry. The name tables pair the words a description
 * may write with the stored bit or enum values, and kBlocks lists the keys that each block kind
 * allows. ModelBuilder walks the blocks in file order and checks each one's keys and constants.
 * The single 'setup' block fills the header, texts and pictures, and every other block appends one
 * item to its list. DescriptionVocabulary exposes the same tables as a word list.
 */
#include "model.h"

#include <algorithm>
#include <filesystem>

#include "BitmapFile.h"
#include "block_reader.h"
#include "constant_check.h"
#include "file_scan.h"
#include "slices.h"
#include "text.h"

namespace setupc {

namespace {

namespace fs = std::filesystem;

// The readers below pass these tables to r.Flags or r.Choice. A word can appear in the tables of
// several keys with different values.
const std::vector<NamedBits> kHeaderFlags = {{"write-uninstall-data", hoWriteUninstallData},
                                             {"use-app-dir", hoUseAppDir},
                                             {"skip-dir-page", hoSkipDirPage},
                                             {"no-dir-exists-warning", hoNoDirExistsWarning},
                                             {"skip-group-page", hoSkipGroupPage},
                                             {"offer-no-icons", hoOfferNoIcons},
                                             {"restart-always", hoRestartAlways},
                                             {"solid-background", hoSolidBackground},
                                             {"uninstall-icon-always", hoUninstallIconAlways},
                                             {"replace-uninstall-keys", hoReplaceUninstallKeys}};

const std::vector<NamedBits> kDirFlags = {{"keep-at-uninstall", doKeepAtUninstall},
                                          {"delete-after-setup", doDeleteAfterSetup},
                                          {"claim-if-existing", doClaimIfExisting}};

const std::vector<NamedBits> kFileFlags = {
    {"ask-overwrite", foAskOverwrite},
    {"keep-at-uninstall", foKeepAtUninstall},
    {"restart-replace", foRestartReplace},
    {"delete-after-setup", foDeleteAfterSetup},
    {"register-server", foRegisterServer},
    {"count-shared", foCountShared},
    {"readme-file", foReadmeFile},
    {"uninstaller", foUninstallerExe},
    {"compare-time-if-same-version", foCompareTimeIfSameVersion},
    {"compare-version", foCompareVersion}};

const std::vector<NamedBits> kOverwriteModes = {
    {"normal", omCopyNormal},
    {"if-missing", omCopyIfMissing},
    {"without-version-check", omCopyWithoutVersionCheck},
    {"unless-newer-silent", omCopyUnlessNewerSilent}};

// The Windows file attribute bits.
const std::vector<NamedBits> kAttributes = {
    {"read-only", 0x01}, {"hidden", 0x02}, {"system", 0x04}, {"archive", 0x20}};

const std::vector<NamedBits> kIconFlags = {{"keep-at-uninstall", icoKeepAtUninstall},
                                           {"start-minimized", icoStartMinimized},
                                           {"require-target", icoRequireTarget}};

const std::vector<NamedBits> kIniFlags = {
    {"create-only-if-missing", iniCreateOnlyIfMissing},
    {"delete-entry-at-uninstall", iniDeleteEntryAtUninstall},
    {"delete-section-at-uninstall", iniDeleteSectionAtUninstall},
    {"delete-section-if-empty-at-uninstall", iniDeleteSectionIfEmptyAtUninstall}};

// The short and the long name of each root map to the same value.
const std::vector<NamedBits> kRoots = {
    {"HKCR", rootClassesRoot},  {"HKEY_CLASSES_ROOT", rootClassesRoot},
    {"HKCU", rootCurrentUser},  {"HKEY_CURRENT_USER", rootCurrentUser},
    {"HKLM", rootLocalMachine}, {"HKEY_LOCAL_MACHINE", rootLocalMachine}};

const std::vector<NamedBits> kRegistryTypes = {{"none", rdtNone},
                                               {"string", rdtString},
                                               {"expand-string", rdtExpandString},
                                               {"dword", rdtDWord},
                                               {"binary", rdtBinary}};

const std::vector<NamedBits> kRegistryFlags = {
    {"create-only-if-missing", regCreateOnlyIfMissing},
    {"delete-value-at-uninstall", regDeleteValueAtUninstall},
    {"empty-value-at-uninstall", regEmptyValueAtUninstall},
    {"delete-key-at-uninstall", regDeleteKeyAtUninstall},
    {"delete-key-if-empty-at-uninstall", regDeleteKeyIfEmptyAtUninstall}};

const std::vector<NamedBits> kDeleteKinds = {
    {"files", dkFilesOnly}, {"files-and-subdirs", dkFilesAndSubdirs}, {"empty-dir", dkEmptyDir}};

const std::vector<NamedBits> kRunFlags = {{"dont-wait", runDontWait}};

// ReadSetup tests the index: 1 (cp1252) makes text files go in unchanged, without the UTF-8 check
// and conversion.
const std::vector<NamedBits> kTextEncodings = {{"utf-8", 0}, {"cp1252", 1}};

struct BlockKeys {
  const char* Kind;
  std::vector<std::string> Keys;
};

// The keys each block knows, checked before a block is read, so that a
// misspelt key is named as such and not as a missing one.
const std::vector<BlockKeys> kBlocks = {
    {"setup",
     {"title", "title-with-version", "footer", "default-dir", "default-group",
      "uninstall-icon-title", "licence", "info-before", "info-after", "text-encoding", "from",
      "below", "background", "flags", "slice-size", "compression", "file-time", "wizard-image",
      "disk-image"}},
    {"dir", {"path", "flags", "from", "below"}},
    {"file",
     {"source", "target", "font", "overwrite", "attributes", "version", "time", "flags", "from",
      "below"}},
    {"icon",
     {"link", "target", "arguments", "start-dir", "icon-file", "icon-index", "flags", "from",
      "below"}},
    {"ini", {"file", "section", "key", "value", "flags", "from", "below"}},
    {"registry", {"root", "key", "value-name", "type", "data", "flags", "from", "below"}},
    {"install-delete", {"pattern", "kind", "from", "below"}},
    {"uninstall-delete", {"pattern", "kind", "from", "below"}},
    {"run", {"program", "arguments", "start-dir", "flags", "from", "below"}},
    {"uninstall-run", {"program", "arguments", "start-dir", "flags", "from", "below"}}};

// The keys that take names, with those names, for the language's reference.
struct KeyNames {
  const char* Kind;
  const char* Key;
  const std::vector<NamedBits>* Names;
};

// This table is used only by DescriptionVocabulary, while the readers name their tables directly.
// A new named key therefore needs an entry here as well as in its reader.
const std::vector<KeyNames> kKeyNames = {{"setup", "flags", &kHeaderFlags},
                                         {"setup", "text-encoding", &kTextEncodings},
                                         {"dir", "flags", &kDirFlags},
                                         {"file", "flags", &kFileFlags},
                                         {"file", "overwrite", &kOverwriteModes},
                                         {"file", "attributes", &kAttributes},
                                         {"icon", "flags", &kIconFlags},
                                         {"ini", "flags", &kIniFlags},
                                         {"registry", "root", &kRoots},
                                         {"registry", "type", &kRegistryTypes},
                                         {"registry", "flags", &kRegistryFlags},
                                         {"install-delete", "kind", &kDeleteKinds},
                                         {"uninstall-delete", "kind", &kDeleteKinds},
                                         {"run", "flags", &kRunFlags},
                                         {"uninstall-run", "flags", &kRunFlags}};

// Rejects a block kind that kBlocks lacks, listing every known kind in the message. It also
// rejects any field whose key that kind does not list; a key can be valid in one kind and not in
// another, e.g. "source" only in 'file'.
void CheckKeys(const BlockReader& r) {
  auto known = std::find_if(kBlocks.begin(), kBlocks.end(),
                            [&](const BlockKeys& b) { return r.Blk.Kind == b.Kind; });
  if (known == kBlocks.end()) {
    std::string kinds;
    for (const BlockKeys& b : kBlocks) kinds += (kinds.empty() ? "" : ", ") + std::string(b.Kind);
    r.FailAtBlock("unknown block '" + r.Blk.Kind + "' (known: " + kinds + ")");
  }
  for (const Field& f : r.Blk.Fields)
    if (std::find(known->Keys.begin(), known->Keys.end(), f.Key) == known->Keys.end())
      r.FailAt(f, "unknown key '" + f.Key + "' in a '" + r.Blk.Kind + "' block");
}

// An absolute path, or an empty baseDir, leaves the path as written. Otherwise "logo.bmp" with
// baseDir "art" becomes "art/logo.bmp", joined with the platform's separator.
std::string Resolve(const std::string& baseDir, const std::string& path) {
  fs::path p(path);
  return p.is_absolute() || baseDir.empty() ? path : (fs::path(baseDir) / p).string();
}

template <class R>
void ReadRange(BlockReader& r, R& item) {
  item.FromVersion = r.Version("from", kAnyWindows);
  item.BelowVersion = r.Version("below", 0);
}

class ModelBuilder {
 public:
  ModelBuilder(const Description& d, const std::string& baseDir) : Desc(d), BaseDir(baseDir) {}

  // Blocks are read in file order. A file block takes the 'setup' block's "file-time" only if that
  // block came earlier, because DefaultTimeGiven is set while the setup block is read.
  DescribedSetup Build() {
    const Block* setupBlock = nullptr;
    for (const Block& b : Desc.Blocks) {
      BlockReader r(Desc, b);
      CheckKeys(r);
      CheckConstants(r);
      if (b.Kind == "setup") {
        // setupBlock points into Desc.Blocks, which outlives this loop, so the first block's line
        // can be quoted here.
        if (setupBlock)
          r.FailAtBlock("a second 'setup' block (the first is on line " +
                        std::to_string(setupBlock->Line) + ")");
        setupBlock = &b;
        ReadSetup(r);
      } else {
        ReadEntry(r);
      }
    }
    if (!setupBlock) Fail(Desc.Name, 1, "the description has no 'setup' block");
    return std::move(Out);
  }

 private:
  void ReadSetup(BlockReader& r) {
    InstallHeader& h = Out.Data.Header;
    // Require is called twice: once for the field passed as context, and once for its value.
    h.AppTitle = ToAnsi(r, r.Require("title"), r.Require("title").Value);
    // Without "title-with-version", the plain title serves for both.
    h.AppTitleWithVersion = r.Has("title-with-version") ? r.Text("title-with-version") : h.AppTitle;
    h.FooterText = r.Text("footer");
    h.DefaultAppDir = r.Text("default-dir");
    h.DefaultGroup = r.Text("default-group");
    h.UninstallIconTitle = r.Text("uninstall-icon-title");
    ReadRange(r, h);
    h.BackgroundColor = r.Colour("background", 0x00FF0000);
    h.Options = static_cast<uint16_t>(r.Flags("flags", kHeaderFlags));
    // Choice gives the index within kTextEncodings, with 0 (utf-8) when the key is absent.
    bool raw = r.Choice("text-encoding", kTextEncodings, 0) == 1;
    Out.Data.LicenseText = ReadText(r, "licence", raw);
    Out.Data.InfoBeforeText = ReadText(r, "info-before", raw);
    Out.Data.InfoAfterText = ReadText(r, "info-after", raw);
    Out.Data.WizardImage = ReadPicture(r, "wizard-image", WizardImageWidth, WizardImageHeight);
    Out.Data.DiskImage = ReadPicture(r, "disk-image", DiskImageWidth, DiskImageHeight);
    // Either picture alone sets hoOwnPictures.
    if (!Out.Data.WizardImage.empty() || !Out.Data.DiskImage.empty()) h.Options |= hoOwnPictures;
    // The default 0 keeps the DescribedSetup meaning "not given"; any value given must lie in
    // kMinSliceSize..kMaxSliceSize.
    Out.SliceSize = static_cast<uint32_t>(r.Integer("slice-size", kMinSliceSize, kMaxSliceSize, 0));
    Out.Compression = static_cast<int>(r.Integer("compression", 0, 9, 9));
    // DefaultTime stays 0 when the key is absent, and ReadFile uses it only when DefaultTimeGiven
    // is true.
    DefaultTimeGiven = r.Time("file-time", DefaultTime);
  }

  // A relative name is resolved against the description's folder. A read failure is reported at
  // the field's line, with the system's reason.
  std::string ReadNamedFile(BlockReader& r, const Field& f) {
    std::string bytes, error;
    if (!ReadWholeFile(Resolve(BaseDir, f.Value), bytes, error))
      r.FailAt(f, "cannot read '" + f.Value + "': " + error);
    return bytes;
  }

  // An absent key yields an empty text. Line ends become CR LF whether or not the bytes were
  // converted.
  std::string ReadText(BlockReader& r, const char* key, bool raw) {
    const Field* f = r.Find(key);
    if (!f) return "";
    std::string bytes = ReadNamedFile(r, *f);
    if (!raw) bytes = TextFileToAnsi(*f, Resolve(BaseDir, f->Value), bytes);
    return ToCrLf(bytes);
  }

  std::string ReadPicture(BlockReader& r, const char* key, int maxWidth, int maxHeight) {
    const Field* f = r.Find(key);
    if (!f) return "";
    std::string bytes = ReadNamedFile(r, *f);
    // An empty problem string means the bitmap is acceptable within maxWidth by maxHeight.
    const std::string problem = BitmapFileProblem(bytes, maxWidth, maxHeight);
    if (!problem.empty()) r.FailAt(*f, "the wizard cannot show '" + f->Value + "': " + problem);
    return bytes;
  }

  // A fault in a text file is named by that file's line, not the description's.
  std::string TextFileToAnsi(const Field& f, const std::string& path, const std::string& bytes) {
    const std::string named =
        " (the '" + f.Key + "' of " + Desc.Name + ":" + std::to_string(f.Line) + ")";
    std::string ansi;
    int line = 1;
    // Each piece runs up to and including a '\n', and a last line without one ends at the end of
    // the bytes. Example: "ab\ncd" splits into "ab\n" (find gives 2, so end is 3) and "cd" (find
    // gives npos, min gives 4, so end is 5). Checking line by line is sound because '\n' never
    // occurs inside a multibyte UTF-8 sequence.
    for (size_t start = 0; start < bytes.size(); ++line) {
      size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
      std::string part = bytes.substr(start, end - start), converted, missing;
      if (!IsValidUtf8(part)) Fail(path, line, "the line is not UTF-8 text" + named);
      if (!Utf8ToAnsi(part, converted, missing))
        Fail(path, line, "'" + missing + "' has no place in the Windows code page 1252" + named);
      ansi += converted;
      start = end;
    }
    return ansi;
  }

  // Each kind appends one item to its own list before its keys are read; 'setup' blocks never
  // arrive here.
  void ReadEntry(BlockReader& r) {
    const std::string& kind = r.Blk.Kind;
    TSetupData& d = Out.Data;
    if (kind == "dir") {
      DirItem& e = Add(d.DirItems);
      e.DirPath = r.Text("path");
      r.Require("path");
      ReadRange(r, e);
      e.Options = static_cast<uint8_t>(r.Flags("flags", kDirFlags));
    } else if (kind == "file") {
      ReadFile(r);
    } else if (kind == "icon") {
      IconItem& e = Add(d.IconItems);
      r.Require("link");
      r.Require("target");
      e.LinkPath = r.Text("link");
      e.TargetFile = r.Text("target");
      e.Arguments = r.Text("arguments");
      e.StartDir = r.Text("start-dir");
      e.IconFile = r.Text("icon-file");
      e.IconNumber = static_cast<int32_t>(r.Integer("icon-index", INT32_MIN, INT32_MAX, 0));
      ReadRange(r, e);
      e.Options = static_cast<uint8_t>(r.Flags("flags", kIconFlags));
    } else if (kind == "ini") {
      IniItem& e = Add(d.IniItems);
      r.Require("section");
      e.IniFile = r.Text("file");
      e.Section = r.Text("section");
      e.Key = r.Text("key");
      e.Value = r.Text("value");
      ReadRange(r, e);
      e.Options = static_cast<uint8_t>(r.Flags("flags", kIniFlags));
      // Marks a present "value" key even when it is empty, so an empty value stays distinct from
      // no value.
      if (r.Has("value")) e.Options |= iniHasValue;
    } else if (kind == "registry") {
      ReadRegistry(r);
    } else if (kind == "install-delete") {
      ReadDelete(r, Add(d.InstallDeleteItems));
    } else if (kind == "uninstall-delete") {
      ReadDelete(r, Add(d.UninstallDeleteItems));
    } else if (kind == "run") {
      ReadRun(r, Add(d.RunItems));
    } else if (kind == "uninstall-run") {
      ReadRun(r, Add(d.UninstallRunItems));
    }
  }

  void ReadFile(BlockReader& r) {
    // The item is appended first and its FileSource last, which keeps Sources[i] paired with
    // FileItems[i].
    FileItem& e = Add(Out.Data.FileItems);
    FileSource src;
    src.Line = r.Blk.Line;
    src.Path = Resolve(BaseDir, r.Require("source").Value);
    ReadRange(r, e);
    e.Options = static_cast<uint16_t>(r.Flags("flags", kFileFlags));
    // A file flagged as the uninstaller needs no "target".
    if (!(e.Options & foUninstallerExe)) r.Require("target");
    e.TargetPath = r.Text("target");
    e.FontValueName = r.Text("font");
    e.OverwriteMode = static_cast<uint8_t>(r.Choice("overwrite", kOverwriteModes, omCopyNormal));
    e.Attributes = r.Flags("attributes", kAttributes);
    // VersionGiven and TimeGiven record whether the description set these values itself. Without
    // them, the values are left for the files to supply.
    src.VersionGiven = r.FileVersion("version", e.VersionMS, e.VersionLS);
    src.TimeGiven = r.Time("time", e.TimeStamp);
    // The setup block's "file-time" fills in only for files without their own "time", and the file
    // then counts as having a time given.
    if (!src.TimeGiven && DefaultTimeGiven) {
      e.TimeStamp = DefaultTime;
      src.TimeGiven = true;
    }
    WarnOfIdleSettings(r, e);
    Out.Sources.push_back(src);
  }

  // Settings that are legal but take no effect in this combination.
  void WarnOfIdleSettings(BlockReader& r, const FileItem& e) {
    // Version comparison takes effect only with the compare-version flag and an overwrite mode
    // other than if-missing and without-version-check.
    const bool compares = (e.Options & foCompareVersion) && e.OverwriteMode != omCopyIfMissing &&
                          e.OverwriteMode != omCopyWithoutVersionCheck;
    struct Rule {
      bool Idle;
      const char* Key;
      const char* Message;
    };
    const Rule rules[] = {
        {e.OverwriteMode == omCopyUnlessNewerSilent && !compares, "overwrite",
         "'unless-newer-silent' acts only with 'flags = compare-version': a newer file on the "
         "machine is replaced"},
        {(e.Options & foCompareTimeIfSameVersion) && !compares, "flags",
         "'compare-time-if-same-version' acts only with 'compare-version'"},
        {(e.Options & foCompareVersion) && !compares, "flags",
         "'compare-version' does nothing with this 'overwrite' mode"},
        {(e.Options & foAskOverwrite) && e.OverwriteMode == omCopyIfMissing, "flags",
         "'ask-overwrite' does nothing with 'overwrite = if-missing'"}};
    // Each idle rule adds its own warning, so one block can yield several. Example: "overwrite =
    // unless-newer-silent" without compare-version warns at the overwrite line. When a rule's key
    // is absent, the block's line is used.
    for (const Rule& rule : rules) {
      const Field* f = r.Find(rule.Key);
      if (rule.Idle)
        Out.Warnings.push_back(Desc.Name + ":" + std::to_string(f ? f->Line : r.Blk.Line) +
                               ": warning: " + rule.Message);
    }
  }

  void ReadRegistry(BlockReader& r) {
    RegistryItem& e = Add(Out.Data.RegistryItems);
    // Choice runs before Require and is given 0 as a placeholder default; the Require that follows
    // makes "root" mandatory anyway.
    e.Root = r.Choice("root", kRoots, 0);
    r.Require("root");
    r.Require("key");
    e.KeyPath = r.Text("key");
    e.ValueName = r.Text("value-name");
    e.DataType = static_cast<uint8_t>(r.Choice("type", kRegistryTypes, rdtNone));
    const Field* data = r.Find("data");
    // Data given without a type is refused rather than dropped.
    if (data && e.DataType == rdtNone) r.FailAt(*data, "'data' needs a 'type'");
    if (e.DataType == rdtDWord) {
      if (!data) r.FailAtBlock("a dword value needs 'data'");
      // Both signed and unsigned 32-bit numbers are accepted. The cast keeps the bit pattern, so
      // -1 and 4294967295 both store 0xFFFFFFFF.
      uint32_t v = static_cast<uint32_t>(r.Integer("data", INT32_MIN, UINT32_MAX, 0));
      // Stored low byte first: 0x12345678 becomes the bytes 78 56 34 12.
      for (int i = 0; i < 4; ++i) e.Data += static_cast<char>(v >> (8 * i));
    } else if (e.DataType == rdtBinary) {
      e.Data = r.HexBytes("data");
    } else {
      // string and expand-string take the text as given; none reaches here only without data, so
      // it stores an empty string.
      e.Data = r.Text("data");
    }
    ReadRange(r, e);
    e.Options = static_cast<uint8_t>(r.Flags("flags", kRegistryFlags));
  }

  void ReadDelete(BlockReader& r, DeleteItem& e) {
    r.Require("pattern");
    e.Pattern = r.Text("pattern");
    // Without "kind", only files are deleted.
    e.DeleteKind = static_cast<uint8_t>(r.Choice("kind", kDeleteKinds, dkFilesOnly));
    ReadRange(r, e);
  }

  void ReadRun(BlockReader& r, RunEntry& e) {
    r.Require("program");
    e.Program = r.Text("program");
    e.Arguments = r.Text("arguments");
    e.StartDir = r.Text("start-dir");
    ReadRange(r, e);
    e.Options = static_cast<uint8_t>(r.Flags("flags", kRunFlags));
  }

  template <class R>
  static R& Add(std::vector<R>& list) {
    list.emplace_back();
    return list.back();
  }

  // Held by reference: BuildModel keeps the Description alive for the builder's whole life.
  const Description& Desc;
  std::string BaseDir;
  DescribedSetup Out;
  uint64_t DefaultTime = 0;
  bool DefaultTimeGiven = false;
};

}  // namespace

DescribedSetup BuildModel(const Description& d, const std::string& baseDir) {
  return ModelBuilder(d, baseDir).Build();
}

// Lists every key of every block, in kBlocks order, with the names that kKeyNames attaches to it.
// Keys without a table get an empty list.
std::vector<KeyWords> DescriptionVocabulary() {
  std::vector<KeyWords> words;
  for (const BlockKeys& b : kBlocks)
    for (const std::string& key : b.Keys) {
      KeyWords w{b.Kind, key, {}};
      for (const KeyNames& k : kKeyNames)
        if (w.Block == k.Kind && key == k.Key)
          for (const NamedBits& n : *k.Names) w.Names.push_back(n.Name);
      words.push_back(w);
    }
  return words;
}

}  // namespace setupc
