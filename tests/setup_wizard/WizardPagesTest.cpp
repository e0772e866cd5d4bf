/*
 * Checks the page order without windows: NextPage and PreviousPage for every mix of four page
 * conditions, then the Back and Cancel visibility and the captions PageLayout gives the final
 * pages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WizardPages.h"

namespace {
// The pages Next walks through from the welcome page to the ready page.
std::vector<int> Walk(const TPageConditions& c) {
  // Ends only on wpReady, so every mix of conditions has to lead there.
  std::vector<int> pages = {wpWelcome};
  while (pages.back() != wpReady) pages.push_back(NextPage(pages.back(), c));
  return pages;
}
}  // namespace

TEST(WizardPages, NextAndBackSkipTheSamePages) {
  // Each of the four bits turns one page on; bits 5 gives licence and directory page, so Welcome,
  // License, SelectDir, Ready.
  for (int bits = 0; bits < 16; ++bits) {
    TPageConditions c;
    c.HasLicense = bits & 1;
    c.HasInfoBefore = bits & 2;
    c.DirPage = bits & 4;
    c.GroupPage = bits & 8;
    std::vector<int> expected = {wpWelcome};
    if (c.HasLicense) expected.push_back(wpLicense);
    if (c.HasInfoBefore) expected.push_back(wpInfoBefore);
    if (c.DirPage) expected.push_back(wpSelectDir);
    if (c.GroupPage) expected.push_back(wpSelectGroup);
    expected.push_back(wpReady);
    std::vector<int> forward = Walk(c);
    EXPECT_EQ(forward, expected) << bits;
    std::vector<int> back = {wpReady};
    while (back.back() != wpWelcome) back.push_back(PreviousPage(back.back(), c));
    EXPECT_EQ(std::vector<int>(back.rbegin(), back.rend()), expected) << bits;
  }
}

TEST(WizardPages, FinalPagesAndButtons) {
  TPageConditions with, without;
  with.HasInfoAfter = true;
  EXPECT_EQ(PreviousPage(wpFinished, with), wpInfoAfter);
  // PreviousPage of the welcome page is the welcome page itself, which is where the backward walk
  // above stops.
  EXPECT_EQ(PreviousPage(wpWelcome, with), wpWelcome);
  EXPECT_TRUE(BackVisible(wpFinished, with));
  EXPECT_FALSE(BackVisible(wpFinished, without));
  EXPECT_FALSE(BackVisible(wpWelcome, with));
  EXPECT_FALSE(BackVisible(wpInfoAfter, with));
  EXPECT_TRUE(BackVisible(wpReady, without));
  EXPECT_TRUE(CancelVisible(wpReady));
  EXPECT_FALSE(CancelVisible(wpInfoAfter));
  EXPECT_FALSE(CancelVisible(wpFinished));
  EXPECT_STREQ(PageLayout(wpLicense).NextCaption, "&Ja");
  EXPECT_STREQ(PageLayout(wpLicense).CancelCaption, "&Nein");
  EXPECT_STREQ(PageLayout(wpReady).NextCaption, "&Installieren");
  EXPECT_STREQ(PageLayout(wpFinished).NextCaption, "&Beenden");
  EXPECT_EQ(PageLayout(wpInfoAfter).OuterPage, 3);
  EXPECT_EQ(PageLayout(wpLicense).InnerPage, NoInnerPage);
}
