/*
 * Drives Win32 programs from outside for tests: it starts and ends processes, finds their
 * top-level and child windows, reads texts and classes through timed messages, posts input, reads
 * message boxes and reads pixels. Almost every wait goes through WaitUntil, which polls a
 * condition every 20 ms and dispatches the calling thread's own messages in between, so windows
 * owned by that thread keep working during a wait. Window searches first collect handles into a
 * vector through EnumWindows or EnumChildWindows callbacks, then filter them with Matches. Pixel
 * reads copy a device context into a top-down 32-bit DIB and convert each pixel to a COLORREF. A
 * box's icon is recognised by drawing each standard icon and comparing the result with the screen.
 */
#include "GuiDriver.h"

namespace guidrv {

namespace {

// Empties the calling thread's queue: windows this thread owns are painted and served only while
// it dispatches, and messages sent to them wait until then.
void ServeOwnMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Reaches CollectTop through the LPARAM; pid 0 accepts any process, and found receives the matches
// in EnumWindows order.
struct TopSearch {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND>* found;
};

BOOL CALLBACK CollectTop(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<TopSearch*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if ((s->pid == 0 || owner == s->pid) && (!s->visibleOnly || IsWindowVisible(w)))
    s->found->push_back(w);
  // Returning TRUE keeps the enumeration going over all windows instead of stopping at the first
  // match.
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND w, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

bool Matches(HWND w, const char* className, const char* text) {
  // A null className or text skips that test, so Matches(w, nullptr, nullptr) holds for every
  // window; both comparisons are exact and case-sensitive.
  return (!className || ClassOf(w) == className) && (!text || TextOf(w) == text);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& cond, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    // The condition is checked before the timeout, so timeoutMs 0 still evaluates cond once.
    if (cond()) return true;
    // Unsigned subtraction keeps the elapsed time right even when GetTickCount wraps around.
    if (GetTickCount() - start >= timeoutMs) return false;
    ServeOwnMessages();
    Sleep(20);
  }
}

bool StartProgram(const std::string& commandLine, const std::string& dir, Program& out) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcess may write into its command-line buffer, so it gets a writable, null-terminated
  // copy.
  std::vector<char> cmd(commandLine.begin(), commandLine.end());
  cmd.push_back('\0');
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &si, &pi))
    return false;
  // Only the process handle is kept; the caller releases it with EndProgram.
  CloseHandle(pi.hThread);
  out.process = pi.hProcess;
  out.pid = pi.dwProcessId;
  return true;
}

DWORD WaitForExit(const Program& p, DWORD timeoutMs) {
  // STILL_ACTIVE remains the result when the wait times out or fails, the same value
  // GetExitCodeProcess reports for a running process.
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(p.process, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(p.process, &code);
  return code;
}

void EndProgram(Program& p) {
  if (!p.process) return;
  if (WaitForSingleObject(p.process, 0) != WAIT_OBJECT_0) {
    TerminateProcess(p.process, 1);
    // Termination is asynchronous; the bounded wait gives the process time to go before its handle
    // is closed.
    WaitForSingleObject(p.process, 5000);
  }
  CloseHandle(p.process);
  // Resetting to a default Program makes a second EndProgram return at once.
  p = Program{};
}

std::string TextOf(HWND w) {
  DWORD_PTR len = 0;
  // SMTO_ABORTIFHUNG with a 5 s limit bounds each query, so a hung window yields an empty string
  // instead of blocking the driver.
  if (!SendMessageTimeoutA(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len)) return {};
  // One extra byte holds WM_GETTEXT's terminating null; the text actually copied can be shorter
  // than the reported length, hence the resize to got.
  std::string s(len + 1, '\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutA(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(&s[0]),
                      SMTO_ABORTIFHUNG, 5000, &got);
  s.resize(got);
  return s;
}

std::string ClassOf(HWND w) {
  char name[256] = "";
  // Names longer than 255 characters are cut off; on failure the buffer stays empty.
  GetClassNameA(w, name, sizeof name);
  return name;
}

bool IsShown(HWND w) { return IsWindow(w) && IsWindowVisible(w); }

std::vector<HWND> TopWindows(DWORD pid, bool visibleOnly) {
  std::vector<HWND> found;
  TopSearch s{pid, visibleOnly, &found};
  // EnumWindows visits top-level windows in z-order, topmost first.
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&s));
  return found;
}

