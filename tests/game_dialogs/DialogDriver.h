// Runs something modal (a dialog, a sound's warning box) on a thread of its
// own, over an owner window made there, while the test drives it from the
// main thread. The owner stands in for the game's main window: it hands
// MM_WOM_DONE to the sound part.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class ModalRun {
 public:
  ModalRun(std::function<void(HWND owner)> show, RECT owner_rect = {100, 80, 900, 680});
  ~ModalRun();  // waits for the modal part to end

  HWND owner() const { return owner_; }
  // The visible dialog (class #32770) owned by the owner window, or null.
  HWND WaitForDialog(DWORD timeout_ms = 5000) const;
  // Whether the modal part has returned.
  bool Finished() const { return finished_; }
  bool WaitFinished(DWORD timeout_ms = 5000) const;

 private:
  std::thread thread_;
  HWND owner_ = nullptr;
  std::atomic<bool> finished_{false};
  std::atomic<bool> ended_{false};
};

// The visible dialog (class #32770) owned by `owner`, of whatever process,
// or null when none comes in time.
HWND WaitForOwnedDialog(HWND owner, DWORD timeout_ms = 5000);

// A child control of a dialog as the test reads it.
struct Control {
  HWND window;
  int id;
  std::string class_name;
  std::string text;
  LONG style;
  RECT rect;  // in the dialog's client coordinates
};
std::vector<Control> ControlsOf(HWND dialog);
