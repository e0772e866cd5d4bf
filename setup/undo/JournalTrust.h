#pragma once
// Which setup may undo which journal. Undoing a journal changes the machine
// with the rights of the setup that undoes it, so a journal is undone only
// where no writer with fewer rights, or another user, can have put it: an
// administrator's setup undoes the journals of the Windows folder's journal
// folder (which only administrators and the system may write) that an
// administrator or the system owns; any other setup those of its user's
// temporary folder that its user owns. A journal that changes the current
// user's registry hive is undone only by its writer's setup.
#include <string>

// What a setup knows of one journal it found.
struct TJournalFacts {
  bool SetupIsAdmin = false;     // the setup that found it has administrator rights
  bool IsNT = true;              // false: the 95 family, without owners or rights
  bool InWindowsFolder = false;  // else in the user's temporary folder
  std::string OwnSid;            // the user of the setup that found it
  std::string OwnerSid;          // the journal file's owner
  std::string WriterSid;         // as the run entry says; empty before version 2
  bool WriterElevated = false;
  bool NamesUserHive = false;
};

enum TJournalVerdict {
  jvUndo,
  jvForAdministrator,  // left for a setup with administrator rights
  jvForItsUser,        // left for its writer's next setup
  jvUntrusted,         // never undone here: a writer with fewer rights could have made it
};

TJournalVerdict JudgeJournal(const TJournalFacts& facts);

// The owners an administrator's setup trusts besides its own user.
extern const char* const AdministratorsSid;
extern const char* const SystemSid;
