// The file step: every file entry of the setup
// data extracted into a temporary file beside its destination, put in place
// under the rules for existing, newer, read-only, shared and in-use files,
// and recorded for the uninstaller.
#include <windows.h>

#include <memory>

#include "Directories.h"
#include "FileData.h"
#include "FileVersion.h"
#include "Fonts.h"
#include "Format.h"
#include "Handles.h"
#include "InstallFiles.h"
#include "KeptFiles.h"
#include "MakeDirectory.h"
#include "MsgBox.h"
#include "PathUtil.h"
#include "RestartReplace.h"
#include "SelfRegistration.h"
#include "SharedFiles.h"
#include "SysErrors.h"
#include "WinFiles.h"
#include "WriteAhead.h"

namespace {

// These texts go into FLastOperation while a step is under way. A failed attempt shows the current
// one between the destination and the error.
const char ReadExistingText[] = "Beim Lesen der vorhandenen Datei trat ein Fehler auf.";
const char ChangeAttributesText[] =
    "Beim \xC4"
    "ndern der Dateiattribute trat ein Fehler auf.";
const char CreateTempText[] =
    "Beim Versuch im Zielverzeichnis eine Datei zu erstellen trat ein Fehler auf.";
const char ReadSourceText[] = "Beim Lesen der Quelldatei trat ein Fehler auf.";
const char CopyText[] = "Beim Kopieren einer Datei trat ein Fehler auf.";
const char DeleteExistingText[] =
    "Beim L\xF6"
    "schen der vorhandenen Datei trat ein Fehler auf.";
const char KeepCopyText[] = "Beim Sichern der vorhandenen Datei trat ein Fehler auf.";
const char RestartReplaceText[] = "RestartReplace fehlgeschlagen.";
const char RenameText[] = "Beim Umbenennen einer Datei im Zielverzeichnis trat ein Fehler auf.";
const char ExistsQuestion[] =
    "Die Datei existiert bereits.\r\nSoll Setup diese Datei \xFC"
    "berschreiben?";
const char NewerQuestion[] =
    "Eine vorhandene Datei ist neuer als diejenige, welche installiert werden soll. Es wird "
    "empfohlen, "
    "die vorhandene Datei zu behalten.\r\n\r\nM\xF6"
    "chten Sie die vorhandene Datei behalten?";
const char ReadOnlyQuestion[] =
    "Die vorhandene Datei ist schreibgesch\xFC"
    "tzt.\r\n\r\nW\xE4"
    "hlen Sie Wiederholen, um den Schreibschutz "
    "zu entfernen und es nochmals zu versuchen, Ignorieren, um diese Datei zu \xFC"
    "berspringen, oder "
    "Abbrechen, um die Installation zu beenden.";
const char RetryFileQuestion[] =
    "W\xE4"
    "hlen Sie Wiederholen, um es nochmals zu versuchen, Ignorieren, um diese Datei zu \xFC"
    "berspringen (nicht empfohlen), oder Abbrechen, um die Installation zu beenden.";
const char RetryServerQuestion[] =
    "W\xE4"
    "hlen Sie Wiederholen, um es nochmals zu versuchen, Ignorieren, um trotzdem fortzufahren "
    "(nicht empfohlen), oder Abbrechen, um die Installation zu beenden.";
const char ParagraphBreak[] = "\r\n\r\n";

// Writes the extracted data to the temporary file; a write short of count is reported as
// ERROR_DISK_FULL.
class THandleSink : public TDataSink {
 public:
  explicit THandleSink(HANDLE file) : FFile(file) {}
  void Write(const void* buffer, size_t count) override {
    DWORD written;
    if (!WriteFile(FFile, buffer, DWORD(count), &written, nullptr))
      throw InOutErrorOf(GetLastError());
    if (written != count) throw InOutErrorOf(ERROR_DISK_FULL);
  }

