// Seeds of fuzz_net_message: the moves of a whole game as one stream, made
// on the fuzz target's own game so that every move is accepted there, and
// the frames that open a connection or announce a game.
#include <cstring>
#include <string>

#include "NetReferee.h"
#include "NetTestPlay.h"
#include "SeedCorpus.h"

namespace {

std::string Frame(const NetMessage& m) {
  uint8_t frame[NetMaxFrame];
  size_t n = EncodeMessage(m, frame);
  return std::string(reinterpret_cast<char*>(frame), n);
}

std::string WholeGame() {
  GameState gs = HostGame(FuzzSeats, FuzzSeed);
  std::vector<NetMessage> throws;
  ComputerMind mind = {};
  std::string stream;
  while (gs.InProgress) {
    NetMessage m;
    if (!StepMessage(NextComputerStep(gs, EasyComputer, nullptr, mind), gs, m)) continue;
    if (CheckMove(gs, CurrentSeat(gs), m) != NoReason) break;
    stream += Frame(m);
    ApplyMove(gs, m);
    RunHostPhases(gs, throws);
  }
  return stream;
}

}  // namespace

int main(int argc, char** argv) {
  NetMessage hello = MakeMessage(MsgHello);
  std::strcpy(hello.name, "Bert");
  NetMessage announce = MakeMessage(MsgAnnounce);
  announce.port = NetGamePort;
  std::strcpy(announce.name, "Anna");
  std::strcpy(announce.game, "Runde");
  return WriteSeedCorpus(argc, argv, {WholeGame(), Frame(hello), Frame(announce)});
}
