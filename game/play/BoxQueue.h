#pragma once
// What a network game has to tell or ask the person at this machine waits
// here until the box before it has closed: one box at a time, and however
// many notices a peer causes, no more than a handful wait.

enum BoxKind {
  NoticeBox,    // a notice to read
  LostSeatBox,  // the host asks what becomes of a lost player's seat
  IdleSeatBox,  // the host asks whether the computer takes an idle player's seat
  TotalsBox,    // the game's end with every seat's total
};

constexpr int BoxTextSize = 200;  // a box's text, in characters
constexpr int BoxesWaitingMax = 8;

struct WaitingBox {
  BoxKind kind;
  int seat;   // the seat a question is about
  int game;   // the network game the box belongs to
  int moves;  // an idle seat's question: the moves the host had taken when it asked
  char text[BoxTextSize];
};

struct BoxQueue {
  WaitingBox boxes[BoxesWaitingMax];
  int count;
  bool showing;  // a box is open: the next waits for its close
};

WaitingBox MakeBox(BoxKind kind, int seat, int game, const char* text);
// Adds `box` unless the same one waits already. When the queue is full the
// last waiting notice gives way to it, so the newest notice is read; with
// no notice waiting the newcomer is dropped (a game asks fewer questions
// than there are places).
void QueueBox(BoxQueue& q, const WaitingBox& box);
// Takes the first waiting box; false when none waits.
bool TakeBox(BoxQueue& q, WaitingBox& box);
