// The driver against windows of its own process: a message box shown on a
// second thread and a window painted in a known colour.
#include "GuiDriver.h"

#include <gtest/gtest.h>

#include <thread>

using namespace guidrv;

TEST(GuiDriver, ReadsAndAnswersAMessageBox) {
  int answer = 0;
  std::thread shower([&] {
    // MessageBoxA blocks until it is answered, so the box runs on its own thread while the test
    // thread finds it and answers it with posted messages.
    answer = MessageBoxA(nullptr, "Erste Zeile\r\nZweite Zeile mit \xFC", "Frage",
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  });
  MessageBoxInfo box;
  ASSERT_TRUE(WaitForMessageBox(GetCurrentProcessId(), 10000, box));
  EXPECT_EQ(box.caption, "Frage");
  // Both lines sit in one Static, so the CR LF reaches box.text unchanged; ReadMessageBox inserts
  // "\n" only between separate Statics.
  EXPECT_EQ(box.text, "Erste Zeile\r\nZweite Zeile mit \xFC");
  ASSERT_EQ(box.buttonIds.size(), 2u);
  EXPECT_EQ(box.buttonIds[0], IDYES);
  EXPECT_EQ(box.buttonIds[1], IDNO);
  EXPECT_EQ(box.defaultButtonId, IDNO);
  EXPECT_EQ(StandardIconOf(box), IDI_QUESTION);
  EXPECT_TRUE(AnswerMessageBox(box.window, IDNO));
  // Joining first ensures the other thread's write to answer has finished before it is checked.
  shower.join();
  EXPECT_EQ(answer, IDNO);
}

namespace {
LRESULT CALLBACK GreenProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    RECT r = {0, 0, 40, 30};
    FillRect(dc, &r, green);
    DeleteObject(green);
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}
}  // namespace

TEST(GuiDriver, FindsWindowsAndReadsPixels) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = GreenProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "DriverTestWindow";
  RegisterClassA(&wc);
  // WS_EX_TOPMOST keeps other windows from covering this one, because PixelAt reads the screen.
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "DriverTestWindow", "Pr\xFC" "fling", WS_POPUP | WS_VISIBLE,
                           100, 100, 80, 60, nullptr, nullptr, wc.hInstance, nullptr);
  HWND edit = CreateWindowA("Edit", "", WS_CHILD | WS_VISIBLE, 0, 40, 80, 20, w, nullptr,
                            wc.hInstance, nullptr);
  UpdateWindow(w);
  EXPECT_EQ(FindTopWindow(GetCurrentProcessId(), "DriverTestWindow", "Pr\xFC" "fling"), w);
  EXPECT_EQ(FindChild(w, "Edit", nullptr), edit);
  TypeText(edit, "ab\xE4");
  // The characters are posted to a window of this thread, so the edit receives them only while
  // WaitUntil dispatches messages.
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == "ab\xE4"; }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(w, 5, 5) == RGB(0, 200, 0); }, 3000));
  // GreenProc paints green only over (0,0)-(40,30); the point (60,20) lies outside that rectangle
  // and shows the white class brush.
  EXPECT_EQ(PixelAt(w, 60, 20), RGB(255, 255, 255));
  DestroyWindow(w);
}