 private:
  HANDLE FFile;
};

// The slices as the running setup finds them: the file system, the disk
// prompt, the install form's gauge and cancel poll.
class TRunSliceHost : public TSliceHost {
 public:
  explicit TRunSliceHost(TInstallRun& run) : FRun(run) {}
  bool FileExists(const std::string& path) override {
    const int32_t attributes = QuietAttributes(path);
    // QuietAttributes gives -1 for a missing path, and a directory is not a slice file.
    return attributes != -1 && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  std::string FullPath(const std::string& path) override {
    char buffer[MAX_PATH];
    char* filePart;
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, &filePart);
    // A result of 0, or one not below MAX_PATH (the size needed), returns the path unchanged.
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
  }
  std::string AskForDisk(uint32_t disk, const std::string& fileName,
                         const std::string& proposedDir) override {
    std::string dir = proposedDir;
    // The prompt gets proposedDir and may change it. No prompt, or a declined one, aborts the run
    // with EAbort.
    if (!FRun.DiskPrompt || !FRun.DiskPrompt(int(disk), fileName, dir)) throw EAbort();
    return dir;
  }
  std::unique_ptr<TByteSource> OpenForReading(const std::string& path) override {
    return std::make_unique<TFileSource>(path);
  }
  uint64_t GaugePosition() override { return uint64_t(FRun.ProgressDone); }
  void SetGaugePosition(uint64_t position) override {
    // Moves by the difference, which is negative when ExtractFileData sets the gauge back: going
    // from 5000 to 3000 adds -2000.
    AddProgress(FRun, int64_t(position) - FRun.ProgressDone);
  }
  void PollCancel() override { ::PollCancel(FRun); }

 private:
  TInstallRun& FRun;
};

// The low 32 bits go into dwLowDateTime and the high 32 bits into dwHighDateTime.
FILETIME AsFileTime(uint64_t ticks) { return {DWORD(ticks), DWORD(ticks >> 32)}; }
uint64_t AsTicks(const FILETIME& time) {
  return uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// The last-write time of a file (not a directory) in local time.
bool LocalWriteTime(const std::string& path, uint64_t& ticks) {
  // Local time, matching FItem.TimeStamp, which ExtractToTemp converts from local to UTC.
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA(path.c_str(), &found));
  if (!search.Valid()) return false;
  FILETIME local;
  if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !FileTimeToLocalFileTime(&found.ftLastWriteTime, &local))
    return false;
  ticks = AsTicks(local);
  return true;
}

bool AskYesNo(const std::string& text, TMsgBoxKind kind) {
  return ShowMessageBox(text, "", kind, MB_YESNO) == IDYES;
}

// -1 older, 0 equal, 1 newer: the existing file against the entry.
int CompareVersions(uint32_t ms, uint32_t ls, const FileItem& item) {
  // The MS halves decide first. Only when they are equal are the LS halves compared, and both
  // equal gives 0.
  if (ms != item.VersionMS) return ms > item.VersionMS ? 1 : -1;
  if (ls != item.VersionLS) return ls > item.VersionLS ? 1 : -1;
  return 0;
}

// One file entry: its attempts until one succeeds or the user ignores it.
class TFileInstaller {
 public:
  TFileInstaller(TSetupContext& setup, TInstallRun& run, TSliceFiles& slices, const FileItem& item,
                 const FileLocation& location)
      : FSetup(setup), FRun(run), FSlices(slices), FItem(item), FLocation(location) {}
  void Run();

 private:
  void Attempt();
  bool KeepExisting();
  bool KeepNewerExisting();
  bool ClearReadOnly();
  void AnnounceExtraction();
  void ExtractToTemp(const std::string& source);
  void PutInPlace();
  void RegisterFont();
  void RegisterServer();
  // The rkRemoveFile record carries the destination, the temporary name, the font's value name and
  // the font file value, with the flags built up in FRecordFlags.
  void Record(int flags) {
    FRun.UndoLog->AddRecord(rkRemoveFile, {FDest, FTempName, FItem.FontValueName, FFontFile},
                            flags);
  }
  bool Has(uint16_t option) const { return (FItem.Options & option) != 0; }

  TSetupContext& FSetup;
  TInstallRun& FRun;
  TSliceFiles& FSlices;
  const FileItem& FItem;
  const FileLocation& FLocation;
  std::string FDest;
  // A file, not a directory, was at FDest when the attempt began.
  bool FDestExisted = false;
  std::string FTempName;
  // The temporary file is on disk and goes when the attempt ends. Cleared once it is moved in or
  // left for a restart replace.
  bool FTempExists = false;
  bool FReplacedAtRestart = false;
  bool FCopied = false;  // this attempt kept a copy of the existing file
  DWORD FCopyError = 0;  // why the copy of the existing file could not be made
  // ExtractFileData has put this file's stored bytes on the gauge.
  bool FProgressCounted = false;
  int FRecordFlags = 0;
  std::string FFontFile;
  std::string FLastOperation;
};

