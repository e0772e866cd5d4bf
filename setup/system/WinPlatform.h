#pragma once
// The platform facts of g_setup (SetupContext.h). Detect them first: HasAdminRights,
// DeleteRegKeyTree, ShellFolderPath and CurrentVersionString read them.

// Sets RunningSystem and IsWin32s from the running system.
void DetectPlatform();
// Administrative rights: always outside Windows NT; on NT whether the service
// control manager opens with read, write and execute access.
bool HasAdminRights();
