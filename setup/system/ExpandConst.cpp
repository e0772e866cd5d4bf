#include "ExpandConst.h"

#include <cstdio>

#include "PathUtil.h"
#include "SetupErrors.h"
#include "Strings.h"

const char* const MissingFolderMessage = "Interner Fehler C100";

namespace {

const char* const UserFolderNames[ShellFolderCount] = {
    "userdesktop", "userstartmenu", "userprograms", "userstartup", "sendto", "fonts"};
const char* const CommonFolderNames[ShellFolderCount] = {
    "commondesktop", "commonstartmenu", "commonprograms", "commonstartup", "sendto", "fonts"};

struct TReplacement {
  bool Replace = false;
  std::string Value;
  bool SlashRule = true;  // a value ending in "\" swallows a "\" right after it
};

TReplacement With(const std::string& value, bool slashRule = true) {
  return {true, value, slashRule};
}

const std::string* PlainDirectory(const std::string& name, const TSetupDirs& d) {
  struct Entry {
    const char* Name;
    const std::string TSetupDirs::*Field;
  };
  static const Entry table[] = {
      {"src", &TSetupDirs::SourceDir},       {"tmp", &TSetupDirs::TempDir},
      {"app", &TSetupDirs::InstallDir},      {"win", &TSetupDirs::WinDir},
      {"sys", &TSetupDirs::SystemDir},       {"sd", &TSetupDirs::SysDrive},
      {"pf", &TSetupDirs::ProgramFilesPath}, {"cf", &TSetupDirs::CommonFilesPath},
  };
  for (const Entry& e : table)
    if (name == e.Name) return &(d.*e.Field);
  return nullptr;
}

// The shell-folder value of name, found first in the user row, then in the
// common row; nullptr when name is no shell folder.
const std::string* ShellFolder(const std::string& name, const TSetupDirs& d) {
  for (int i = 0; i < ShellFolderCount; ++i)
    if (name == UserFolderNames[i]) return &d.UserShellFolders[i];
  for (int i = 0; i < ShellFolderCount; ++i)
    if (name == CommonFolderNames[i]) return &d.CommonShellFolders[i];
  return nullptr;
}

TReplacement Resolve(const std::string& name, const TSetupDirs& d, const EnvLookup& env) {
  if (name.empty()) return {};
  if (name[0] == '%') return With(env(name.substr(1)));
  if (name == "\\") return With("\\", false);
  if (const std::string* dir = PlainDirectory(name, d)) return With(*dir);
  if (name == "groupname") return With(d.GroupName, false);
  const std::string& programs = d.CommonShellFolders[2];
  if (name == "group") {
    if (programs.empty()) throw Exception(MissingFolderMessage);
    return With(AppendSlash(programs) + d.GroupName);
  }
  if (const std::string* folder = ShellFolder(name, d)) {
    if (!folder->empty()) return With(*folder);
    if (name == "fonts") return With(d.FontsDir);
    throw Exception(MissingFolderMessage);
  }
  return {};
}

}  // namespace

std::string ExpandConstantsWith(const std::string& text, const TSetupDirs& dirs,
                                const EnvLookup& env) {
  std::string s = text;
  size_t p = 0;
  for (;;) {
    size_t i = s.find('{', p);
    if (i == std::string::npos) break;
    size_t j = s.find_first_of("{}", i + 1);
    if (j == std::string::npos) {
      p = i + 1;
      continue;
    }
    if (s[j] == '{') {  // "{{" is a literal "{"
      s.erase(j, 1);
      p = j;
      continue;
    }
    p = j + 1;
    TReplacement r = Resolve(s.substr(i + 1, j - i - 1), dirs, env);
    if (!r.Replace) continue;
    s.replace(i, j - i + 1, r.Value);
    p = i + r.Value.size();
    if (r.SlashRule && !r.Value.empty() && r.Value.back() == '\\' && p < s.size() && s[p] == '\\')
      s.erase(p, 1);
  }
  return s;
}

std::string RequiredSpaceText(uint32_t totalUnpackedSize) {
  const uint32_t mb = 1048576;
  uint32_t whole = totalUnpackedSize / mb;
  uint32_t rest = totalUnpackedSize % mb;
  uint32_t tenths = rest * 10 / mb + (rest * 10 % mb != 0 ? 1 : 0);
  if (tenths == 10) {
    ++whole;
    tenths = 0;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%u.%u", static_cast<unsigned>(whole),
                static_cast<unsigned>(tenths));
  return buf;
}

std::string ExpandMessageTokensWith(const std::string& text, const std::string& appTitle,
                                    const std::string& appTitleWithVersion,
                                    uint32_t totalUnpackedSize) {
  std::string s = ReplaceAll(text, "[name]", appTitle);
  s = ReplaceAll(s, "[name/ver]", appTitleWithVersion);
  return ReplaceAll(s, "[mb]", RequiredSpaceText(totalUnpackedSize));
}

std::string ExpandMessageTokens(const std::string& text, const TSetupData& data) {
  return ExpandMessageTokensWith(text, data.Header.AppTitle, data.Header.AppTitleWithVersion,
                                 data.TotalUnpackedSize);
}
