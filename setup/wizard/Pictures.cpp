/*
 * Loads a wizard picture from the given file when it is present, passes BitmapFileProblem's size
 * check and loads; otherwise it loads the named bitmap resource.
 */
#include "Pictures.h"

#include "BitmapFile.h"

void LoadPicture(TBitmap& bitmap, const std::string& file, int maxWidth, int maxHeight,
                 const char* resourceName) {
  if (file.empty() || !BitmapFileProblem(file, maxWidth, maxHeight).empty() ||
      !bitmap.LoadFromBitmapFile(file))
    bitmap.LoadFromResourceName(resourceName);
}
