/*
 * Turns a record into one line for the setup log: its kind's name, or "Art" and the number for an
 * unknown kind, then each of its strings in quotes and its flags.
 */
#include "UndoRecordText.h"

#include <cstdio>

namespace {

// By record kind.
const char* const KindNames[] = {
    "Programm starten",
    "Verzeichnis entfernen",
    "Datei entfernen",
    "Programmgruppe",
    "INI-Eintrag",
    "INI-Abschnitt",
    "Registrierungsschl\xFCssel",
    "Registrierungswert leeren",
    "Registrierungsschl\xFCssel, wenn leer",
    "Registrierungswert",
};
const size_t KindCount = sizeof KindNames / sizeof KindNames[0];

}  // namespace

std::string DescribeUndoRecord(const TUndoRecord& record) {
  char head[48];
  if (record.Kind < KindCount)
    std::snprintf(head, sizeof head, "%s", KindNames[record.Kind]);
  else
    std::snprintf(head, sizeof head, "Art %u", unsigned(record.Kind));
  std::string text = head;
  for (const std::string& s : UndoRecordStrings(record)) text += " \"" + s + "\"";
  char flags[24];
  std::snprintf(flags, sizeof flags, " (Flags %ld)", long(record.Flags));
  return text + flags;
}
