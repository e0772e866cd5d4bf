// The directory and group pages' inputs: their first values, the lists
// beside them, and the checks Next runs before the wizard goes on.
#pragma once
#include <string>

#include "Controls.h"
#include "Edits.h"
#include "Lists.h"
#include "NewFCtrl.h"
#include "SetupContext.h"

// The first directory in the edit and the list (the list shows the
// deepest existing ancestor of the default directory); "/DIR=" wins.
void PresetDirectory(const TSetupContext& setup, TEdit& dirEdit, TNewDirectoryListBox& dirList);
// The first group name: "/GROUP=", else the default group.
std::string PresetGroupName(const TSetupContext& setup);
// The directory the edit shows for a directory chosen in the list.
std::string DirectoryForList(const TSetupData& data, const std::string& listDirectory);
// The names of the existing program groups.
void FillGroupList(const TSetupContext& setup, TListBox& groupList);

// Normalise the edit's text, write it back and ask about space and an
// existing directory; false (after the message) keeps the page.
bool CheckDirectory(const TSetupContext& setup, TEdit& dirEdit);
bool CheckGroupName(const TSetupContext& setup, TEdit& groupEdit, bool noIcons);
