// The picture sets as the window needs them: a set that cannot be built ends
// the window with one message.
#pragma once

#include "Pictures.h"

// Shows the failure, if any, and ends the window; returns whether all is well.
bool PicturesReady(PictureStatus status);

// Both sets anew (another colour depth, another table surface), shown at once.
void RebuildPictures();
