// Fixed places of the 800 x 600 client area.
#pragma once

struct Place {
  int x, y;
};

constexpr Place SheetPos = {0, 0};
constexpr Place MatPos = {470, 261};
constexpr Place CupPos = {490, 66};
constexpr Place ButtonPos = {396, 57};
// The button's place inside the panel picture, whose copy erases it.
constexpr Place ButtonInPanel = {26, 57};
constexpr Place TotalBoxPos = {370, 454};
// Held dice lie below this line, over picture 177.
constexpr int TrayTop = 260;

constexpr int CupFrames = 9;
constexpr int ButtonWidth = 120, ButtonHeight = 34;
constexpr int DieWidth = 60, DieHeight = 70;

// A die in the cup is drawn at its cup place plus this origin.
constexpr Place CupOrigin = {470, 66};
constexpr Place DieCupPlace[5] = {{60, 220}, {130, 220}, {90, 270}, {50, 280}, {135, 270}};
// Where a die taken out by a right click lies (its centre).
constexpr Place DieHomePlace[5] = {{480, 500}, {530, 500}, {580, 500}, {630, 500}, {680, 500}};

// Top-left of die n (1..5) in the cup, in window pixels.
constexpr Place CupDieTopLeft(int n) {
  return {DieCupPlace[n - 1].x + CupOrigin.x, DieCupPlace[n - 1].y + CupOrigin.y};
}
