// The wizard picture and the disk of the next-disk dialog.
#include "draw16.h"
#include "setup_art.h"

namespace {

struct TBoxFace {
  double x[4], y[4];
};

// A die seen from the front and a little from above right: front square at
// (left, top) of size s, lifted by depth.
void DrawDie(TPicture16& p, int left, int top, int s, int depth, uint8_t face, uint8_t topFace,
             uint8_t side, uint8_t pip, std::initializer_list<std::pair<double, double>> pips) {
  double r = left + s, b = top + s;
  TBoxFace up = {{double(left), r, r + depth, left + double(depth)},
                 {double(top), double(top), top - depth * 0.8, top - depth * 0.8}};
  TBoxFace right = {{r, r + depth, r + depth, r},
                    {double(top), top - depth * 0.8, b - depth * 0.8, b}};
  FillQuad(p, up.x, up.y, topFace);
  FillQuad(p, right.x, right.y, side);
  FillRect(p, left, top, left + s, top + s, face);
  FrameRect(p, left, top, left + s, top + s, vBlack);
  Line(p, left, top, left + depth, int(top - depth * 0.8), vBlack);
  Line(p, left + depth, int(top - depth * 0.8), int(r) + depth, int(top - depth * 0.8), vBlack);
  Line(p, int(r) + depth, int(top - depth * 0.8), int(r) + depth, int(b - depth * 0.8), vBlack);
  Line(p, int(r) - 1, top, int(r) + depth, int(top - depth * 0.8), vBlack);
  Line(p, int(r) - 1, int(b) - 1, int(r) + depth, int(b - depth * 0.8), vBlack);
  for (auto [fx, fy] : pips) FillDisk(p, left + fx * s, top + fy * s, s * 0.1, pip);
}

// The game's box seen from the front and a little from above right: the
// front (left, top)-(right, bottom), its back edge dx to the right and dy up.
void DrawGameBox(TPicture16& p, int left, int top, int right, int bottom, int dx, int dy) {
  TBoxFace up = {{double(left), double(right), double(right + dx), double(left + dx)},
                 {double(top), double(top), double(top - dy), double(top - dy)}};
  TBoxFace side = {{double(right), double(right + dx), double(right + dx), double(right)},
                   {double(top), double(top - dy), double(bottom - dy), double(bottom)}};
  DitherQuad(p, up.x, up.y, vBlue, vAqua, 0.3);
  DitherQuad(p, side.x, side.y, vNavy, vBlack, 0.35);
  FillGradient(p, left, top, right, bottom, vBlue, vNavy);
  FrameRect(p, left, top, right, bottom, vBlack);
  Line(p, left, top, left + dx, top - dy, vBlack);
  Line(p, left + dx, top - dy, right + dx, top - dy, vBlack);
  Line(p, right - 1, top, right + dx, top - dy, vBlack);
  Line(p, right + dx, top - dy, right + dx, bottom - dy, vBlack);
  Line(p, right - 1, bottom - 1, right + dx, bottom - dy, vBlack);
  Line(p, left + 1, top + 1, right - 2, top + 1, vAqua);
}

// A die's face seen straight on, framed at (left, top) with side pixels,
// shaded along its lower right, showing five red pips: columns x and rows y
// (left, middle, right; top, middle, bottom) count from the frame.
void DrawFiveFace(TPicture16& p, int left, int top, int side, int shade, const double (&x)[3],
                  const double (&y)[3], double pipRadius) {
  const int right = left + side, bottom = top + side;
  FillRect(p, left + 1, top + 1, right - 1, bottom - 1, vWhite);
  FillRect(p, left + 2, bottom - shade, right, bottom, vGray);
  FillRect(p, right - shade, top + 2, right, bottom, vGray);
  FrameRect(p, left, top, right, bottom, vBlack);
  for (auto [col, row] : {std::pair{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}})
    FillDisk(p, left + x[col], top + y[row], pipRadius, vRed);
}

void DrawSparkle(TPicture16& p, int x, int y, uint8_t colour) {
  Line(p, x - 2, y, x + 2, y, colour);
  Line(p, x, y - 2, x, y + 2, colour);
  p.At(x, y) = vWhite;
}

}  // namespace

