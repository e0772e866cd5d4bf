/*
 * Answers message boxes on a thread started in the constructor. Serve polls in 200 ms waits until
 * the destructor sets FStop and joins the thread. Boxes returns a copy taken under FLock.
 */
#include "BoxAnswerer.h"

TBoxAnswerer::TBoxAnswerer(std::vector<int> buttons)
    : FButtons(std::move(buttons)), FThread([this] { Serve(); }) {}

TBoxAnswerer::~TBoxAnswerer() {
  FStop = true;
  FThread.join();
}

std::vector<guidrv::MessageBoxInfo> TBoxAnswerer::Boxes() {
  std::lock_guard<std::mutex> hold(FLock);
  return FBoxes;
}

void TBoxAnswerer::Serve() {
  while (!FStop) {
    guidrv::MessageBoxInfo box;
    if (!guidrv::WaitForMessageBox(GetCurrentProcessId(), 200, box)) continue;
    size_t answered;
    {
      std::lock_guard<std::mutex> hold(FLock);
      FBoxes.push_back(box);
      answered = FBoxes.size();
    }
    // The n-th box gets the n-th button, and every box past the end of the script gets the last
    // one: with {IDNO, IDYES}, boxes 1, 2 and 3 get IDNO, IDYES, IDYES.
    int button = FButtons[std::min(answered, FButtons.size()) - 1];
    guidrv::AnswerMessageBox(box.window, button);
    guidrv::WaitUntil([&] { return !IsWindow(box.window); }, 2000);
  }
}
