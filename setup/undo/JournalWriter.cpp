#include "JournalWriter.h"

#include "JournalFlush.h"

#include "PathUtil.h"
#include "SysErrors.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinSecurity.h"

const char* const JournalExt = ".jnl";
const char* const KeptCopyExt = ".bak";

namespace {

const char* const FolderName = "SetupJournal";
// Another process may take a drawn name between the look and the making.
const int NameAttempts = 16;

void WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  if (!WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
      written != bytes.size() || !FlushJournal(file))
    throw InOutErrorOf(GetLastError());
}

}  // namespace

std::string JournalFolder(bool admin) {
  return (admin ? AppendSlash(WindowsDirectory()) : TempBaseDirectory()) + FolderName;
}

bool MakeJournalFolder(const std::string& folder, const TSystemFacts& system) {
  if (system.IsAdmin) return MakeAdministratorsFolder(folder, system.Version);
  CreateDirectoryA(folder.c_str(), nullptr);
  return IsExistingDir(folder) && !IsReparsePoint(folder);
}

TJournalWriter::TJournalWriter(const std::string& folder, const std::string& appId,
                               const std::string& tempDir, bool elevated) {
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    // The name is free for the journal and for the copies' folder beside it.
    FCopies = MakeUniqueTempName(folder, "");
    FName = FCopies + JournalExt;
    if (!CreateDirectoryA(FCopies.c_str(), nullptr)) continue;
    // Read by others, never written or deleted while the run lives: a
    // second setup sees that it is in use.
    HANDLE file = CreateFileA(FName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      RemoveDirectoryA(FCopies.c_str());
      continue;
    }
    FFile.reset(new TFileHandle(file));
    std::string start =
        JournalHeaderBytes() +
        JournalEntryBytes(
            {jkRun, elevated ? JournalWriterElevated : 0, {appId, FCopies, CurrentUserSid()}});
    if (!tempDir.empty()) start += JournalEntryBytes({jkTempFolder, 0, {tempDir}});
    try {
      WriteAll(FFile->Get(), start);
    } catch (const Exception&) {
      // A journal without its run on disk announces nothing: it goes with
      // its folder, and setup ends having changed nothing.
      FFile.reset();
      DeleteFileA(FName.c_str());
      RemoveDirectoryA(FCopies.c_str());
      throw;
    }
    return;
  }
  throw Exception("Setup kann kein Protokoll f\xFCr die Installation anlegen.");
}

TJournalWriter::~TJournalWriter() = default;

void TJournalWriter::Append(TJournalKind kind, uint32_t number,
                            const std::vector<std::string>& fields) {
  const std::string bytes = FStaged + JournalEntryBytes({kind, number, fields});
  FStaged.clear();
  WriteAll(FFile->Get(), bytes);
}

void TJournalWriter::Stage(TJournalKind kind, uint32_t number,
                           const std::vector<std::string>& fields) {
  FStaged += JournalEntryBytes({kind, number, fields});
}

void TJournalWriter::EndRun() {
  if (!FFile || FEnded) return;
  FEnded = true;
  try {
    Append(jkRunFinished, 0, {});
    FFinishedWritten = true;
  } catch (const Exception&) {
    // Not marked ended, the journal would undo a run that has ended: it goes
    // now, and the copies only with it.
    FFile.reset();
    if (!DeleteFileA(FName.c_str())) return;
  }
  RemoveCopiesFolder(FCopies);
}

void TJournalWriter::Finish() {
  EndRun();
  const bool open = FFile != nullptr;
  FFile.reset();
  if (open && FFinishedWritten) DeleteFileA(FName.c_str());
}

void RemoveCopiesFolder(const std::string& folder) {
  if (!IsReparsePoint(folder)) {
    WIN32_FIND_DATAA found;
    TFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (search.Valid()) do {
        const DWORD attributes = found.dwFileAttributes;
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            !IsTempName(found.cFileName, KeptCopyExt))
          continue;
        const std::string file = folder + "\\" + found.cFileName;
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file.c_str());
      } while (FindNextFileA(search.Get(), &found));
  }
  // A link goes as a link: RemoveDirectory never reaches through it.
  RemoveDirectoryA(folder.c_str());
}
