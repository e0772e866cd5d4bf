// A small Win32 test driver: starts programs, finds their windows, reads
// texts and pixels, presses buttons and answers message boxes. It runs in the
// same Wine desktop as the program it drives; every input is posted, so a
// modal loop in the driven program never blocks the driver.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace guidrv {

// Polls cond every 20 ms, serving the driver's own messages, until it holds
// or timeoutMs has passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& cond, DWORD timeoutMs);

// --- processes ---
struct Program {
  HANDLE process = nullptr;
  DWORD pid = 0;
};
// Starts commandLine (the program path first, quoted when needed) in dir
// (empty: the driver's own current directory).
bool StartProgram(const std::string& commandLine, const std::string& dir, Program& out);
// Waits for the end of the program; returns its exit code, or STILL_ACTIVE.
DWORD WaitForExit(const Program& p, DWORD timeoutMs);
// Ends the program if it still runs and closes its handle.
void EndProgram(Program& p);

// --- windows ---
std::string TextOf(HWND w);
std::string ClassOf(HWND w);
bool IsShown(HWND w);
// Top-level windows of process pid (0: of any process), in z-order.
std::vector<HWND> TopWindows(DWORD pid, bool visibleOnly);
// First top-level window of pid whose class and caption match; a null
// className or caption matches anything.
HWND FindTopWindow(DWORD pid, const char* className, const char* caption);
HWND WaitForWindow(DWORD pid, const char* className, const char* caption, DWORD timeoutMs);
// All descendants of parent, in creation order.
std::vector<HWND> Children(HWND parent);
// First descendant with this class (null: any) and text (null: any).
HWND FindChild(HWND parent, const char* className, const char* text);
RECT ClientRectOnScreen(HWND w);

// --- input (all posted) ---
void Click(HWND button);
void SetText(HWND w, const std::string& text);  // sent: WM_SETTEXT
void TypeText(HWND w, const std::string& text);
void PressKey(HWND w, UINT vk);
void PostMouse(HWND w, UINT msg, int x, int y, WPARAM keys);
void PostClick(HWND w, int x, int y);
void PostClose(HWND w);
void PostSysCommand(HWND w, WPARAM id);

// --- message boxes: class #32770 with Static children ---
struct MessageBoxInfo {
  HWND window = nullptr;
  std::string caption;
  std::string text;                  // the Static children's texts joined by "\n"
  std::vector<std::string> buttons;  // button captions in creation order
  std::vector<int> buttonIds;
  int defaultButtonId = 0;  // the button drawn as the default one
  HWND iconWindow = nullptr;  // the Static showing the icon, if any
};
bool IsMessageBox(HWND w);
bool ReadMessageBox(HWND w, MessageBoxInfo& out);
// Waits for a visible message box of pid (0: any) and reads it.
bool WaitForMessageBox(DWORD pid, DWORD timeoutMs, MessageBoxInfo& out);
// Presses the box's button with this id (IDOK, IDYES, ...).
bool AnswerMessageBox(HWND box, int buttonId);
// The standard icon (IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION or
// IDI_ASTERISK) a box shows, found by comparing its pixels; null if none.
LPCSTR StandardIconOf(const MessageBoxInfo& box);

// --- pixels ---
// Reads the screen's pixels of w's client area (client coordinates).
struct Capture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};
bool CaptureClient(HWND w, Capture& out);
// Reads the pixels that w, a window of this process, has painted, from its
// own device context: they are there as soon as its WM_PAINT has been
// handled, whereas the screen shows them only once the painting thread goes
// idle (Wine puts a window's paint on the screen then), and shows any other
// window that covers w.
bool CapturePainted(HWND w, Capture& out);
// Captures once the client area has stopped changing (two captures 100 ms
// apart agree) and, if given, shows what ready asks for.
bool CaptureSettled(HWND w, Capture& out, DWORD timeoutMs,
                    const std::function<bool(const Capture&)>& ready = nullptr);
COLORREF PixelAt(HWND w, int x, int y);

}  // namespace guidrv
