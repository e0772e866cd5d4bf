// The game's pictures, each drawn in true colour and reduced to the palette.
#pragma once
#include "canvas.h"

// Screen places the pictures are drawn at, in the game's 800 x 600 window.
namespace place {
constexpr int kPanelX = 370;
constexpr int kButtonX = 396, kButtonY = 57;
constexpr int kMatX = 470, kMatY = 261;
constexpr int kCupX = 490, kCupY = 66;
constexpr int kShakeX = 445, kShakeY = 41;
constexpr int kDragY = 260;
constexpr int kTotalX = 370, kTotalY = 454;
constexpr int kCupFrames = 9, kCupW = 200, kCupH = 380;
constexpr int kShakeW = 300, kShakeH = 430;
constexpr int kDieW = 60, kDieH = 70;
// Top-left of the dice in the cup, on screen.
constexpr int kCupDice[5][2] = {{530, 286}, {600, 286}, {560, 336}, {520, 346}, {605, 336}};
}  // namespace place

Canvas DrawPanel();                                 // 430 x 600, true colour
Canvas DrawMat();                                   // 240 x 210
Canvas DrawCupFrame(int frame);                     // 200 x 380
Canvas DrawShakeFrame(int frame, const Canvas& mat);  // 300 x 430
Canvas DrawDie(int face, bool lit);                 // 60 x 70
Canvas DrawSheet();                                 // 370 x 600
Canvas DrawButton(bool pressed);                    // 120 x 34
Canvas DrawTotalBox(const Canvas& panel);           // 70 x 51

// The wooden table under everything, in screen coordinates, and how much
// light the score pad leaves on it (1 = none taken).
Rgb TableWood(float x, float y);
float PadShadow(float x, float y);

// Paper and inks shared by the sheet, the glyphs and the total box.
Rgb PaperColour();
Rgb SumColour();  // behind the sums, which are written in red
Rgb BlueInk();
Rgb RedInk();
