// The eight pages of the wizard: where each is shown, its caption, its
// buttons, and which pages the setup at hand skips.
#pragma once

enum TWizardPage {
  wpWelcome,
  wpLicense,
  wpInfoBefore,
  wpSelectDir,
  wpSelectGroup,
  wpReady,
  wpInfoAfter,
  wpFinished
};
constexpr int WizardPageCount = 8;
constexpr int NoInnerPage = -1;

struct TPageLayout {
  int OuterPage;
  int InnerPage;  // NoInnerPage: the inner notebook keeps its page
  const char* Caption;
  const char* NextCaption;
  const char* CancelCaption;
};
const TPageLayout& PageLayout(int page);
extern const char* const BackCaption;

// What the setup data provides and allows.
struct TPageConditions {
  bool HasLicense = false;
  bool HasInfoBefore = false;
  bool HasInfoAfter = false;
  bool DirPage = false;    // UseAppDir set, SkipDirPage not
  bool GroupPage = false;  // a group is needed, SkipGroupPage not
};

bool SkipPage(int page, const TPageConditions& c);
// The page Next or Back leads to from page (Next on the ready and finished
// pages leaves the wizard instead).
int NextPage(int page, const TPageConditions& c);
int PreviousPage(int page, const TPageConditions& c);
bool BackVisible(int page, const TPageConditions& c);
bool CancelVisible(int page);
