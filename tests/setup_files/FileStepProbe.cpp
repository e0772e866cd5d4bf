// Runs the file step of a setup that installs ROOT\src\neu.dll as
// ROOT\App\busy.dll with replacement at restart, under the Windows version
// that Wine gives this program: file_step_probe ROOT. Writes ROOT\result.txt:
// "NeedsRestart=0|1" and a "Record=" line per file record, its strings
// joined by '|'.
#include <windows.h>

#include <fstream>

#include "Install.h"
#include "InstallFiles.h"
#include "UndoFormat.h"
#include "WinPlatform.h"
#include "compile.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  TSetupContext setup;
  setup.System = DetectPlatform();
  setup.System.IsAdmin = HasAdminRights(setup.System.Version);
  const setupc::CompileResult compiled = setupc::CompileSetup(
      "setup\n  title = Quaderon\nfile\n  source = neu.dll\n  target = {app}\\busy.dll\n"
      "  flags = restart-replace\n",
      root + "\\src", root + "\\disk", {});
  setup.Data.FileItems = compiled.Data.FileItems;
  setup.Data.FileLocations = compiled.Data.FileLocations;
  setup.Dirs.SourceDir = root + "\\disk";
  setup.Dirs.InstallDir = root + "\\App";
  setup.Dirs.TempDir = root + "\\tmp";
  TApplication application;
  TInstallForm form(setup);
  form.Show();
  InstallFiles(setup, form.Run);
  std::ofstream out(root + "\\result.txt", std::ios::binary);
  out << "NeedsRestart=" << (setup.NeedsRestart() ? 1 : 0) << "\n";
  for (const TUndoRecord& record : form.UndoLog.Records()) {
    if (record.Kind != rkRemoveFile) continue;
    out << "Record=";
    for (const std::string& s : UndoRecordStrings(record)) out << s << "|";
    out << "\n";
  }
  return 0;
}
