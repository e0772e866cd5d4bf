// The uninstall data reader on arbitrary bytes: it either refuses them or
// returns records that the writer turns back into the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "UndoLogReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TUndoLog log;
  try {
    log = ParseUndoLog(bytes);
  } catch (const EUndoLogRefused&) {
    return 0;
  }
  std::string again = UndoHeaderBytes(log.AppId, log.AppDir, log.AdminInstall,
                                      int32_t(log.Records.size()));
  for (const TUndoRecord& r : log.Records) again += UndoRecordBytes(r);
  // The writer zeroes what the reader ignores (padding, link words, the bytes
  // after the name and the directory), so only the sizes must agree, and
  // reading the writer's bytes gives the same log.
  if (again.size() != bytes.size()) std::abort();
  TUndoLog back = ParseUndoLog(again);
  if (back.AppId != log.AppId || back.AppDir != log.AppDir ||
      back.AdminInstall != log.AdminInstall || back.Records.size() != log.Records.size())
    std::abort();
  for (size_t i = 0; i < log.Records.size(); ++i)
    if (back.Records[i].Kind != log.Records[i].Kind ||
        back.Records[i].Flags != log.Records[i].Flags || back.Records[i].Data != log.Records[i].Data)
      std::abort();
  return 0;
}
