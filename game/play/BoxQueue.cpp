/*
 * Keeps waiting boxes in arrival order in a fixed array: QueueBox appends, skips exact duplicates
 * and, when full, drops the last waiting notice to make room, and TakeBox shifts the array down
 * after taking the first.
 */
#include "BoxQueue.h"

#include <cstdio>
#include <cstring>

namespace {

// Boxes match only when every field and the text are equal, so the same text for another seat or
// game still queues.
bool SameBox(const WaitingBox& a, const WaitingBox& b) {
  return a.kind == b.kind && a.seat == b.seat && a.game == b.game && a.moves == b.moves &&
         std::strcmp(a.text, b.text) == 0;
}

int LastNotice(const BoxQueue& q) {
  for (int i = q.count - 1; i >= 0; --i)
    if (q.boxes[i].kind == NoticeBox) return i;
  return -1;
}

}  // namespace

WaitingBox MakeBox(BoxKind kind, int seat, int game, const char* text) {
  WaitingBox box = {kind, seat, game, 0, {}};
  std::snprintf(box.text, sizeof box.text, "%s", text);
  return box;
}

void QueueBox(BoxQueue& q, const WaitingBox& box) {
  for (int i = 0; i < q.count; ++i)
    if (SameBox(q.boxes[i], box)) return;
  if (q.count < BoxesWaitingMax) {
    q.boxes[q.count++] = box;
    return;
  }
  // For example, full with the last notice at index 5: entries 6 and 7 move down to 5 and 6, and
  // the newcomer takes index 7.
  int notice = LastNotice(q);
  if (notice < 0) return;
  // The others keep their order; the newcomer goes last.
  std::memmove(&q.boxes[notice], &q.boxes[notice + 1],
               sizeof(WaitingBox) * size_t(q.count - 1 - notice));
  q.boxes[q.count - 1] = box;
}

bool TakeBox(BoxQueue& q, WaitingBox& box) {
  if (q.count == 0) return false;
  box = q.boxes[0];
  --q.count;
  std::memmove(&q.boxes[0], &q.boxes[1], sizeof(WaitingBox) * size_t(q.count));
  return true;
}
