// Expanding any text either succeeds or raises the setup's own error; a text
// without braces comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DirValues.h"
#include "ExpandConst.h"
#include "SetupErrors.h"

namespace {

TSetupDirs MakeDirs() {
  TSetupDirs d;
  d.InstallDir = "C:\\";
  d.SourceDir = "A:\\{app}";
  d.GroupName = "G\\";
  d.SystemDir = "C:\\WINDOWS\\SYSTEM";
  FillShellFolders(d, true, false, [](int id) { return id == 0x02 ? std::string() : "P:\\" + std::to_string(id) + "\\"; });
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TSetupDirs dirs = MakeDirs();
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::string out = ExpandConstantsWith(text, dirs, [](const std::string& name) { return name + "\\{%" + name + "}"; });
    if (text.find('{') == std::string::npos && out != text) std::abort();
  } catch (const Exception&) {
  }
  return 0;
}
