// The main window opened inside the test process, with helpers to drive it
// by messages and to say what it should show.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ArtPixels.h"

// Set when the window's destruction posted WM_QUIT.
extern bool g_quit_posted;

// Dispatches this thread's messages for a while; timer ticks included.
void Pump(DWORD ms);

struct Mismatch {
  int count = 0;
  int x = -1, y = -1;
  COLORREF shown = 0, expected = 0;
};
Mismatch Compare(const Image& shown, const Image& expected, RECT r);

#define EXPECT_REGION(actual, wanted, left, top, w, h)                                   \
  do {                                                                                   \
    Mismatch m_ = Compare(actual, wanted, RECT{left, top, (left) + (w), (top) + (h)});  \
    EXPECT_EQ(m_.count, 0) << "first at (" << m_.x << ", " << m_.y << "): shown 0x"      \
                           << std::hex << m_.shown << ", expected 0x" << m_.expected;    \
  } while (0)

// The game's pictures, read straight from the resource data.
struct Art {
  Image panel = LoadArt(159), sheet = LoadArt(180), mat = LoadArt(163), mat_mask = LoadArt(164),
        cup = LoadArt(104), cup_mask = LoadArt(105), button = LoadArt(171),
        button_mask = LoadArt(172), big = LoadArt(161), big_mask = LoadArt(162),
        small = LoadArt(175), small_mask = LoadArt(176), dice = LoadArt(165),
        dice_mask = LoadArt(166);
};

// Text as the glyph tables place it: a name centred in its box, a large
// text from its left edge in the colour variant at offset.
void ExpectSmallText(Image& img, const Art& art, const char* text, int centre_x, int y);
void ExpectBigText(Image& img, const Art& art, const char* text, int x, int y, int offset);

class GameWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The screen with nothing but the panel, the sheet, the mat, the cup at
  // frame, the roll button and the name "Nelo" over the first column.
  Image ExpectedScreen(const Art& art, int cup_frame);

  // Messages sent straight to the window procedure; no timer tick runs
  // unless Tick sends it.
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  void PressEnter();
  void Tick();
  // Ticks while the phase runs; returns how many it took (at most 100).
  int TicksWhile(const bool& phase);
  // A roll from its press to the end of the opening.
  void Roll();
  void MoveMouse(int x, int y);
  void LeftClick(int x, int y);

  std::string dir_;
  HWND window_ = nullptr;
};