// Each pass resets the attempt's state. EAbort removes the temporary file and propagates; any
// other std::exception asks retry or ignore, showing the destination, the step under way and the
// error. Files that are kept, skipped or whose extraction failed have not moved the gauge, so
// their StoredSize is added once here.
void TFileInstaller::Run() {
  for (;;) {
    FDest.clear();
    FTempName.clear();
    FTempExists = FReplacedAtRestart = FProgressCounted = FCopied = false;
    FCopyError = 0;
    FRecordFlags = 0;
    FFontFile.clear();
    FLastOperation.clear();
    bool failed = false;
    std::string errorText;
    try {
      Attempt();
      // Also runs for an existing file kept by Attempt, but not for one waiting for a restart
      // replace.
      if (Has(foRegisterServer) && !FReplacedAtRestart) RegisterServer();
      // Shared files are recorded here rather than in Attempt, kept ones included, after their
      // registry value is announced to the journal.
      if (Has(foCountShared) && FSetup.System.Version.IsNewShell) {
        AheadOfRegistryKey(FRun.Journal, rootLocalMachine, SharedDllsKey);
        AheadOfRegistryValue(FRun.Journal, rootLocalMachine, SharedDllsKey, FDest);
        AddSharedFileUse(FDest, FDestExisted);
        FRecordFlags |= ffShared | (Has(foRegisterServer) ? ffRegistered : 0);
        Record(FRecordFlags);
      }
    } catch (const EAbort&) {
      if (FTempExists) DeleteFileA(FTempName.c_str());
      throw;
    } catch (const std::exception& e) {
      failed = true;
      errorText = e.what();
    }
    if (FTempExists) DeleteFileA(FTempName.c_str());
    if (!failed) break;
    std::string message = FDest + ParagraphBreak;
    if (!FLastOperation.empty()) message += FLastOperation + ParagraphBreak;
    if (AskRetryOrIgnore(message + errorText, RetryFileQuestion)) break;
  }
  if (!FProgressCounted) AddProgress(FRun, FItem.StoredSize);
  PollCancel(FRun);
}

// Steps up to the record; a skipped file returns early and is still
// self-registered and counted as shared by the caller.
void TFileInstaller::Attempt() {
  // The uninstaller takes the name chosen before the file step.
  FDest = Has(foUninstallerExe) ? FRun.UninstallExeName
                                : ExpandConstants(FItem.TargetPath, FSetup.Dirs);
  const int32_t attributes = QuietAttributes(FDest);
  FDestExisted = attributes != -1 && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  ShowProgressFile(FRun, FDest);
  // A kept file is neither extracted nor recorded by Attempt.
  if (FDestExisted && KeepExisting()) return;
  ExtractToTemp(FSlices.SourceFileFor(FLocation));
  PutInPlace();
  FFontFile.clear();
  if (!FItem.FontValueName.empty()) {
    RegisterFont();
    FRecordFlags |= ffFont;
  }
  // Nothing after this point sets a step text, so a later failure shows none.
  FLastOperation.clear();
  // Shared files are recorded by Run; uninstaller and keep-at-uninstall files get no record.
  if (!Has(foUninstallerExe) && !Has(foKeepAtUninstall) && !Has(foCountShared)) {
    if (FDestExisted) FRecordFlags |= ffExisted;
    if (Has(foRegisterServer)) FRecordFlags |= ffRegistered;
    Record(FRecordFlags);
  }
}

