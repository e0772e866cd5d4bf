/*
 * Maps each wizard page to its notebook pages, caption and button texts, and works out Next and
 * Back by stepping over the pages the conditions skip.
 */
#include "WizardPages.h"

const char* const BackCaption =
    "< &Zur\xFC"
    "ck";

namespace {
const char* const Next = "&Weiter >";
const char* const Cancel = "&Abbrechen";

// Indexed by TWizardPage; outer page 0 holds the picture and inner notebook, and the licence page
// relabels Next and Cancel as Yes and No.
const TPageLayout Layouts[WizardPageCount] = {
    {0, 0, "Willkommen", Next, Cancel},
    {1, NoInnerPage, "Software-Lizenzvertrag", "&Ja", "&Nein"},
    {2, NoInnerPage, "Informationen", Next, Cancel},
    {0, 1, "Zielverzeichnis w\xE4hlen", Next, Cancel},
    {0, 2, "Programmgruppe w\xE4hlen", Next, Cancel},
    {0, 3, "Bereit zur Installation", "&Installieren", Cancel},
    {3, NoInnerPage, "Informationen", Next, Cancel},
    {0, 4, "Setup abgeschlossen", "&Beenden", Cancel},
};
}  // namespace

const TPageLayout& PageLayout(int page) { return Layouts[page]; }

bool SkipPage(int page, const TPageConditions& c) {
  switch (page) {
    case wpLicense: return !c.HasLicense;
    case wpInfoBefore: return !c.HasInfoBefore;
    case wpSelectDir: return !c.DirPage;
    case wpSelectGroup: return !c.GroupPage;
    default: return false;
  }
}

int NextPage(int page, const TPageConditions& c) {
  // Only four pages can be skipped; from welcome with no licence and no information text, pages 1
  // and 2 are passed and 3 is returned when DirPage is set.
  do ++page;
  while (page < wpFinished && SkipPage(page, c));
  return page;
}

int PreviousPage(int page, const TPageConditions& c) {
  if (page == wpWelcome) return page;
  do --page;
  while (page > wpWelcome && SkipPage(page, c));
  return page;
}

bool BackVisible(int page, const TPageConditions& c) {
  return (page >= wpLicense && page <= wpReady) || (page == wpFinished && c.HasInfoAfter);
}

bool CancelVisible(int page) { return page <= wpReady; }
