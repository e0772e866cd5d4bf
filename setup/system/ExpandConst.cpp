/*
 * Expands "{name}" constants by scanning for brace pairs and asking Resolve for each name's
 * replacement. Unknown names and a '{' with no closing brace stay as written. Also fills the
 * bracketed message tokens, including the required space in megabytes rounded up to tenths.
 */
#include "ExpandConst.h"

#include <cstdio>

#include "ConstantNames.h"
#include "PathUtil.h"
#include "SetupErrors.h"
#include "Strings.h"

const char* const MissingFolderMessage = "Interner Fehler C100";

namespace {

struct TReplacement {
  // Replace false leaves the braces and name as written.
  bool Replace = false;
  std::string Value;
  bool SlashRule = true;  // a value ending in "\" swallows a "\" right after it
};

TReplacement With(const std::string& value, bool slashRule = true) {
  return {true, value, slashRule};
}

TReplacement ShellFolder(const TConstantName& c, const TSetupDirs& d) {
  const std::string& folder = c.Kind == ckUserShellFolder ? d.UserShellFolders[c.ShellIndex]
                                                          : d.CommonShellFolders[c.ShellIndex];
  if (!folder.empty()) return With(folder);
  if (c.ShellIndex == FontsShellIndex) return With(d.FontsDir);
  throw Exception(MissingFolderMessage);
}

// An empty or unknown name is kept verbatim. A leading '%' takes the environment value, which may
// be empty; otherwise the row's kind picks the source.
TReplacement Resolve(const std::string& name, const TSetupDirs& d, const EnvLookup& env) {
  if (name.empty()) return {};
  if (name[0] == EnvironmentPrefix) return With(env(name.substr(1)));
  const TConstantName* c = FindConstantName(name);
  if (!c) return {};
  switch (c->Kind) {
    case ckDirectory: return With(d.*(c->Directory));
    case ckGroupName: return With(d.GroupName, false);
    case ckGroup: {
      const std::string& programs = d.CommonShellFolders[c->ShellIndex];
      // Needs the common programs folder: "C:\Progs" and group "App" give "C:\Progs\App".
      if (programs.empty()) throw Exception(MissingFolderMessage);
      return With(AppendSlash(programs) + d.GroupName);
    }
    case ckUserShellFolder:
    case ckCommonShellFolder: return ShellFolder(*c, d);
    // The slash rule is off here, so "{\}\" keeps both backslashes.
    case ckBackslash: return With("\\", false);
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
    // The nearest brace after i decides. If there is none, this '{' stays and the scan moves on.
    size_t j = s.find_first_of("{}", i + 1);
    if (j == std::string::npos) {
      p = i + 1;
      continue;
    }
    // "{{app}" loses its second '{' and becomes "{app}". The scan resumes at 1, finds no '{', and
    // the text stays literal.
    if (s[j] == '{') {  // "{{" is a literal "{"
      s.erase(j, 1);
      p = j;
      continue;
    }
    // p moves past '}' first, so an unresolved name is skipped and the scan continues after it.
    p = j + 1;
    TReplacement r = Resolve(s.substr(i + 1, j - i - 1), dirs, env);
    if (!r.Replace) continue;
    s.replace(i, j - i + 1, r.Value);
    // Scanning resumes after the inserted value, so braces inside a value are never expanded.
    p = i + r.Value.size();
    // With app "C:\", "{app}\x" gives "C:\x" rather than "C:\\x".
    if (r.SlashRule && !r.Value.empty() && r.Value.back() == '\\' && p < s.size() && s[p] == '\\')
      s.erase(p, 1);
  }
  return s;
}

std::string RequiredSpaceText(uint32_t totalUnpackedSize) {
  const uint32_t mb = 1048576;
  uint32_t whole = totalUnpackedSize / mb;
  uint32_t rest = totalUnpackedSize % mb;
  // Any remainder rounds up a tenth: 1153434 bytes gives whole 1 and rest 104858. Then 1048580 /
  // 1048576 is 1 with remainder 4, so tenths is 2 and the text is "1.2".
  uint32_t tenths = rest * 10 / mb + (rest * 10 % mb != 0 ? 1 : 0);
  // A rest just under 1 MB rounds to ten tenths, which carries into the whole part: "2.0", not
  // "1.10".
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
  // Each token is replaced wherever it appears.
  std::string s = ReplaceAll(text, "[name]", appTitle);
  s = ReplaceAll(s, "[name/ver]", appTitleWithVersion);
  return ReplaceAll(s, "[mb]", RequiredSpaceText(totalUnpackedSize));
}

std::string ExpandMessageTokens(const std::string& text, const TSetupData& data) {
  return ExpandMessageTokensWith(text, data.Header.AppTitle, data.Header.AppTitleWithVersion,
                                 data.TotalUnpackedSize);
}
