/*
 * Tests the wire format of NetMessage: every type comes back from EncodeMessage and DecodeMessage
 * unchanged, any shorter prefix of a frame gives NeedMore, frames can follow one another in one
 * buffer, and each kind of malformed frame is refused with its own result. It also checks that a
 * Bye holds the whole text of each reason, that a Hello of another version is read up to its
 * version, and which side may send each type. Encode, Decode and Named wrap a NetMaxFrame buffer,
 * drop the used count and copy a name into a fresh message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetMessage.h"

namespace {

std::vector<uint8_t> Encode(const NetMessage& m) {
  uint8_t frame[NetMaxFrame];
  // Only the n bytes EncodeMessage reports are kept, so the vector is exactly one frame.
  size_t n = EncodeMessage(m, frame);
  return std::vector<uint8_t>(frame, frame + n);
}

NetDecodeResult Decode(const std::vector<uint8_t>& bytes, NetMessage& m) {
  size_t used = 0;
  return DecodeMessage(bytes.data(), bytes.size(), m, used);
}

NetMessage Named(NetType type, const char* name) {
  NetMessage m = MakeMessage(type);
  std::strcpy(m.name, name);
  return m;
}

// One message of every type with every field it carries set.
std::vector<NetMessage> EveryType() {
  std::vector<NetMessage> all;
  // The name holds a byte above 127, so such bytes must come back unchanged.
  all.push_back(Named(MsgHello, "J\xfcrgen"));
  NetMessage m = MakeMessage(MsgWelcome);
  m.version = NetVersion;
  m.seat = 3;
  all.push_back(m);
  m = MakeMessage(MsgLobby);
  std::strcpy(m.game, "Freitagsrunde");
  m.seat_count = 3;
  m.seats[0] = {SeatHost, "Anna"};
  m.seats[1] = {SeatFree, ""};
  m.seats[2] = {SeatStrong, "Computer 1"};
  all.push_back(m);
  all.push_back(MakeMessage(MsgLeave));
  m = MakeMessage(MsgStart);
  m.seat_count = 2;
  m.seats[0] = {SeatHost, "Anna"};
  m.seats[1] = {SeatRemote, "Bert"};
  m.seat = 1;
  all.push_back(m);
  all.push_back(MakeMessage(MsgRoll));
  m = MakeMessage(MsgDice);
  m.roll = 3;
  const uint8_t dice[DiceCount] = {1, 6, 3, 4, 5};
  std::memcpy(m.dice, dice, sizeof dice);
  // One bit per die: 0x1D sets bits 0, 2, 3 and 4; a bit past the last die is refused below as
  // BadField.
  m.thrown = 0x1D;
  all.push_back(m);
  m = MakeMessage(MsgHold);
  m.die = 5;
  m.x = 799;
  m.y = 0;
  all.push_back(m);
  m = MakeMessage(MsgUnhold);
  m.die = 1;
  all.push_back(m);
  m = MakeMessage(MsgPreview);
  m.column = 3;
  all.push_back(m);
  m = MakeMessage(MsgEnter);
  m.column = 2;
  m.row = Chance;
  all.push_back(m);
  m = MakeMessage(MsgEntered);
  m.column = 1;
  m.row = FuenferPasch;
  m.value = 50;
  all.push_back(m);
  m = MakeMessage(MsgTurn);
  m.seat = 2;
  m.column = 2;
  all.push_back(m);
  m = MakeMessage(MsgGameOver);
  m.seat_count = 4;
  const int32_t totals[SheetColumns] = {0, 123, 9999, 375};
  std::memcpy(m.totals, totals, sizeof totals);
  all.push_back(m);
  m = MakeMessage(MsgPlayerLost);
  m.seat = 1;
  all.push_back(m);
  m = MakeMessage(MsgDecision);
  m.seat = 1;
  m.reason = GameEnds;
  all.push_back(m);
  all.push_back(ByeMessage(ByeVersion));
  all.push_back(MakeMessage(MsgKeepAlive));
  m = MakeMessage(MsgRefused);
  m.refused = MsgEnter;
  m.reason = RefusedNotYourTurn;
  all.push_back(m);
  m = Named(MsgAnnounce, "Anna");
  m.port = NetGamePort;
  m.seat_count = 2;
  std::strcpy(m.game, "Freitagsrunde");
  all.push_back(m);
  return all;
}

}  // namespace

TEST(NetMessage, EveryTypeComesBackAsItWent) {
  std::vector<NetMessage> all = EveryType();
  // Types run from 1 to NetTypeEnd - 1, with type 0 refused, so one message per type makes
  // NetTypeEnd - 1; a new type without a message here fails this.
  ASSERT_EQ(all.size(), size_t(NetTypeEnd - 1));
  for (const NetMessage& sent : all) {
    SCOPED_TRACE(int(sent.type));
    std::vector<uint8_t> bytes = Encode(sent);
    NetMessage got;
    size_t used = 0;
    ASSERT_EQ(DecodeMessage(bytes.data(), bytes.size(), got, used), Decoded);
    EXPECT_EQ(used, bytes.size());
    NetMessage expected = sent;
    // Hello and Announce come back carrying NetVersion though the sent message never set it, so
    // the expected copy is given it before comparing.
    if (sent.type == MsgHello || sent.type == MsgAnnounce) expected.version = NetVersion;
    // Comparing whole structs byte by byte means any field the decoder fills differently from the
    // sent message fails the test.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
    // Never cut short: a frame that is not all there waits for the rest.
    for (size_t n = 0; n < bytes.size(); ++n)
      EXPECT_EQ(DecodeMessage(bytes.data(), n, got, used), NeedMore) << n;
  }
}

TEST(NetMessage, EveryReasonGoesIntoAByeWhole) {
  // Each Bye reason must come back as its full NetReasonText, neither cut to fit the text field
  // nor empty.
  for (int r = ByeLeaving; r < NetReasonEnd; ++r) {
    NetMessage bye = ByeMessage(NetReason(r));
    EXPECT_STREQ(bye.text, NetReasonText(NetReason(r)));
    EXPECT_GT(std::strlen(bye.text), 0u);
  }
}

TEST(NetMessage, FramesFollowOneAnotherInAStream) {
  std::vector<uint8_t> stream = Encode(MakeMessage(MsgRoll));
  std::vector<uint8_t> second = Encode(Named(MsgHello, "Bert"));
  stream.insert(stream.end(), second.begin(), second.end());
  NetMessage m;
  size_t used = 0;
  ASSERT_EQ(DecodeMessage(stream.data(), stream.size(), m, used), Decoded);
  EXPECT_EQ(m.type, MsgRoll);
  // used from the first decode is the first frame's length, so the second decode starts exactly at
  // the Hello.
  ASSERT_EQ(DecodeMessage(stream.data() + used, stream.size() - used, m, used), Decoded);
  EXPECT_STREQ(m.name, "Bert");
}

TEST(NetMessage, MalformedFramesAreRefusedByKind) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    NetDecodeResult result;
  };
  // Each case names its defect, and its result tells which check refuses it: a body too short or
  // too long for its type gives WrongSize, as with die cut off or name longer than the body, while
  // a value out of range, such as die 0 or 6 or a name longer than its field, gives BadField.
  const Case cases[] = {
      {"empty body", {0, 0}, BadLength},
      {"body too long", {NetMaxBody + 1, 0, MsgRoll}, BadLength},
      {"length above any frame", {0xFF, 0xFF}, BadLength},
      {"type 0", {1, 0, 0}, UnknownType},
      {"type past the last", {1, 0, NetTypeEnd}, UnknownType},
      {"type 255", {1, 0, 255}, UnknownType},
      {"byte after an empty message", {2, 0, MsgKeepAlive, 0}, WrongSize},
      {"byte after a die", {3, 0, MsgUnhold, 1, 0}, WrongSize},
      {"die cut off", {1, 0, MsgUnhold}, WrongSize},
      {"die 0", {2, 0, MsgUnhold, 0}, BadField},
      {"die 6", {2, 0, MsgUnhold, 6}, BadField},
      {"row 14", {3, 0, MsgEnter, 0, 14}, BadField},
      {"enter row 0", {3, 0, MsgEnter, 0, 0}, BadField},
      {"column 4", {3, 0, MsgPreview, 4, 1}, BadField},
      {"die face 7", {8, 0, MsgDice, 1, 1, 2, 3, 4, 7, 31}, BadField},
      {"roll 4", {8, 0, MsgDice, 4, 1, 2, 3, 4, 5, 31}, BadField},
      {"thrown bit of no die", {8, 0, MsgDice, 1, 1, 2, 3, 4, 5, 32}, BadField},
      {"hold left of the window", {6, 0, MsgHold, 1, 0xFF, 0xFF, 10, 0}, BadField},
      {"hold below the window", {6, 0, MsgHold, 1, 10, 0, 0x58, 2}, BadField},
      {"hello with a wrong magic", {8, 0, MsgHello, 'Q', 'D', 'R', 'X', 1, 1, 'A'}, BadField},
      {"hello without a name", {7, 0, MsgHello, 'Q', 'D', 'R', 'N', 1, 0}, BadField},
      {"name longer than its field",
       {19,  0,   MsgHello, 'Q', 'D', 'R', 'N', 1,   12,  'A', 'A',
        'A', 'A', 'A',      'A', 'A', 'A', 'A', 'A', 'A', 'A'},
       BadField},
      {"name with a line break", {9, 0, MsgHello, 'Q', 'D', 'R', 'N', 1, 2, 'A', '\n'}, BadField},
      {"name longer than the body", {8, 0, MsgHello, 'Q', 'D', 'R', 'N', 1, 5, 'A'}, WrongSize},
      {"seat kind 5", {6, 0, MsgLobby, 1, 'G', 1, 5, 0}, BadField},
      {"five seats", {4, 0, MsgLobby, 1, 'G', 5}, BadField},
      {"start with one seat", {5, 0, MsgStart, 1, SeatHost, 1, 'A'}, BadField},
      {"start with a free seat",
       {9, 0, MsgStart, 2, SeatHost, 1, 'A', SeatFree, 1, 'B', 0},
       BadField},
      {"receiver's seat not among them",
       {9, 0, MsgStart, 2, SeatHost, 1, 'A', SeatRemote, 1, 'B', 2},
       BadField},
      {"bye for no reason", {3, 0, MsgBye, 0, 0}, BadField},
      {"bye with a refusal's reason", {3, 0, MsgBye, RefusedNotNow, 0}, BadField},
      {"entered value below 0", {7, 0, MsgEntered, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}, BadField},
      {"decision 3", {3, 0, MsgDecision, 0, 3}, BadField},
      {"announce on port 0",
       {13, 0, MsgAnnounce, 'Q', 'D', 'R', 'A', 1, 0, 0, 1, 1, 'G', 1, 'A'},
       BadField},
  };
  for (const Case& c : cases) {
    NetMessage m;
    EXPECT_EQ(Decode(c.bytes, m), c.result) << c.what;
  }
}

TEST(NetMessage, AHelloOfAnotherVersionIsReadUpToItsVersion) {
  // Whatever another version sends after its version is its own affair:
  // the host reads the number to refuse it with the reason.
  std::vector<uint8_t> bytes = {9, 0, MsgHello, 'Q', 'D', 'R', 'N', 2, 0xEE, 1, 2};
  NetMessage m;
  size_t used = 0;
  ASSERT_EQ(DecodeMessage(bytes.data(), bytes.size(), m, used), Decoded);
  EXPECT_EQ(m.version, 2);
  // used covers the whole frame, the other version's trailing bytes included, so the next frame in
  // the stream is still found.
  EXPECT_EQ(used, bytes.size());
  // bytes[7] is the version byte that was 2; version 0 is refused rather than read as another
  // version.
  bytes[7] = 0;
  EXPECT_EQ(Decode(bytes, m), BadField);
}

TEST(NetMessage, EachSideSendsOnlyItsOwnMessages) {
  // Dice and entries come from the host alone; a client asks.
  for (NetType t : {MsgDice, MsgEntered, MsgStart, MsgWelcome, MsgTurn, MsgGameOver, MsgDecision})
    EXPECT_TRUE(SentByHost(t) && !SentByClient(t)) << t;
  for (NetType t : {MsgHello, MsgEnter, MsgLeave}) EXPECT_TRUE(SentByClient(t) && !SentByHost(t));
  for (NetType t : {MsgRoll, MsgHold, MsgUnhold, MsgPreview, MsgBye, MsgKeepAlive})
    EXPECT_TRUE(SentByClient(t) && SentByHost(t)) << t;
  // Announce belongs to neither side of a connection.
  EXPECT_FALSE(SentByHost(MsgAnnounce) || SentByClient(MsgAnnounce));
}
