#include "DialogDriver.h"

#include "GuiDriver.h"
#include "Sound.h"
#include "View.h"

namespace {

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == MM_WOM_DONE) {
    OnWaveDone(g_program.sound, reinterpret_cast<HWAVEOUT>(wparam),
               reinterpret_cast<WAVEHDR*>(lparam));
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Xvfb has no window manager, yet Wine lets one manage every window that was
// activated and then waits two seconds for it whenever such a window closes.
// Asked before the first window exists, Wine leaves this program's windows
// unmanaged.
bool KeepWindowsUnmanaged() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  const char* name = path + n;
  while (name > path && name[-1] != '\\') --name;
  std::string key = std::string("Software\\Wine\\AppDefaults\\") + name + "\\X11 Driver";
  HKEY k;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k,
                      nullptr) != ERROR_SUCCESS)
    return false;
  RegSetValueExA(k, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
  RegCloseKey(k);
  return true;
}
const bool unmanaged = KeepWindowsUnmanaged();

const char* OwnerClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "ModalRunOwner";
    RegisterClassA(&wc);
    registered = true;
  }
  return "ModalRunOwner";
}

}  // namespace

ModalRun::ModalRun(std::function<void(HWND owner)> show, RECT r) {
  const char* owner_class = OwnerClass();
  std::atomic<bool> ready{false};
  thread_ = std::thread([&, show] {
    owner_ = CreateWindowExA(0, owner_class, "Besitzer", WS_POPUP | WS_VISIBLE, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ready = true;
    show(owner_);
    finished_ = true;
    // Serve what is still posted to the owner (the end of a sound) before it goes.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    DestroyWindow(owner_);
    ended_ = true;
  });
  // Waits serve this thread's messages: Wine sends activation changes to
  // every thread with windows and waits for an answer.
  guidrv::WaitUntil([&] { return ready.load(); }, INFINITE);
}

ModalRun::~ModalRun() {
  guidrv::WaitUntil([&] { return ended_.load(); }, INFINITE);
  thread_.join();
}

HWND ModalRun::WaitForDialog(DWORD timeout_ms) const {
  return WaitForOwnedDialog(owner_, timeout_ms);
}

bool ModalRun::WaitFinished(DWORD timeout_ms) const {
  return guidrv::WaitUntil([&] { return finished_.load(); }, timeout_ms);
}

HWND WaitForOwnedDialog(HWND owner, DWORD timeout_ms) {
  DWORD pid = 0;
  GetWindowThreadProcessId(owner, &pid);
  HWND found = nullptr;
  guidrv::WaitUntil(
      [&] {
        for (HWND w : guidrv::TopWindows(pid, true))
          if (guidrv::ClassOf(w) == "#32770" && GetWindow(w, GW_OWNER) == owner) found = w;
        return found != nullptr;
      },
      timeout_ms);
  return found;
}

std::vector<Control> ControlsOf(HWND dialog) {
  std::vector<Control> controls;
  for (HWND child : guidrv::Children(dialog)) {
    Control c;
    c.window = child;
    c.id = static_cast<WORD>(GetDlgCtrlID(child));
    c.class_name = guidrv::ClassOf(child);
    c.text = guidrv::TextOf(child);
    c.style = GetWindowLongA(child, GWL_STYLE);
    GetWindowRect(child, &c.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&c.rect), 2);
    controls.push_back(c);
  }
  return controls;
}
