#pragma once
// The journal entries a step writes just before it changes the machine,
// each with what the change is about to replace, read from the machine
// now. Every call does nothing without a journal (journal null).
#include <cstdint>
#include <string>
#include <vector>

class TJournalWriter;

// Only when nothing is at path: a created file is deleted again.
void AheadOfFileCreated(TJournalWriter* journal, const std::string& path);
// The same for each of paths, in one write (with what is staged).
void AheadOfFilesCreated(TJournalWriter* journal, const std::vector<std::string>& paths);
void AheadOfDirectoryCreated(TJournalWriter* journal, const std::string& path);
void AheadOfDirectoryRemoved(TJournalWriter* journal, const std::string& path);
// The first key of the path that is not there yet; nothing when all are.
void AheadOfRegistryKey(TJournalWriter* journal, uint32_t root, const std::string& key);
// The value's old type and data, or that it was not there.
void AheadOfRegistryValue(TJournalWriter* journal, uint32_t root, const std::string& key,
                          const std::string& name);
// Every key and value of the tree at key, so that it can be made again.
void AheadOfRegistryTreeDeleted(TJournalWriter* journal, uint32_t root, const std::string& key);
// The entry's old value, or that it was not there; an empty file is the
// Windows profile. A file named with its folder that is not there yet is
// announced as created.
void AheadOfIniEntry(TJournalWriter* journal, const std::string& file, const std::string& section,
                     const std::string& key);
// A Program Manager group (item empty) or item about to be made.
void AheadOfProgManEntry(TJournalWriter* journal, const std::string& group,
                         const std::string& item);
// A new library about to register itself: undone, it unregisters itself.
void AheadOfLibraryRegistered(TJournalWriter* journal, const std::string& path);
// A new font about to be added to the session's font table.
void AheadOfFontAdded(TJournalWriter* journal, const std::string& fontFile);
