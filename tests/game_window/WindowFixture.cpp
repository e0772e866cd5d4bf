/*
 * Runs the game's main window inside the test process and builds the pictures it should show.
 * GameWindow creates the window in a fresh working directory and drives it only by messages sent
 * straight to its procedure, so animation advances only when Tick is called. Pump is the one place
 * queued messages, timers and WM_QUIT are handled. The expected images are composed from the
 * resource pictures with the same glyph placement the game uses, then checked with Compare.
 */
#include "WindowFixture.h"

#include "Animation.h"
#include "GlyphText.h"
#include "TempDir.h"
#include "Turns.h"
#include "View.h"
#include "Window.h"
#include "WindowIds.h"
#include "WindowIds.h"

// Reset by each SetUp, and set by Pump instead of letting WM_QUIT end anything.
bool g_quit_posted = false;

// Loops at least once, even for 0 ms. WM_QUIT is swallowed so the test thread's queue keeps
// working for later tests.
void Pump(DWORD ms) {
  DWORD end = GetTickCount() + ms;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        g_quit_posted = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  } while (GetTickCount() < end);
}

// Counts every differing pixel in r, clipped to the shown image's size, and keeps the first one in
// row order; `m.count++ == 0` holds only for that first mismatch.
Mismatch Compare(const Image& shown, const Image& expected, RECT r) {
  Mismatch m;
  for (int y = r.top; y < r.bottom && y < shown.height; ++y)
    for (int x = r.left; x < r.right && x < shown.width; ++x)
      if (shown.At(x, y) != expected.At(x, y) && m.count++ == 0) {
        m.x = x;
        m.y = y;
        m.shown = shown.At(x, y);
        m.expected = expected.At(x, y);
      }
  return m;
}

void ExpectSmallText(Image& img, const Art& art, const char* text, int centre_x, int y) {
  // The -33 and +33 cancel, so the text is centred on centre_x; e.g. a text 40 wide centred at 124
  // starts at 104.
  int pen = centre_x - 33 + 33 - SmallTextWidth(text) / 2;
  for (const char* p = text; *p; ++p) {
    GlyphSlot s = SmallGlyph(*p);
    if (!s.space)
      MaskedPart(img, art.small, art.small_mask, s.x, s.y, s.y, s.width + (*p == 'g'), 13, pen, y);
    // Spaces draw nothing but still advance the pen.
    pen += SmallAdvance(*p);
  }
}

void ExpectBigText(Image& img, const Art& art, const char* text, int x, int y, int offset) {
  for (const char* p = text; *p; ++p) {
    GlyphSlot s = BigGlyph(*p);
    // Offset moves only the picture's source row, picking the colour variant, while the mask row
    // stays at s.y; big glyphs are 18 rows high.
    if (!s.space) MaskedPart(img, art.big, art.big_mask, s.x, s.y + offset, s.y, s.width, 18, x, y);
    x += BigAdvance(*p);
  }
}

void GameWindow::SetUpTestSuite() {
  // The static local makes class registration run only once per process.
  static const bool registered = RegisterMainClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(registered);
}

void GameWindow::SetUp() {
  dir_ = MakeTempDir();
  // The window reads and writes its settings in the current directory, so it must be set to dir_
  // before creation.
  SetCurrentDirectoryA(dir_.c_str());
  g_quit_posted = false;
  window_ = CreateMainWindow(GetModuleHandleA(nullptr));
  ASSERT_NE(window_, nullptr);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  // Lets the first paint and any pending messages run before the test starts.
  Pump(100);
}

void GameWindow::TearDown() {
  if (IsWindow(window_)) DestroyWindow(window_);
  // Lets the messages of destruction, including WM_QUIT, be taken so g_quit_posted can be set.
  Pump(20);
}

Image GameWindow::ExpectedScreen(const Art& art, int cup_frame) {
  Image img;
  RECT client;
  GetClientRect(window_, &client);
  img.width = client.right;
  img.height = client.bottom;
  // The image starts all zero, and each picture below overlays the ones before it: panel at x 370,
  // sheet, mat, the cup frame taken from x 200 * cup_frame, the button, then the name centred at
  // 124.
  img.pixels.assign(size_t(img.width) * img.height, 0);
  CopyPart(img, art.panel, 0, 0, art.panel.width, art.panel.height, 370, 0);
  CopyPart(img, art.sheet, 0, 0, art.sheet.width, art.sheet.height, 0, 0);
  MaskedPart(img, art.mat, art.mat_mask, 0, 0, 0, 240, 210, 470, 261);
  MaskedPart(img, art.cup, art.cup_mask, 200 * cup_frame, 0, 0, 200, 380, 490, 66);
  MaskedPart(img, art.button, art.button_mask, 0, 0, 0, 120, 34, 396, 57);
  ExpectSmallText(img, art, "Nelo", 124, 64);
  return img;
}

LRESULT GameWindow::Send(UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageA(window_, message, wparam, lparam);
}

void GameWindow::PressEnter() {
  Send(WM_KEYDOWN, VK_RETURN, 1);
  // The key-up lParam sets the previous-state and transition bits with a repeat count of 1.
  Send(WM_KEYUP, VK_RETURN, 0xC0000001);
}

void GameWindow::Tick() { Send(WM_TIMER, AnimationTimerId); }

int GameWindow::TicksWhile(const bool& phase) {
  int n = 0;
  // The cap of 100 keeps a phase that never ends from hanging the test. The flag is read by
  // reference, so each tick's change is seen.
  while (phase && n < 100) {
    Tick();
    ++n;
  }
  return n;
}

void GameWindow::Roll() {
  PressEnter();
  // The cup's phases are waited out in order: closing, shaking, opening.
  TicksWhile(g_play.anim.closing);
  TicksWhile(g_play.anim.shaking);
  TicksWhile(g_play.anim.opening);
}

void GameWindow::MoveMouse(int x, int y) { Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

void GameWindow::LeftClick(int x, int y) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
