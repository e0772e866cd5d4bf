// Which setup undoes which journal, given the facts it finds: no journal
// crosses from a writer with fewer rights, or from another user, to the
// setup that undoes it. Wine runs every program as an administrator and
// enforces no rights, so the boundary itself is shown here, on the facts.
#include <gtest/gtest.h>

#include "JournalTrust.h"

namespace {

const char kMe[] = "S-1-5-21-10-20-30-1001";
const char kOther[] = "S-1-5-21-10-20-30-1002";

// An administrator's setup on NT finding a journal in the Windows folder's
// journal folder, owned by the Administrators group, written by its user.
TJournalFacts AdminFacts() {
  TJournalFacts facts;
  facts.SetupIsAdmin = true;
  facts.InWindowsFolder = true;
  facts.OwnSid = kMe;
  facts.OwnerSid = AdministratorsSid;
  facts.WriterSid = kMe;
  facts.WriterElevated = true;
  facts.NamesUserHive = true;
  return facts;
}

// A standard user's setup finding a journal of its own in its temporary folder.
TJournalFacts UserFacts() {
  TJournalFacts facts;
  facts.OwnSid = kMe;
  facts.OwnerSid = kMe;
  facts.WriterSid = kMe;
  facts.NamesUserHive = true;
  return facts;
}

}  // namespace

TEST(JournalTrust, EachJournalOnlyByTheSetupItBelongsTo) {
  struct Case {
    const char* what;
    TJournalFacts facts;
    TJournalVerdict verdict;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, TJournalFacts facts, TJournalVerdict verdict) {
    cases.push_back({what, facts, verdict});
  };
  add("an administrator's own killed run", AdminFacts(), jvUndo);
  TJournalFacts f = AdminFacts();
  f.OwnerSid = SystemSid;
  add("owned by the system", f, jvUndo);
  f = AdminFacts();
  f.OwnerSid = kMe;
  add("owned by the administrator who runs setup", f, jvUndo);
  f = AdminFacts();
  f.OwnerSid = kOther;
  add("owned by another user: planted", f, jvUntrusted);
  f.OwnerSid = "";
  add("owner unknown", f, jvUntrusted);
  f = AdminFacts();
  f.InWindowsFolder = false;
  add("planted in the temporary folder of an administrator", f, jvUntrusted);
  f = AdminFacts();
  f.WriterSid = kOther;
  add("another administrator's run, with its hive", f, jvForItsUser);
  f.NamesUserHive = false;
  add("another administrator's run, machine only", f, jvUndo);
  f = AdminFacts();
  f.WriterSid = "";
  add("version 1, owned by the group, with a hive", f, jvForItsUser);
  f.OwnerSid = kMe;
  add("version 1, owned by this administrator", f, jvUndo);
  f = AdminFacts();
  f.SetupIsAdmin = false;
  add("an administrator's journal found by a standard user", f, jvForAdministrator);
  add("a standard user's own run", UserFacts(), jvUndo);
  f = UserFacts();
  f.OwnerSid = kOther;
  add("another user's file in a shared temporary folder", f, jvUntrusted);
  f = UserFacts();
  f.WriterSid = kOther;
  add("naming another writer", f, jvForItsUser);
  f = UserFacts();
  f.WriterSid = "";
  add("version 1 of its own", f, jvUndo);
  f = UserFacts();
  f.WriterElevated = true;
  add("an elevated run's journal in the temporary folder", f, jvForAdministrator);
  f = UserFacts();
  f.IsNT = false;
  f.OwnerSid = f.OwnSid = f.WriterSid = "";
  f.SetupIsAdmin = true;
  f.InWindowsFolder = true;
  add("the 95 family, without owners", f, jvUndo);
  f.InWindowsFolder = false;
  add("the 95 family, a temporary folder it does not read", f, jvUntrusted);
  for (const Case& c : cases) EXPECT_EQ(JudgeJournal(c.facts), c.verdict) << c.what;
}
