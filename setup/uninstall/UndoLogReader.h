#pragma once
// Reading the uninstall data file back into the log's records, for the
// uninstaller. Anything that the install run's writer cannot have written is
// refused before a single record is applied.
#include <string>
#include <vector>

#include "SetupErrors.h"
#include "UndoFormat.h"

// The file is not an uninstall data file, or it is damaged. The message is
// shown as it stands.
class EUndoLogRefused : public Exception {
 public:
  using Exception::Exception;
};

struct TUndoLog {
  std::string AppId;
  std::string AppDir;
  bool AdminInstall = false;
  std::vector<TUndoRecord> Records;  // oldest first
};

extern const char* const UndoLogForeignText;
extern const char* const UndoLogDamagedText;

// The log that the file's bytes hold; raises EUndoLogRefused.
TUndoLog ParseUndoLog(const std::string& bytes);