TPicture16 WizardImage() {
  TPicture16 p(WizardImageWidth, WizardImageHeight, vTeal);
  // Shadow on the floor.
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      double dx = (x + 0.5 - 46) / 42, dy = (y + 0.5 - 146) / 9;
      if (dx * dx + dy * dy <= 1) p.At(x, y) = Dithered(vTeal, vBlack, 0.5, x, y);
    }
  // The game's box: top, side, then the front with a die and the score sheet.
  DrawGameBox(p, 10, 40, 58, 140, 18, 14);

  DrawFiveFace(p, 18, 48, 32, 2, {7.5, 15.5, 23.5}, {6.5, 15.5, 24.5}, 3.2);

  FillRect(p, 12, 86, 56, 93, vYellow);
  Line(p, 12, 93, 55, 93, vOlive);

  FillRect(p, 18, 100, 50, 132, vWhite);
  FrameRect(p, 18, 100, 50, 132, vBlack);
  for (int y = 105; y < 132; y += 5) Line(p, 19, y, 48, y, vSilver);
  Line(p, 34, 101, 34, 130, vSilver);
  for (int row = 0; row < 5; ++row)
    Line(p, 38, 102 + row * 5, 38 + (row * 3) % 7 + 3, 102 + row * 5, vNavy);

  for (auto [x, y] : {std::pair{16, 10}, {70, 8}, {40, 16}, {82, 40}})
    DrawSparkle(p, x, y, vYellow);

  DrawDie(p, 4, 128, 20, 7, vWhite, vSilver, vGray, vBlack,
          {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}});
  DrawDie(p, 50, 136, 18, 6, vRed, vWhite, vMaroon, vWhite,
          {{0.27, 0.27}, {0.73, 0.27}, {0.27, 0.73}, {0.73, 0.73}});
  return p;
}

TPicture16 DiskImage() {
  TPicture16 p(DiskImageSize, DiskImageSize, vBlue);  // pure blue: transparent
  const int left = 5, top = 4, right = 43, bottom = 45, cut = 5;
  FillRect(p, left, top, right, bottom, vBlack);
  for (int i = 0; i < cut; ++i) FillRect(p, right - cut + i, top + i, right, top + i + 1, vBlue);
  Line(p, left + 1, top + 1, left + 1, bottom - 2, vGray);
  Line(p, left + 1, top + 1, right - cut - 1, top + 1, vGray);

  FillRect(p, 13, top, 36, 21, vSilver);
  Line(p, 13, top, 13, 20, vWhite);
  Line(p, 35, top, 35, 20, vGray);
  Line(p, 13, 20, 35, 20, vGray);
  FillRect(p, 27, 7, 32, 17, vBlack);
  Line(p, 27, 17, 31, 17, vWhite);

  FillRect(p, 10, 25, 39, bottom, vWhite);
  FillRect(p, 10, 25, 39, 29, vRed);
  for (int y = 33; y < bottom - 2; y += 4) Line(p, 13, y, 35, y, vSilver);
  FillRect(p, 7, 39, 9, 42, vGray);
  return p;
}

// The large icon: the game's box with a die on its front, and a green arrow
// that puts it onto the computer.
TPicture16 SetupIcon32() {
  TPicture16 p(LargeIconSize, LargeIconSize, vFuchsia);
  DrawGameBox(p, 2, 12, 22, 31, 8, 7);
  DrawFiveFace(p, 5, 15, 14, 2, {3.5, 6.5, 9.5}, {3.5, 6.5, 9.5}, 1.3);
  const double shaftX[4] = {24, 29, 29, 24}, shaftY[4] = {0, 0, 6, 6};
  const double headX[4] = {20.5, 32.5, 26.5, 26.5}, headY[4] = {6, 6, 12, 12};
  FillQuad(p, shaftX, shaftY, vLime);
  FillQuad(p, headX, headY, vLime);
  Line(p, 23, 0, 23, 5, vBlack);
  Line(p, 29, 0, 29, 5, vBlack);
  Line(p, 20, 6, 23, 6, vBlack);
  Line(p, 29, 6, 31, 6, vBlack);
  Line(p, 20, 6, 26, 12, vBlack);
  Line(p, 31, 7, 26, 12, vBlack);
  Line(p, 28, 1, 28, 6, vGreen);
  return p;
}

// The small icon, pixel by pixel: the box and the die alone.
TPicture16 SetupIcon16() {
  return PictureFromRows({
      "................",
      "................",
      "................",
      "....kkkkkkkkkk..",
      "...kababababkk..",
      "..kbabababaknk..",
      ".kkkkkkkkkknnk..",
      ".kbbbbbbbbknnk..",
      ".kbwwwwwwbknnk..",
      ".kbwrwwrwbknnk..",
      ".kbwwwwwwbknnk..",
      ".knwwwwwwnknnk..",
      ".knwrwwrwnknnk..",
      ".knwwwwwwnknk...",
      ".knnnnnnnnkk....",
      ".kkkkkkkkkk.....",
  });
}
