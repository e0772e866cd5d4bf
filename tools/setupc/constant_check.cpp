#include "constant_check.h"

#include <algorithm>
#include <cctype>

#include "ConstantNames.h"

namespace setupc {

namespace {

// Where an expanded value is used, and so which constants have a value there.
enum class Use {
  Install,     // during the installation
  DefaultDir,  // before the wizard has chosen {app} and the group
  Uninstall,   // kept for the uninstaller, after setup's own folders are gone
};

struct ExpandedKeys {
  const char* Kind;
  std::vector<std::string> Keys;
  Use Where;
};

const std::vector<ExpandedKeys> kExpanded = {
    {"setup", {"default-dir"}, Use::DefaultDir},
    {"dir", {"path"}, Use::Install},
    {"file", {"target"}, Use::Install},
    {"icon", {"link", "target", "arguments", "start-dir", "icon-file"}, Use::Install},
    {"ini", {"file", "section", "key", "value"}, Use::Install},
    {"registry", {"key", "value-name", "data"}, Use::Install},
    {"install-delete", {"pattern"}, Use::Install},
    {"uninstall-delete", {"pattern"}, Use::Uninstall},
    {"run", {"program", "arguments", "start-dir"}, Use::Install},
    {"uninstall-run", {"program", "arguments", "start-dir"}, Use::Uninstall}};

const char kBraceHint[] = " (a literal brace is written '{{')";

std::string KnownNames() {
  std::string s;
  for (int i = 0; i < ConstantNameCount; ++i) s += "{" + std::string(ConstantNames[i].Name) + "}, ";
  return s + "{%NAME}";
}

// "{12345678-ABCD-...}": setup leaves a name it does not know as it stands,
// and class identifiers in registry keys rely on it.
bool IsGuid(const std::string& name) {
  static const char kShape[] = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (name.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (kShape[i] == '-' ? name[i] != '-' : !std::isxdigit(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

const char* Problem(const TConstantName& c, Use where) {
  if (where == Use::DefaultDir && c.Time == ctAfterWizard)
    return "has no value yet when the wizard proposes the folder";
  if (where == Use::Uninstall && c.Time == ctSetupOnly)
    return "names a folder of setup's own, gone when the uninstaller runs";
  return nullptr;
}

void CheckName(const BlockReader& r, const Field& f, const std::string& name, Use where) {
  const std::string shown = "'{" + name + "}' in '" + f.Key + "'";
  if (name.size() > 1 && name[0] == EnvironmentPrefix) return;
  if (IsGuid(name)) return;
  const TConstantName* c = FindConstantName(name);
  if (!c) r.FailAt(f, "unknown constant " + shown + " (known: " + KnownNames() + ")" + kBraceHint);
  if (const char* problem = Problem(*c, where))
    r.FailAt(f, "the constant " + shown + " " + problem);
}

// Scans the way setup expands: "{{" is a brace, "{name}" a constant.
void CheckField(const BlockReader& r, const Field& f, Use where) {
  const std::string& s = f.Value;
  for (size_t i = s.find('{'); i != std::string::npos;) {
    size_t j = s.find_first_of("{}", i + 1);
    if (j == i + 1 && s[j] == '{') {
      i = s.find('{', j + 1);
      continue;
    }
    if (j == std::string::npos || s[j] == '{')
      r.FailAt(f, "unclosed constant '" + s.substr(i, j == std::string::npos ? j : j - i) +
                      "' in '" + f.Key + "'" + kBraceHint);
    CheckName(r, f, s.substr(i + 1, j - i - 1), where);
    i = s.find('{', j + 1);
  }
}

}  // namespace

void CheckConstants(const BlockReader& r) {
  for (const ExpandedKeys& e : kExpanded) {
    if (r.Blk.Kind != e.Kind) continue;
    for (const Field& f : r.Blk.Fields)
      if (std::find(e.Keys.begin(), e.Keys.end(), f.Key) != e.Keys.end()) CheckField(r, f, e.Where);
  }
}

}  // namespace setupc
