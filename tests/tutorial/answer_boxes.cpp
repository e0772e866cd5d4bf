// Answers every message box that appears with its default button, as the
// reader of the packaging tutorial does, and appends "caption: text" of
// each to the file named first, for the tutorial's test to compare. Runs
// until it is ended.
#include <cstdio>
#include <string>

#include "GuiDriver.h"

using namespace guidrv;

namespace {

std::string OneLine(std::string text) {
  std::string line;
  for (char c : text)
    if (c == '\r') continue;
    else line += c == '\n' ? ' ' : c;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  for (;;) {
    MessageBoxInfo box;
    if (!WaitForMessageBox(0, 1000, box)) continue;
    if (std::FILE* log = std::fopen(argv[1], "ab")) {
      std::fprintf(log, "%s: %s\n", box.caption.c_str(), OneLine(box.text).c_str());
      std::fclose(log);
    }
    int id = box.defaultButtonId ? box.defaultButtonId
                                 : box.buttonIds.empty() ? IDOK : box.buttonIds.front();
    AnswerMessageBox(box.window, id);
    WaitUntil([&] { return !IsWindow(box.window) || !IsShown(box.window); }, 10000);
  }
}
