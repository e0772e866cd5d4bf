// The directory and group pages' inputs: their first values, the lists
// beside them, and the checks Next runs before the wizard goes on.
#pragma once
#include <string>

#include "Controls.h"
#include "Edits.h"
#include "Lists.h"
#include "NewFCtrl.h"

// The first directory in the edit and the list (the list shows the
// deepest existing ancestor of the default directory); "/DIR=" wins.
void PresetDirectory(TEdit& dirEdit, TNewDirectoryListBox& dirList);
// The first group name: "/GROUP=", else the default group.
std::string PresetGroupName();
// The directory the edit shows for a directory chosen in the list.
std::string DirectoryForList(const std::string& listDirectory);
// The names of the existing program groups.
void FillGroupList(TListBox& groupList);

// Normalise the edit's text, write it back and ask about space and an
// existing directory; false (after the message) keeps the page.
bool CheckDirectory(TEdit& dirEdit);
bool CheckGroupName(TEdit& groupEdit, bool noIcons);