// The questions about an existing file; true keeps it.
bool TFileInstaller::KeepExisting() {
  // omCopyIfMissing keeps any existing file without asking.
  if (FItem.OverwriteMode == omCopyIfMissing) return true;
  FLastOperation = ReadExistingText;
  uint32_t ms, ls;
  // The version check is skipped without foCompareVersion, in omCopyWithoutVersionCheck, or when
  // the file has no readable version. An older existing file, or a newer one the user declines to
  // keep, falls through to the overwrite question. With equal versions and
  // foCompareTimeIfSameVersion, the same time keeps the file, a later time asks, and an earlier or
  // unreadable time falls through.
  if (FItem.OverwriteMode != omCopyWithoutVersionCheck && Has(foCompareVersion) &&
      ReadFileVersion(FDest, ms, ls)) {
    const int order = CompareVersions(ms, ls, FItem);
    if (order > 0 && KeepNewerExisting()) return true;
    if (order == 0) {
      if (!Has(foCompareTimeIfSameVersion)) return true;
      uint64_t written;
      if (LocalWriteTime(FDest, written)) {
        if (written == FItem.TimeStamp) return true;
        if (written > FItem.TimeStamp && KeepNewerExisting()) return true;
      }
    }
  }
  if (Has(foAskOverwrite) && !AskYesNo(FDest + ParagraphBreak + ExistsQuestion, mbConfirmation))
    return true;
  return ClearReadOnly();
}

bool TFileInstaller::KeepNewerExisting() {
  // omCopyUnlessNewerSilent keeps the newer file without asking.
  return FItem.OverwriteMode == omCopyUnlessNewerSilent ||
         AskYesNo(FDest + ParagraphBreak + NewerQuestion, mbWarning);
}

// True when the user chose to skip the read-only file.
bool TFileInstaller::ClearReadOnly() {
  // Rechecks after each clearing; a file that is no longer read-only, or is gone, goes on to
  // extraction.
  for (int32_t attributes;
       (attributes = QuietAttributes(FDest)) != -1 && (attributes & FILE_ATTRIBUTE_READONLY);) {
    if (AskRetryOrIgnore(FDest, ReadOnlyQuestion)) return true;
    // The flag goes only once the file's copy is announced, in the one write
    // that announces its extraction.
    AnnounceExtraction();
    FLastOperation = KeepCopyText;
    // A file whose copy failed keeps its read-only flag, and the attempt fails with the copy's
    // error instead.
    if (FCopyError != 0) throw InOutErrorOf(FCopyError);
    FLastOperation = ChangeAttributesText;
    if (!SetFileAttributesA(FDest.c_str(), DWORD(attributes) & ~DWORD(FILE_ATTRIBUTE_READONLY)))
      throw InOutErrorOf(GetLastError());
  }
  return false;
}

// One write announces the temporary file and the destination: the copy of
// the file it replaces, or that it is new. A file whose copy cannot be made
// (one in use) is not deleted: PutInPlace replaces it at the next restart,
// or fails.
void TFileInstaller::AnnounceExtraction() {
  // The name is set once per attempt, so ClearReadOnly and ExtractToTemp share one announcement;
  // Run clears it for each new attempt.
  if (!FTempName.empty()) return;
  FLastOperation = CreateTempText;
  const std::string dir = DirectoryPart(FSlices.Host.FullPath(FDest));
  // The temporary file lies in the destination's own directory, so MoveFileA renames within one
  // directory.
  FTempName = MakeUniqueTempName(dir, ".tmp");
  MakeDirectory(FSetup, FRun, dir, mdNoUninstall);
  if (FDestExisted) {
    try {
      // A failed copy is remembered rather than thrown; ClearReadOnly or PutInPlace raise it
      // before the existing file would be changed.
      FCopied = KeepFileCopyStaged(FRun, FDest);
    } catch (const EInOutError& e) {
      FCopyError = DWORD(e.ErrorCode);
    }
  }
  AheadOfFilesCreated(FRun.Journal, {FTempName, FDest});
}

