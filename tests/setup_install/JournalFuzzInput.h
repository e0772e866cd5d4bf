#pragma once
// What the journal's fuzz target and its seed writer agree on: the folder of
// copies beside the journal under test, which the plan checks the journal's
// run entry and kept copies against.
constexpr char FuzzCopiesFolder[] = "C:\\WINDOWS\\SetupJournal\\vs-1A2B3";
