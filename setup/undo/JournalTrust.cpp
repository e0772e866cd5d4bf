#include "JournalTrust.h"

const char* const AdministratorsSid = "S-1-5-32-544";
const char* const SystemSid = "S-1-5-18";

namespace {

TJournalVerdict InWindowsFolder(const TJournalFacts& facts) {
  if (!facts.SetupIsAdmin) return jvForAdministrator;
  if (!facts.IsNT) return jvUndo;
  const std::string& owner = facts.OwnerSid;
  if (owner != AdministratorsSid && owner != SystemSid && owner != facts.OwnSid) return jvUntrusted;
  // A version 1 journal names no writer: its owner is the best witness, and
  // an owner that is a group names no user.
  const std::string& writer = facts.WriterSid.empty() ? owner : facts.WriterSid;
  return facts.NamesUserHive && writer != facts.OwnSid ? jvForItsUser : jvUndo;
}

TJournalVerdict InTempFolder(const TJournalFacts& facts) {
  // Its user can write the folder: never undone with more rights than theirs.
  if (facts.SetupIsAdmin) return jvUntrusted;
  if (!facts.IsNT) return jvUndo;
  if (facts.OwnerSid != facts.OwnSid) return jvUntrusted;
  if (!facts.WriterSid.empty() && facts.WriterSid != facts.OwnSid) return jvForItsUser;
  return facts.WriterElevated ? jvForAdministrator : jvUndo;
}

}  // namespace

TJournalVerdict JudgeJournal(const TJournalFacts& facts) {
  return facts.InWindowsFolder ? InWindowsFolder(facts) : InTempFolder(facts);
}