void TFileInstaller::ExtractToTemp(const std::string& source) {
  AnnounceExtraction();
  FLastOperation = CreateTempText;
  // CREATE_ALWAYS truncates any file of the same name, and share mode 0 keeps others out while it
  // is written.
  TFileHandle temp(CreateFileA(FTempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  FTempExists = true;
  FLastOperation = ReadSourceText;
  std::unique_ptr<TByteSource> opened = FSlices.Host.OpenForReading(source);
  FLastOperation = CopyText;
  THandleSink sink(temp.Get());
  FSlices.ExtractFileData(std::move(opened), FItem, FLocation, sink, FProgressCounted);
  // TimeStamp holds local ticks. Converted to UTC, it becomes the creation and last-write time,
  // and the access time is left alone.
  FILETIME local = AsFileTime(FItem.TimeStamp), utc;
  if (!LocalFileTimeToFileTime(&local, &utc) || !SetFileTime(temp.Get(), &utc, nullptr, &utc))
    throw InOutErrorOf(GetLastError());
}

void TFileInstaller::PutInPlace() {
  if (FDestExisted) {
    FLastOperation = DeleteExistingText;
    // Without its copy the file is not deleted: that fails as the copy did.
    if (FCopyError != 0 || !DeleteFileA(FDest.c_str())) {
      // The copy's error takes precedence over the delete's.
      const DWORD code = FCopyError != 0 ? FCopyError : GetLastError();
      if (FCopyError != 0) FLastOperation = KeepCopyText;
      // The file stays where it is, so its kept copy is given up.
      if (FCopied) DropLastKept(FRun);
      // Only ERROR_ACCESS_DENIED or ERROR_SHARING_VIOLATION with foRestartReplace turn into a
      // replace at restart.
      if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) ||
          !Has(foRestartReplace))
        throw InOutErrorOf(code);
      FLastOperation = RestartReplaceText;
      RestartReplace(FSetup.System.Version, FTempName, FDest);
      FSetup.Results.RestartFound = true;
      FReplacedAtRestart = true;
      // The temporary file now waits for the restart, so Run must not delete it.
      FTempExists = false;
    }
  }
  const int32_t attributes = QuietAttributes(FTempName);
  // The entry's attributes are added to the temporary file's, also for a restart replace.
  if (attributes != -1) SetFileAttributesA(FTempName.c_str(), DWORD(attributes) | FItem.Attributes);
  if (FReplacedAtRestart) return;
  FLastOperation = RenameText;
  // The existing file has already been deleted, as MoveFileA does not overwrite.
  if (!MoveFileA(FTempName.c_str(), FDest.c_str())) throw InOutErrorOf(GetLastError());
  FTempExists = false;
  FTempName.clear();
  // DeleteAfterSetup removes these when setup ends.
  if (Has(foDeleteAfterSetup)) FSetup.Results.DeleteAfterSetupFiles.push_back(FDest);
}

void TFileInstaller::RegisterFont() {
  FFontFile = FontFileValue(FDest, FSetup.Dirs.FontsDir);
  // The font table entry is written even for a restart replace. The font is added to the running
  // system only once the file is in place, with the journal told first when the file is new.
  EnterFontInTable(FSetup.System.Version, FRun.Journal, FItem.FontValueName, FFontFile);
  if (FReplacedAtRestart) return;
  if (!FDestExisted) AheadOfFontAdded(FRun.Journal, FFontFile);
  unsigned long code;
  // Retried until the font is added or the user ignores the failure.
  while (!AddFontNow(FFontFile, code))
    if (AskRetryOrIgnore(Format("%s fehlgeschlagen; Code %d", {"AddFontResource", long(code)}),
                         RetryOrIgnoreQuestion))
      return;
}

void TFileInstaller::RegisterServer() {
  // TryDllRegisterServer returns an empty reason on success. The journal hears of the registration
  // only for a new file.
  if (!FDestExisted) AheadOfLibraryRegistered(FRun.Journal, FDest);
  for (std::string reason; !(reason = TryDllRegisterServer(FDest)).empty();)
    if (AskRetryOrIgnore(
            Format("%s\r\nSetup kann die DLL/OCX nicht registrieren. (%s)", {FDest, reason}),
            RetryServerQuestion))
      return;
}

}  // namespace

void InstallFiles(TSetupContext& setup, TInstallRun& run) {
  TRunSliceHost host(run);
  TSliceFiles slices(host, setup.Dirs.SourceDir);
  // Single-file mode comes from the command line.
  if (setup.CmdLine.FileDataOffset != 0) {
    slices.DataFileName = setup.CmdLine.DataFileName;
    slices.FileDataOffset = uint32_t(setup.CmdLine.FileDataOffset);
  }
  // FileLocations is indexed in parallel with FileItems. One TSliceFiles serves all entries, so
  // CurrentDiskPath carries over from file to file.
  for (size_t i = 0; i < setup.Data.FileItems.size(); ++i)
    TFileInstaller(setup, run, slices, setup.Data.FileItems[i], setup.Data.FileLocations[i]).Run();
}
