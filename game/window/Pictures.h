// The game's pictures: the fixed palette, device bitmaps made from the
// bitmap resources and the two bitmap sets. Failures come back as a status;
// the window shows the one message.
#pragma once

#include <windows.h>

// Bitmap resource numbers.
enum PictureId {
  PicCup = 104,
  PicCupMask = 105,
  PicPanel = 159,
  PicSheet = 180,
  PicBigGlyphs = 161,
  PicBigGlyphMask = 162,
  PicMat = 163,
  PicMatMask = 164,
  PicButton = 171,
  PicButtonMask = 172,
  PicButtonDown = 173,
  PicButtonDownMask = 174,
  PicSmallGlyphs = 175,
  PicSmallGlyphMask = 176,
  PicTray = 177,
  PicDice = 165,
  PicDiceMask = 166,
  PicDiceLit = 169,
  PicDiceLitMask = 170,
  PicShake = 167,
  PicShakeMask = 168,
  PicTotalBox = 407,
};

enum PictureStatus { PicturesBuilt, PaletteFailed, PictureFailed };

// Number of colour-table bytes that follow a bitmap resource's header.
int ColourTableSize(const BITMAPINFOHEADER* header);

// Each stops at the first picture that fails. The pictures drawn over the
// table are those of the surface in use.
PictureStatus BuildFirstSet();
PictureStatus BuildSecondSet();
void DeletePictures();
