/*
 * Resets a file's attributes to normal so a later write can replace it.
 */
#include "FileAttributes.h"

#include <windows.h>

void MakeReplaceable(const char* path) { SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL); }
