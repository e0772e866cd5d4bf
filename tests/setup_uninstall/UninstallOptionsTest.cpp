// The uninstaller's command line and its decision about rights. Wine runs
// every program as an administrator, so the facts are given here.
#include <gtest/gtest.h>

#include "UninstallOptions.h"

TEST(UninstallOptions, FirstRunSwitchesInAnyCase) {
  TUninstallOptions o = ReadUninstallOptions({"/silent", "/Log=C:\\a b\\u.log"});
  EXPECT_TRUE(o.Silent);
  EXPECT_FALSE(o.VerySilent);
  EXPECT_FALSE(o.Removing);
  EXPECT_EQ(o.LogFileName, "C:\\a b\\u.log");

  o = ReadUninstallOptions({"/VERYSILENT", "/ELEVATED", "/SILENTLY"});
  EXPECT_TRUE(o.Silent && o.VerySilent && o.Elevated);
}

TEST(UninstallOptions, RemovingCopyTakesItsPlaceAndTheOptions) {
  TUninstallOptions o = ReadUninstallOptions(
      {"/REMOVE", "4711", "C:\\Programme\\Quaderon\\unins000.exe", "/VERYSILENT", "/RESULT=28"});
  EXPECT_TRUE(o.Removing);
  EXPECT_EQ(o.FirstRunId, 4711u);
  EXPECT_EQ(o.Program, "C:\\Programme\\Quaderon\\unins000.exe");
  EXPECT_TRUE(o.VerySilent);
  EXPECT_EQ(o.ResultHandle, "28");
  // Only the uninstaller writes this switch: in other case it is no switch.
  EXPECT_FALSE(ReadUninstallOptions({"/remove", "1", "x"}).Removing);
  EXPECT_FALSE(ReadUninstallOptions({"/REMOVE", "1"}).Removing);
}

TEST(UninstallOptions, PassedOnAsGiven) {
  EXPECT_EQ(PassedOnOptions(ReadUninstallOptions({})), "");
  EXPECT_EQ(PassedOnOptions(ReadUninstallOptions({"/SILENT", "/LOG=C:\\u.log"})),
            " /SILENT /LOG=C:\\u.log");
  EXPECT_EQ(PassedOnOptions(ReadUninstallOptions({"/SILENT", "/VERYSILENT", "/LOG=C:\\a b.log"})),
            " /VERYSILENT \"/LOG=C:\\a b.log\"");
}

TEST(UninstallRights, DecidedByWhoInstalledAndWhoRemoves) {
  struct Case {
    bool adminInstall, hasRights, canElevate, elevated;
    TRightsDecision expected;
  } cases[] = {
      {false, false, true, false, rdProceed},  // the user's own installation
      {false, false, false, false, rdProceed},
      {true, true, true, false, rdProceed},    // an administrator, elevated
      {true, true, false, false, rdProceed},   // Windows 95 and NT 4 as before
      {true, false, true, false, rdElevate},   // a user on Vista and later: ask Windows
      {true, false, true, true, rdRefuse},     // asked already, still without rights
      {true, false, false, false, rdRefuse},   // a user on NT 4: an administrator must
  };
  for (const Case& c : cases) {
    TRightsFacts facts;
    facts.AdminInstall = c.adminInstall;
    facts.HasAdminRights = c.hasRights;
    facts.CanElevate = c.canElevate;
    facts.Elevated = c.elevated;
    EXPECT_EQ(DecideRights(facts), c.expected)
        << c.adminInstall << c.hasRights << c.canElevate << c.elevated;
  }
}