HWND FindTopWindow(DWORD pid, const char* className, const char* caption) {
  for (HWND w : TopWindows(pid, false))
    if (Matches(w, className, caption)) return w;
  return nullptr;
}

HWND WaitForWindow(DWORD pid, const char* className, const char* caption, DWORD timeoutMs) {
  HWND found = nullptr;
  // Assigning w to found also yields true, because an enumerated handle is never null.
  WaitUntil([&] {
    // Only visible windows count here, unlike FindTopWindow, so a window created hidden is
    // returned only once it is shown.
    for (HWND w : TopWindows(pid, true))
      if (Matches(w, className, caption)) return (found = w) != nullptr;
    return false;
  }, timeoutMs);
  return found;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  // EnumChildWindows also visits grandchildren, so nested controls are found too.
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FindChild(HWND parent, const char* className, const char* text) {
  for (HWND w : Children(parent))
    if (Matches(w, className, text)) return w;
  return nullptr;
}

RECT ClientRectOnScreen(HWND w) {
  RECT r = {};
  GetClientRect(w, &r);
  // The RECT is treated as two POINTs, left-top and right-bottom, and both are mapped in one call:
  // an 80×60 client area at screen (100,100) becomes (100,100)-(180,160).
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// BM_CLICK is posted, not sent, so a modal loop opened by the click cannot block the caller.
void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void SetText(HWND w, const std::string& text) {
  // Sent rather than posted, because the string must stay valid until the target has copied it.
  SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TypeText(HWND w, const std::string& text) {
  // Each byte becomes one WM_CHAR with a repeat count of 1; iterating as unsigned char keeps bytes
  // above 127 positive, so \xE4 arrives as 0xE4.
  for (unsigned char c : text) PostMessageA(w, WM_CHAR, c, 1);
}

void PressKey(HWND w, UINT vk) {
  // lParam carries the scan code in bits 16–23; the key-up also sets bits 30 and 31, the
  // previous-state and transition bits.
  UINT scan = MapVirtualKeyA(vk, 0);
  PostMessageA(w, WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageA(w, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
}

void PostMouse(HWND w, UINT msg, int x, int y, WPARAM keys) {
  PostMessageA(w, msg, keys, MAKELPARAM(x, y));
}

void PostClick(HWND w, int x, int y) {
  // The move comes first so the window has a cursor position before it gets the button messages.
  PostMouse(w, WM_MOUSEMOVE, x, y, 0);
  PostMouse(w, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  PostMouse(w, WM_LBUTTONUP, x, y, 0);
}

void PostClose(HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }

void PostSysCommand(HWND w, WPARAM id) { PostMessageA(w, WM_SYSCOMMAND, id, 0); }

// #32770 is the class of every standard dialog, so any dialog box passes this test, not only one
// made by MessageBox.
bool IsMessageBox(HWND w) { return ClassOf(w) == "#32770"; }

bool ReadMessageBox(HWND w, MessageBoxInfo& out) {
  if (!IsWindow(w) || !IsMessageBox(w)) return false;
  // Clearing out first keeps values from an earlier read out of this one.
  out = MessageBoxInfo{};
  out.window = w;
  out.caption = TextOf(w);
  for (HWND c : Children(w)) {
    std::string cls = ClassOf(c);
    if (cls == "Static") {
      // A Static with the SS_ICON style shows the box's icon rather than text; its handle is kept
      // for StandardIconOf.
      if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        out.iconWindow = c;
        continue;
      }
      std::string t = TextOf(c);
      // Empty Statics are skipped so they add no blank lines.
      if (t.empty()) continue;
      if (!out.text.empty()) out.text += "\n";
      out.text += t;
    } else if (cls == "Button") {
      out.buttons.push_back(TextOf(c));
      out.buttonIds.push_back(GetDlgCtrlID(c));
      // BS_DEFPUSHBUTTON marks the button drawn as the default one; on a Yes/No box made with
      // MB_DEFBUTTON2, this is IDNO.
      if ((GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        out.defaultButtonId = GetDlgCtrlID(c);
    }
  }
  return true;
}

bool WaitForMessageBox(DWORD pid, DWORD timeoutMs, MessageBoxInfo& out) {
  // The box is matched by its dialog class alone, so any visible dialog of pid is taken.
  HWND box = WaitForWindow(pid, "#32770", nullptr, timeoutMs);
  // The box fills in its controls while it is created; let it settle.
  return box && WaitUntil([&] { return ReadMessageBox(box, out) && !out.buttons.empty(); }, 2000);
}

bool AnswerMessageBox(HWND box, int buttonId) {
  HWND button = GetDlgItem(box, buttonId);
  if (!button) return false;
  // This is the notification a real click on the button sends the dialog. The post returns before
  // the box closes, so callers wait for that separately.
  return PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button)) != 0;
}

namespace {

// Copies the width × height pixels at (x, y) of source into out.
bool CaptureFrom(HDC source, int x, int y, int width, int height, Capture& out) {
  // The size is stored even when the capture fails, so out always describes the requested area.
  out.width = width;
  out.height = height;
  if (width <= 0 || height <= 0) return false;
  HDC mem = CreateCompatibleDC(source);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so pixel i is row i / width counted from the top, as
  // Capture::At expects.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  bool ok = BitBlt(mem, 0, 0, width, height, source, x, y, SRCCOPY) != 0;
  // GDI may batch the BitBlt; flushing makes sure the DIB bits are written before they are read.
  GdiFlush();
  out.pixels.resize(size_t(width) * height);
  const DWORD* p = static_cast<const DWORD*>(bits);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  return ok;
}

}  // namespace

bool CaptureClient(HWND w, Capture& out) {
  RECT r = ClientRectOnScreen(w);
  HDC screen = GetDC(nullptr);
  // It reads the screen, so any window covering w shows up in the capture.
  bool ok = CaptureFrom(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, out);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool CapturePainted(HWND w, Capture& out) {
  RECT r = {};
  GetClientRect(w, &r);
  GdiFlush();
  HDC own = GetDC(w);
  // Client coordinates start at (0,0), so right and bottom are the width and the height.
  bool ok = CaptureFrom(own, 0, 0, r.right, r.bottom, out);
  ReleaseDC(w, own);
  return ok;
}

bool CaptureSettled(HWND w, Capture& out, DWORD timeoutMs,
                    const std::function<bool(const Capture&)>& ready) {
  // before starts empty, so the first round never settles and at least two captures are taken.
  Capture before;
  return WaitUntil([&] {
    bool settled = CaptureClient(w, out) && out.pixels == before.pixels && (!ready || ready(out));
    before = out;
    // The 100 ms pause, plus WaitUntil's 20 ms, separates the two captures being compared.
    if (!settled) Sleep(100);
    return settled;
  }, timeoutMs);
}

COLORREF PixelAt(HWND w, int x, int y) {
  Capture c;
  // Returns CLR_INVALID when the capture fails or the point lies outside the client area.
  if (!CaptureClient(w, c) || x < 0 || y < 0 || x >= c.width || y >= c.height) return CLR_INVALID;
  return c.At(x, y);
}

namespace {

// Draws icon over the background colour of shown's top-left pixel and
// compares the result with what is on the screen.
bool LooksLike(const Capture& shown, HICON icon) {
  Capture drawn;
  drawn.width = shown.width;
  drawn.height = shown.height;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, shown.width, shown.height);
  HGDIOBJ old = SelectObject(mem, bmp);
  HBRUSH back = CreateSolidBrush(shown.At(0, 0));
  RECT all = {0, 0, shown.width, shown.height};
  FillRect(mem, &all, back);
  DeleteObject(back);
  // A width and height of 0 together with DI_DEFAULTSIZE draw the icon at the system icon size.
  DrawIconEx(mem, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
  int differing = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if (GetPixel(mem, x, y) != shown.At(x, y)) ++differing;
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // Matches when fewer than one pixel in 20 differs: for a 32×32 icon, at most 51 of 1024 pixels.
  return differing * 20 < shown.width * shown.height;
}

}  // namespace

LPCSTR StandardIconOf(const MessageBoxInfo& box) {
  LPCSTR found = nullptr;
  // The box may not have painted its icon yet.
  WaitUntil([&] {
    Capture shown;
    // Without an icon Static, every round fails until the 3 s timeout, and the result stays null.
    if (!box.iconWindow || !CaptureClient(box.iconWindow, shown)) return false;
    // The icons are tried in this order, and the first match wins.
    for (LPCSTR id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
      if (LooksLike(shown, LoadIconA(nullptr, id))) return (found = id) != nullptr;
    return false;
  }, 3000);
  return found;
}

}  // namespace guidrv
