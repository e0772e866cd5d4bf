/*
 * Tests of the queue of waiting message boxes. Boxes leave in the order they were queued, and one
 * that matches a box still waiting is not queued again. A flood of notices stays within
 * BoxesWaitingMax without pushing out any question, and a text that is too long is cut.
 */
#include "BoxQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes boxes until TakeBox reports the queue empty and returns their texts in the order they came
// out.
std::vector<std::string> Drain(BoxQueue& q) {
  std::vector<std::string> texts;
  WaitingBox box;
  while (TakeBox(q, box)) texts.push_back(box.text);
  return texts;
}

}  // namespace

TEST(BoxQueue, BoxesComeOutInTheirOrderAndTheSameOneWaitsOnce) {
  BoxQueue q = {};
  QueueBox(q, MakeBox(NoticeBox, 2, 1, "verloren"));
  QueueBox(q, MakeBox(LostSeatBox, 2, 1, "Frage"));
  QueueBox(q, MakeBox(NoticeBox, 2, 1, "verloren"));
  QueueBox(q, MakeBox(NoticeBox, 3, 1, "verloren"));  // another seat: another box
  QueueBox(q, MakeBox(NoticeBox, 2, 2, "verloren"));  // another game
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"verloren", "Frage", "verloren", "verloren"}));
  WaitingBox box;
  EXPECT_FALSE(TakeBox(q, box));
  QueueBox(q, MakeBox(NoticeBox, 2, 1, "verloren"));
  EXPECT_EQ(q.count, 1) << "a box shown may come again";
}

TEST(BoxQueue, AFloodOfNoticesFoldsIntoTheNewestAndNoQuestionIsLost) {
  BoxQueue q = {};
  QueueBox(q, MakeBox(LostSeatBox, 1, 1, "Frage"));
  // A thousand notices overflow the queue. The count stays at the maximum, the question and the
  // first notices keep their places, and the newest notice ends up last.
  for (int i = 0; i < 1000; ++i)
    QueueBox(q, MakeBox(NoticeBox, -1, 1, ("Hinweis " + std::to_string(i)).c_str()));
  ASSERT_EQ(q.count, BoxesWaitingMax);
  std::vector<std::string> texts = Drain(q);
  EXPECT_EQ(texts.front(), "Frage");
  EXPECT_EQ(texts[1], "Hinweis 0") << "the first ones keep their places";
  EXPECT_EQ(texts.back(), "Hinweis 999");

  // After draining, the queue is filled with questions only, one per seat, so the notice queued
  // next has no notice to fold into and is dropped.
  for (int i = 0; i < BoxesWaitingMax; ++i) QueueBox(q, MakeBox(IdleSeatBox, i, 1, "Frage"));
  QueueBox(q, MakeBox(NoticeBox, -1, 1, "Hinweis"));
  texts = Drain(q);
  EXPECT_EQ(texts.size(), size_t(BoxesWaitingMax));
  EXPECT_EQ(texts.back(), "Frage") << "a notice never pushes out a question";
}

TEST(BoxQueue, ATextTooLongIsCut) {
  BoxQueue q = {};
  // Of 500 characters, only BoxTextSize - 1 are kept, leaving room for the terminator.
  QueueBox(q, MakeBox(NoticeBox, -1, 1, std::string(500, 'x').c_str()));
  WaitingBox box;
  ASSERT_TRUE(TakeBox(q, box));
  EXPECT_EQ(std::string(box.text), std::string(BoxTextSize - 1, 'x'));
}
