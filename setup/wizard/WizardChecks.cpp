/*
 * Checks typed directory and group names by their text alone and builds the German refusal and
 * question texts the wizard shows. DirectoryTextProblem and GroupNameProblem each return the full
 * message on refusal and an empty string when the text passes. The character list quoted in a
 * message comes from the same set that is tested, spaced out by SpaceOutChars. Nothing here
 * touches the disk or keeps state.
 */
#include "WizardChecks.h"

#include "Format.h"

const char* const UncPathMessage =
    "Setup kann nicht in einen UNC-Pfadnamen installieren. Wenn Sie auf ein Netzwerklaufwerk "
    "installieren wollen, m\xFCssen Sie dem Netzwerkpfad einen Laufwerksbuchstaben zuordnen.";
const char* const FullPathMessage =
    "Sie m\xFCssen einen vollst\xE4ndigen Pfad mit Laufwerksbuchstabe angeben, zum "
    "Beispiel:\r\nC:\\Programm";
const char* const NoSuchDriveMessage =
    "Das angegebene Laufwerk existiert nicht. Bitte w\xE4hlen Sie ein anderes.";
const char* const NoGroupNameMessage = "Sie m\xFCssen einen Gruppennamen angeben.";
const char* const NotEnoughSpaceCaption = "Nicht gen\xFCgend Festplattenspeicher";
const char* const DirExistsCaption = "Verzeichnis existiert bereits";

namespace {

const char* const DirCharsMessage =
    "Verzeichnisnamen d\xFCrfen keines der folgenden Zeichen enthalten:\r\n\r\n%s";
const char* const GroupCharsMessage =
    "Der Gruppenname darf keines der folgenden Zeichen enthalten:\r\n\r\n%s";

const char* const NameChars = "/:*?\"<>|";

// Everything up to and including the blank counts, so tabs and line breaks are trimmed too; bytes
// above 127 stay because of the unsigned cast.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Control characters are refused with the same message: no file name may
// hold them, though the list shows only the visible ones.
bool HasInvalidChar(const std::string& s, size_t from, const std::string& invalid) {
  // Starting at from lets the caller skip a prefix such as the drive part of a directory, whose
  // colon would otherwise be refused.
  for (size_t i = from; i < s.size(); ++i)
    if (invalid.find(s[i]) != std::string::npos || static_cast<unsigned char>(s[i]) < ' ')
      return true;
  return false;
}

std::string CharsMessage(const char* format, const std::string& invalid) {
  return Format(format, {SpaceOutChars(invalid)});
}

}  // namespace

std::string TrimBlanks(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlankOrControl(s[first])) ++first;
  while (last > first && IsBlankOrControl(s[last - 1])) --last;
  return s.substr(first, last - first);
}

std::string InvalidDirectoryChars(bool newShell) {
  return newShell ? std::string(NameChars) : std::string(NameChars) + ",()[]";
}

std::string InvalidGroupChars(bool newShell) {
  // Only the old shell's set holds a backslash, so a nested group name passes only with the new
  // shell; both sets refuse a comma.
  return newShell ? std::string(NameChars) + "," : "\\" + std::string(NameChars) + ",";
}

// For example "/:*?" becomes "/ : * ?"; a blank in the input is dropped rather than doubled.
std::string SpaceOutChars(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == ' ') continue;
    if (!r.empty()) r += ' ';
    r += c;
  }
  return r;
}

std::string DirectoryTextProblem(const std::string& dir, bool newShell) {
  // Two backslashes anywhere count as UNC, not only at the start, and this test comes before the
  // drive-letter form.
  if (dir.find("\\\\") != std::string::npos) return UncPathMessage;
  // At least four characters with a colon and a backslash after the first, so a bare root like
  // "C:\" is refused; CheckDirectory tests the letter against real drives.
  if (dir.size() < 4 || dir[1] != ':' || dir[2] != '\\') return FullPathMessage;
  std::string invalid = InvalidDirectoryChars(newShell);
  if (HasInvalidChar(dir, 3, invalid)) return CharsMessage(DirCharsMessage, invalid);
  return std::string();
}

std::string NormalizeGroupName(const std::string& name) {
  std::string s = TrimBlanks(name);
  // Each pass removes one of two adjacent backslashes, so a run of three becomes one after two
  // passes; "\Games\\New\" ends as "Games\New".
  for (size_t at; (at = s.find("\\\\")) != std::string::npos;) s.erase(at, 1);
  if (!s.empty() && s.front() == '\\') s.erase(0, 1);
  if (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

std::string GroupNameProblem(const std::string& name, bool newShell) {
  if (name.empty()) return NoGroupNameMessage;
  std::string invalid = InvalidGroupChars(newShell);
  if (HasInvalidChar(name, 0, invalid)) return CharsMessage(GroupCharsMessage, invalid);
  return std::string();
}

std::string NotEnoughSpaceQuestion(uint32_t required, uint64_t freeBytes) {
  return Format(
      "Setup ben\xF6tigt mindestens %s KB freien Festplattenspeicher, auf dem ausgew\xE4hlten "
      "Laufwerk sind jedoch nur %s KB vorhanden.\r\nM\xF6"
      "chten Sie dennoch fortfahren?",
      {std::to_string(required / 1024), std::to_string(freeBytes / 1024)});
}

std::string DirExistsQuestion(const std::string& dir) {
  return Format(
      "Das Verzeichnis %s ist bereits vorhanden.\r\n\r\nM\xF6"
      "chten Sie die Anwendung trotzdem "
      "in diesem Verzeichnis installieren?",
      {dir});
}
