// Answers the message boxes that the code under test shows on its own
// thread: each box is read, kept, and answered by the next button of a
// script (then by the last one again).
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GuiDriver.h"

class TBoxAnswerer {
 public:
  explicit TBoxAnswerer(std::vector<int> buttons);
  ~TBoxAnswerer();
  // The boxes seen so far.
  std::vector<guidrv::MessageBoxInfo> Boxes();

 private:
  void Serve();
  std::vector<int> FButtons;
  std::vector<guidrv::MessageBoxInfo> FBoxes;
  std::mutex FLock;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};
