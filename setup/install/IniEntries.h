// The INI step: entries of the setup data's IniItems.
#pragma once
void WriteIniEntries();
