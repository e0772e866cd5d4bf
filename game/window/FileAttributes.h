// Files the game writes anew.
#pragma once

// Windows replaces no hidden or system file: every attribute goes first.
void MakeReplaceable(const char* path);
