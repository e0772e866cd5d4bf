/*
 * Asks the host whether the computer should take a network seat whose player went or stayed idle
 * on turn. Questions wait in the window's queue through ShowLater. DecideOnSeat checks them again
 * before and after the blocking message box, because network messages and ticks go on meanwhile.
 * Each decision is sent to every client; a lost player who is not replaced ends the game and the
 * hosting.
 */
#include "HostSeats.h"

#include <cstdio>

#include "NetGame.h"
#include "View.h"

namespace {

constexpr int MinuteMs = 60000;

Hosting& Connections() { return g_play.net.hosting; }

// Asked again when its box closes: the game went on meanwhile.
bool QuestionStands(const WaitingBox& box) {
  const NetPlayState& net = g_play.net;
  if (!SameGame(box) || net.role != HostRole || IsGameComplete(g_play.game) || net.local[box.seat])
    return false;
  // A lost seat stays in question while the game runs; an idle one only while no move has been
  // taken since the question was asked.
  return box.kind == LostSeatBox || StillIdle(Connections().host, g_play.game, box.seat, box.moves);
}

void Decide(int seat, NetDecisionKind decision) {
  NetMessage m = MakeMessage(MsgDecision);
  m.seat = uint8_t(seat);
  m.reason = uint8_t(decision);
  SendToClients(Connections(), m, -1);
}

void ComputerTakes(int seat) {
  Decide(seat, ComputerTakesSeat);
  g_play.net.local[seat] = true;
  // The strong computer needs a non-empty table, otherwise the easy one plays.
  g_play.players.seat[seat].kind = g_program.table.count ? StrongComputer : EasyComputer;
}

void TellLost(int seat) {
  NetMessage m = MakeMessage(MsgPlayerLost);
  m.seat = uint8_t(seat);
  // Every client except the lost seat hears of the loss.
  SendToClients(Connections(), m, seat);
}

// The question waits for the window's own loop; `moves` tells an idle
// player's later move apart.
void Ask(BoxKind kind, int seat, const char* why, int moves) {
  char text[BoxTextSize];
  std::snprintf(text, sizeof text, "%s\n\nSoll der Computer f\xFCr %s weiterspielen?", why,
                SeatNameOf(seat));
  WaitingBox box = GameBox(kind, seat, text);
  box.moves = moves;
  ShowLater(box);
}

}  // namespace

void AskAboutLostSeat(int seat) {
  TellLost(seat);
  char why[BoxTextSize];
  std::snprintf(why, sizeof why, "Die Verbindung zu %s ist verloren.", SeatNameOf(seat));
  Ask(LostSeatBox, seat, why, 0);
}

void AskAboutIdleSeat(uint32_t now) {
  int seat = IdleSeat(Connections().host, g_play.game, now);
  if (seat < 0) return;
  char why[BoxTextSize];
  std::snprintf(why, sizeof why, "%s hat seit %d Minuten keinen Zug gemacht.", SeatNameOf(seat),
                TurnIdleMs / MinuteMs);
  Ask(IdleSeatBox, seat, why, Connections().host.moves_taken);
}

void DecideOnSeat(const WaitingBox& box) {
  if (!QuestionStands(box)) return;
  bool computer = MessageBoxA(g_program.window.window, box.text, "Netzwerk",
                              MB_ICONQUESTION | MB_YESNO) == IDYES;
  if (!QuestionStands(box)) return;
  if (box.kind == IdleSeatBox) {
    // An idle player may go on until the next question.
    if (!computer) return;
    // The idle connection ends silently, the others are told it is lost, and the computer plays
    // the seat.
    DropSeat(Connections(), box.seat, ByeSilent);
    TellLost(box.seat);
    return ComputerTakes(box.seat);
  }
  if (computer) return ComputerTakes(box.seat);
  // Clients hear that the game ends before the hosting closes.
  Decide(box.seat, GameEnds);
  CloseHosting(Connections());
  StopPlaying();
}
