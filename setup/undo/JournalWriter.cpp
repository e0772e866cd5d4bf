#include "JournalWriter.h"

#include "PathUtil.h"
#include "SysErrors.h"
#include "WinFiles.h"

const char* const JournalExt = ".jnl";

namespace {

const char* const FolderName = "SetupJournal";

void WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  if (!WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
      written != bytes.size() || !FlushFileBuffers(file))
    throw InOutErrorOf(GetLastError());
}

bool UsableFolder(const std::string& folder) {
  CreateDirectoryA(folder.c_str(), nullptr);
  return IsExistingDir(folder) && CanCreateFileIn(folder);
}

}  // namespace

std::vector<std::string> JournalFolders() {
  return {AppendSlash(WindowsDirectory()) + FolderName, TempBaseDirectory() + FolderName};
}

TJournalWriter::TJournalWriter(const std::vector<std::string>& folders, const std::string& appId,
                               const std::string& tempDir) {
  for (const std::string& folder : folders) {
    if (!UsableFolder(folder)) continue;
    // The name is free for the journal and for the copies' folder beside it.
    FCopies = MakeUniqueTempName(folder, "");
    FName = FCopies + JournalExt;
    if (IsExistingPath(FName) || !CreateDirectoryA(FCopies.c_str(), nullptr)) continue;
    // Read by others, never written or deleted while the run lives: a
    // second setup sees that it is in use.
    FFile.reset(new TFileHandle(CreateFileA(FName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    std::string start = JournalHeaderBytes() + JournalEntryBytes({jkRun, 0, {appId, FCopies}});
    if (!tempDir.empty()) start += JournalEntryBytes({jkDirectoryCreated, 0, {tempDir}});
    WriteAll(FFile->Get(), start);
    return;
  }
  throw Exception("Setup kann kein Protokoll f\xFCr die Installation anlegen.");
}

TJournalWriter::~TJournalWriter() = default;

void TJournalWriter::Append(TJournalKind kind, uint32_t number,
                            const std::vector<std::string>& fields) {
  WriteAll(FFile->Get(), JournalEntryBytes({kind, number, fields}));
}

void TJournalWriter::Finish() {
  if (!FFile) return;
  try {
    Append(jkRunFinished, 0, {});
  } catch (const Exception&) {
  }
  // The journal goes before the copies: a journal without them would
  // undo a run that has ended.
  FFile.reset();
  DeleteFileA(FName.c_str());
  RemoveCopiesFolder(FCopies);
}

void RemoveCopiesFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (search.Valid()) do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const std::string file = folder + "\\" + found.cFileName;
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file.c_str());
      }
    } while (FindNextFileA(search.Get(), &found));
  RemoveDirectoryA(folder.c_str());
}
