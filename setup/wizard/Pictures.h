#pragma once
// The wizard's pictures: the setup data's own, else setup's.
#include <string>

#include "Graphics.h"

// Loads file (a bitmap file's bytes) when it is one that fits maxWidth x
// maxHeight, else the program's bitmap resource of that name.
void LoadPicture(TBitmap& bitmap, const std::string& file, int maxWidth, int maxHeight,
                 const char* resourceName);
