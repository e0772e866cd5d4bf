// The game's pictures, each drawn in true colour and reduced to the palette.
#pragma once
#include "Layout.h"
#include "canvas.h"
#include "table.h"

// Screen places the pictures are drawn at, in the game's 800 x 600 window:
// the game's own layout, under the names of this tool.
namespace place {
constexpr int kPanelX = PanelX;
constexpr int kButtonX = ButtonPos.x, kButtonY = ButtonPos.y;
constexpr int kMatX = MatPos.x, kMatY = MatPos.y;
constexpr int kCupX = CupPos.x, kCupY = CupPos.y;
constexpr int kShakeX = ShakePicture.left, kShakeY = ShakePicture.top;
constexpr int kDragY = TrayTop;
constexpr int kTotalX = TotalBoxPos.x, kTotalY = TotalBoxPos.y;
constexpr int kCupFrames = CupFrames, kCupW = CupFrameWidth, kCupH = CupFrameHeight;
constexpr int kShakeW = ShakeFrameWidth, kShakeH = ShakeFrameHeight;
constexpr int kDieW = DieWidth, kDieH = DieHeight;
// Top-left of the dice in the cup, on screen.
constexpr int kCupDice[5][2] = {{CupDieTopLeft(1).x, CupDieTopLeft(1).y},
                                {CupDieTopLeft(2).x, CupDieTopLeft(2).y},
                                {CupDieTopLeft(3).x, CupDieTopLeft(3).y},
                                {CupDieTopLeft(4).x, CupDieTopLeft(4).y},
                                {CupDieTopLeft(5).x, CupDieTopLeft(5).y}};
}  // namespace place

Canvas DrawPanel(Surface s);                          // 430 x 600, true colour
Canvas DrawMat();                                     // 240 x 210
Canvas DrawCupFrame(int frame);                       // 200 x 380
Canvas DrawShakeFrame(int frame, const Canvas& mat);  // 300 x 430
Canvas DrawDie(int face, bool lit);                   // 60 x 70
Canvas DrawSheet(Surface s);                          // 370 x 600
Canvas DrawButton(bool pressed);                      // 120 x 34
Canvas DrawTotalBox(const Canvas& panel);             // 70 x 51

// How much light the score pad leaves on the table, in screen coordinates
// (1 = none taken).
float PadShadow(float x, float y);

// Paper and inks shared by the sheet, the glyphs and the total box.
Rgb PaperColour();
Rgb SumColour();  // behind the sums, which are written in red
Rgb BlueInk();
Rgb RedInk();
