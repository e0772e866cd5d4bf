/*
 * Keeps the uninstall log's records in memory, writing one log line for each record as it is
 * added, and saves them as the uninstall data file. Saving reserves a zeroed header, appends every
 * record, then rewinds and fills in the header with the real count, so the header is written only
 * after all records are. TExclusiveFile turns every failed create, write, seek or close into an
 * InOutErrorOf exception.
 */
#include "UndoChanges.h"

#include <windows.h>

#include "SetupLog.h"
#include "SysErrors.h"
#include "UndoRecordText.h"

namespace {

// The file, open for writing and shared with no one, for as long as it lives.
class TExclusiveFile {
 public:
  explicit TExclusiveFile(const std::string& path)
      : FHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (FHandle == INVALID_HANDLE_VALUE) throw InOutErrorOf(GetLastError());
  }
  TExclusiveFile(const TExclusiveFile&) = delete;
  TExclusiveFile& operator=(const TExclusiveFile&) = delete;
  ~TExclusiveFile() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
  }
  void Write(const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(FHandle, bytes.data(), DWORD(bytes.size()), &written, nullptr))
      throw InOutErrorOf(GetLastError());
    // A short write that reports no error is raised as a full disk.
    if (written != bytes.size()) throw InOutErrorOf(ERROR_DISK_FULL);
  }
  void Rewind() {
    if (SetFilePointer(FHandle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
      throw InOutErrorOf(GetLastError());
  }
  void Close() {
    // The handle is cleared before CloseHandle, so the destructor never closes it twice, even when
    // Close throws.
    HANDLE h = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) throw InOutErrorOf(GetLastError());
  }

 private:
  HANDLE FHandle;
};

}  // namespace

void TUndoChanges::AddRecord(uint8_t kind, const std::vector<std::string>& strings, int32_t flags) {
  FRecords.push_back(MakeUndoRecord(kind, strings, flags));
  LogLine("Eintrag: " + DescribeUndoRecord(FRecords.back()));
}

void TUndoChanges::Clear() {
  FRecords.clear();
  AppId.clear();
  AppDir.clear();
  AdminInstall = false;
}

void TUndoChanges::SaveToFile(const std::string& path) const {
  TExclusiveFile file(path);
  // Placeholder of header size, overwritten once the count is known.
  file.Write(std::string(UndoHeaderSize, '\0'));
  int32_t count = 0;
  for (const TUndoRecord& record : FRecords) {
    file.Write(UndoRecordBytes(record));
    ++count;
  }
  file.Rewind();
  file.Write(UndoHeaderBytes(AppId, AppDir, AdminInstall, count));
  file.Close();
}
