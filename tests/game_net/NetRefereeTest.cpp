/*
 * Tests the referee that judges network moves. CheckMove decides whether a seat's move is refused
 * or accepted against the host's game. TakeHostDice and TakeHostMove decide whether a client's
 * game takes what the host sent. Whole games between computer players check that every client, and
 * a replay of the host's messages, ends with the host's sheet. Messages are encoded and decoded on
 * the way, and HostGame and ClientTakes run the cup phases so that each game stands at a throw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Dice.h"
#include "NetReferee.h"
#include "NetTestPlay.h"
#include "Random.h"

namespace {

// One argument fills several fields: a goes into both die and column, b into both row and x, and c
// into y. So Move(MsgHold, 1, 600, 500) holds die 1 at (600, 500), and Move(MsgEnter, 0, Chance)
// enters in column 0, row Chance.
NetMessage Move(NetType type, int a = 0, int b = 0, int c = 0) {
  NetMessage m = MakeMessage(type);
  m.die = uint8_t(a);
  m.column = uint8_t(a);
  m.row = uint8_t(b);
  m.x = int16_t(b);
  m.y = int16_t(c);
  return m;
}

// Every message goes through its bytes, as on the wire.
NetMessage OverTheWire(const NetMessage& m) {
  uint8_t frame[NetMaxFrame];
  size_t n = EncodeMessage(m, frame), used = 0;
  NetMessage got;
  // EXPECT rather than ASSERT: a failed decode is reported, and the test goes on with whatever got
  // holds.
  EXPECT_EQ(DecodeMessage(frame, n, got, used), Decoded);
  return got;
}

}  // namespace

TEST(NetReferee, MovesOutOfTurnOrImpossibleAreRefused) {
  // Two seats, seed 7: the first throw is already made, so seat 0 is choosing after roll 1 and
  // seat 1 waits.
  GameState gs = HostGame(2, 7);
  ASSERT_EQ(CurrentFlowState(gs), Choosing);
  ASSERT_EQ(gs.RollCount, 1);
  // Die 2 is held at (480, 500), which gives the cases a held die to move, put back or land
  // beside.
  TakeOutOfCup(gs, 2, 480, 500);
  struct Case {
    const char* what;
    int seat;
    NetMessage move;
    NetReason verdict;
  };
  // Every case is judged on the same gs, because CheckMove is only asked and nothing is applied.
  // That is why the accepted hold, unhold, roll and entry can all pass side by side.
  const Case cases[] = {
      {"a hold by the player who waits", 1, Move(MsgHold, 1, 600, 500), RefusedNotYourTurn},
      {"a roll by the player who waits", 1, Move(MsgRoll), RefusedNotYourTurn},
      {"an entry by the player who waits", 1, Move(MsgEnter, 1, Chance), RefusedNotYourTurn},
      {"a hold onto the cup", 0, Move(MsgHold, 1, 590, 400), RefusedImpossible},
      {"a hold onto another held die", 0, Move(MsgHold, 1, 485, 505), RefusedImpossible},
      {"a hold off the table", 0, Move(MsgHold, 1, 100, 100), RefusedImpossible},
      {"a held die onto the cup's drop area", 0, Move(MsgHold, 2, 600, 300), RefusedImpossible},
      {"a die in the cup put back", 0, Move(MsgUnhold, 1), RefusedImpossible},
      {"an entry in another column", 0, Move(MsgEnter, 1, Chance), RefusedImpossible},
      {"a preview of another column", 0, Move(MsgPreview, 1, Chance), RefusedImpossible},
      {"a message that is no move", 0, Move(MsgKeepAlive), RefusedImpossible},
      {"a hold to a free place", 0, Move(MsgHold, 1, 680, 500), NoReason},
      {"a held die to another place", 0, Move(MsgHold, 2, 420, 255), NoReason},
      {"a held die back", 0, Move(MsgUnhold, 2), NoReason},
      {"the second roll", 0, Move(MsgRoll), NoReason},
      {"an entry in the own column", 0, Move(MsgEnter, 0, Chance), NoReason},
  };
  // The streamed text names the case that failed.
  for (const Case& c : cases) EXPECT_EQ(CheckMove(gs, c.seat, c.move), c.verdict) << c.what;

  // Once seat 0's Chance cell holds a score, the entry accepted above is refused as impossible.
  gs.sheet.cells[0][Chance] = 20;
  EXPECT_EQ(CheckMove(gs, 0, Move(MsgEnter, 0, Chance)), RefusedImpossible);
  // At roll count 3 a roll is refused as not now, not as impossible.
  gs.RollCount = 3;
  EXPECT_EQ(CheckMove(gs, 0, Move(MsgRoll)), RefusedNotNow);
  // While the cup shakes, every kind of move is refused as not now, even the hold at (680, 500)
  // that was accepted before.
  gs.phase = ShakingPhase;
  for (NetType t : {MsgHold, MsgUnhold, MsgEnter, MsgRoll})
    EXPECT_EQ(CheckMove(gs, 0, Move(t, 1, 680, 500)), RefusedNotNow) << t;
}

TEST(NetReferee, AClientTakesOnlyAThrowThatFitsItsGame) {
  GameState client;
  InitGameState(client);
  // The client's game is not yet at a throw, so its cup must close before host dice fit.
  StartNetworkGame(client, 2);
  NetMessage dice = Move(MsgDice);
  const uint8_t faces[DiceCount] = {6, 6, 6, 6, 6};
  std::memcpy(dice.dice, faces, sizeof faces);
  dice.roll = 1;
  dice.thrown = 31;
  EXPECT_FALSE(TakeHostDice(client, dice)) << "before the cup was shaken";
  // Ending the closing phase lets the client take the throw.
  ClosingEnded(client);
  // Only the roll number is wrong here; the next refusal changes only thrown.
  dice.roll = 2;
  EXPECT_FALSE(TakeHostDice(client, dice)) << "the wrong roll";
  dice.roll = 1;
  dice.thrown = 15;
  EXPECT_FALSE(TakeHostDice(client, dice)) << "a die thrown that was held";
  dice.thrown = 31;
  ASSERT_TRUE(TakeHostDice(client, dice));
  // Opening ends so that the dice can be read: five sixes, as sent.
  OpeningEnded(client);
  EXPECT_EQ(client.dice[4].value, 6);

  FlowStep step;
  NetMessage turn = Move(MsgTurn);
  // The client's game is at seat 0's turn, so a turn for seat 1 is out of step.
  turn.seat = 1;
  turn.column = 1;
  EXPECT_FALSE(TakeHostMove(client, turn, step)) << "the other player's turn";
  // An entry the host scored otherwise than the client's rules would.
  NetMessage entered = Move(MsgEntered, 0, FuenferPasch);
  // The client scores the entry itself from its own five sixes and refuses a host value that
  // differs.
  entered.value = 25;
  EXPECT_FALSE(TakeHostMove(client, entered, step));
}

// Whole games over the wire: computer players on every seat send their moves
// to the host, which checks them, applies them and sends them on with its
// throws; every client's sheet ends as the host's, and a game that takes the
// host's throws in the order sent ends with the same sheet again.
TEST(NetReferee, EveryMachineEndsWithTheHostsSheet) {
  // Both seat counts are played, and the seed depends on the count so that each run throws the
  // same dice again.
  for (int seats : {2, 4}) {
    SCOPED_TRACE(seats);
    GameState host;
    InitGameState(host);
    SeedRandom(uint32_t(1234 + seats));
    // sent holds host messages not yet delivered, throws the dice messages, and log everything
    // delivered, kept for the replay.
    std::vector<NetMessage> sent, throws, log;
    std::vector<GameState> clients(seats);
    for (GameState& c : clients) {
      InitGameState(c);
      StartNetworkGame(c, seats);
    }
    StartNetworkGame(host, seats);
    // The first throw's dice message is in sent before the first round.
    RunHostPhases(host, sent);
    ComputerMind minds[SheetColumns] = {};
    int refused = 0;
    // The guard caps the rounds, so a game that stops moving ends the test instead of hanging it.
    for (int guard = 0; guard < 5000 && host.InProgress; ++guard) {
      // Each round first brings every client up to date. A client out of step stops the test at
      // once.
      for (const NetMessage& m : sent) {
        NetMessage got = OverTheWire(m);
        if (got.type == MsgDice) throws.push_back(got);
        log.push_back(got);
        for (GameState& c : clients) ASSERT_TRUE(ClientTakes(c, got)) << int(got.type);
      }
      sent.clear();
      int seat = CurrentSeat(host);
      // Each seat decides on its own machine's copy of the game.
      GameState& mine = clients[seat];
      NetMessage move;
      ComputerStep s = NextComputerStep(mine, EasyComputer, nullptr, minds[seat]);
      // A step that sends nothing starts the next round with sent already empty.
      if (!StepMessage(s, mine, move)) continue;
      move = OverTheWire(move);
      // A player who waits tries the same move and is refused.
      refused += CheckMove(host, (seat + 1) % seats, move) == RefusedNotYourTurn;
      ASSERT_EQ(CheckMove(host, seat, move), NoReason) << int(move.type);
      FlowStep step = ApplyMove(host, move);
      // The host passes an entry on as entered, with its own score from ApplyMove, so that clients
      // can check it against theirs.
      if (move.type == MsgEnter) {
        move.type = MsgEntered;
        move.value = step.entry_value;
      }
      sent.push_back(move);
      // After an entry the turn message passes play on.
      if (move.type == MsgEntered) sent.push_back(TurnMessage(host));
      RunHostPhases(host, sent);
    }
    // The batch sent after the game ended is delivered outside the loop, so log lacks it.
    for (const NetMessage& m : sent)
      for (GameState& c : clients) ASSERT_TRUE(ClientTakes(c, OverTheWire(m)));
    ASSERT_FALSE(host.InProgress);
    EXPECT_GT(refused, 0);
    // Adding 0 compares the count as a plain integer.
    for (int col = 0; col < seats; ++col) EXPECT_EQ(host.FilledCount[col] + 0, RowCount);
    for (const GameState& c : clients)
      EXPECT_EQ(std::memcmp(&c.sheet, &host.sheet, sizeof host.sheet), 0);

    // The replay: a fresh game given the logged messages again.
    GameState replay;
    InitGameState(replay);
    StartNetworkGame(replay, seats);
    for (const NetMessage& m : log) ASSERT_TRUE(ClientTakes(replay, m));
    // The final batch is given after log, matching the order the clients saw.
    for (const NetMessage& m : sent) ASSERT_TRUE(ClientTakes(replay, m));
    EXPECT_EQ(std::memcmp(&replay.sheet, &host.sheet, sizeof host.sheet), 0);
    // Each of the RowCount × seats entries follows at least one throw.
    EXPECT_GE(throws.size(), size_t(RowCount * seats));
  }
}
