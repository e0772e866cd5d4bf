/*
 * Turns a NetMessage into a frame and back. A frame is two little-endian length bytes, then a body
 * made of a type byte and that type's fields. Fields describes each layout once, and a Codec runs
 * it either writing or reading; when reading, it checks the range of each field. DecodeMessage
 * reports NeedMore until a whole frame is there. It tells bad lengths, unknown types, wrong sizes
 * and bad fields apart. The bit tables at the end say which types each side may send.
 */
#include "NetMessage.h"

#include <cstring>

namespace {

const uint8_t HelloMagic[4] = {'Q', 'D', 'R', 'N'};
const uint8_t AnnounceMagic[4] = {'Q', 'D', 'R', 'A'};
constexpr int MaxEntryValue = 999, MaxTotal = 9999;

// Walks the fields of one body, writing them or reading and checking them,
// so that each type's layout is written once.
struct Codec {
  bool writing;
  uint8_t* out;
  const uint8_t* in;
  size_t at, size;
  // Falls to false at the first failure; every later field then does nothing.
  bool ok;
  bool short_body;  // the body ended inside a field
};

bool Room(Codec& c, size_t n) {
  // Compared as size - at so the sum cannot overflow; at never passes size.
  if (c.ok && c.size - c.at < n) c.ok = false, c.short_body = true;
  return c.ok;
}

void Bytes(Codec& c, uint8_t* v, size_t n) {
  if (!Room(c, n)) return;
  if (c.writing)
    std::memcpy(c.out + c.at, v, n);
  else
    std::memcpy(v, c.in + c.at, n);
  c.at += n;
}

// Little-endian; four-byte fields are signed, two-byte ones when asked.
void Int(Codec& c, int32_t& v, int bytes, bool is_signed, int32_t low, int32_t high) {
  uint8_t b[4] = {};
  // When writing, the value's bytes are stored low byte first: 300 in two bytes gives 0x2C 0x01.
  // When reading, Bytes overwrites b.
  uint32_t u = uint32_t(v);
  for (int i = 0; i < bytes; ++i) b[i] = uint8_t(u >> (8 * i));
  Bytes(c, b, bytes);
  if (c.writing || !c.ok) return;
  u = 0;
  for (int i = 0; i < bytes; ++i) u |= uint32_t(b[i]) << (8 * i);
  // Two signed bytes are sign-extended, so FF FF reads as -1, which a lower bound of 0 refuses.
  v = bytes == 2 && is_signed ? int32_t(int16_t(u)) : int32_t(u);
  // Ranges are checked only when reading; writing does not check them.
  if (v < low || v > high) c.ok = false;
}

void U8(Codec& c, uint8_t& v, int low, int high) {
  int32_t n = v;
  Int(c, n, 1, false, low, high);
  v = uint8_t(n);
}

void I16(Codec& c, int16_t& v, int low, int high) {
  int32_t n = v;
  Int(c, n, 2, true, low, high);
  v = int16_t(n);
}

void U16(Codec& c, uint16_t& v, int low, int high) {
  int32_t n = v;
  Int(c, n, 2, false, low, high);
  v = uint16_t(n);
}

// A length byte and the text, printable code page 1252 only.
void Text(Codec& c, char* s, int min_len, int max_len) {
  // When writing, the length is strlen. When reading, U8 refuses a length outside
  // min_len..max_len.
  uint8_t len = uint8_t(c.writing ? std::strlen(s) : 0);
  U8(c, len, min_len, max_len);
  if (!c.ok) return;
  Bytes(c, reinterpret_cast<uint8_t*>(s), len);
  if (c.writing || !c.ok) return;
  // s needs max_len + 1 bytes to hold the terminator.
  s[len] = '\0';
  for (int i = 0; i < len; ++i) {
    uint8_t b = uint8_t(s[i]);
    // Control bytes below 0x20 and DEL are refused; bytes from 0x80 up pass.
    if (b < 0x20 || b == 0x7F) c.ok = false;
  }
}

// The magic and version that open a Hello or an Announce. Returns whether
// the rest is of this version, to be read.
bool Opening(Codec& c, const uint8_t magic[4], uint8_t& version) {
  uint8_t got[4];
  std::memcpy(got, magic, 4);
  Bytes(c, got, 4);
  if (c.ok && std::memcmp(got, magic, 4) != 0) c.ok = false;
  // A version from 1 to 255 is read. If it is not NetVersion, the caller stops there and the rest
  // of the body stays unread; DecodeMessage allows this.
  U8(c, version, 1, 255);
  return c.ok && version == NetVersion;
}

void Seats(Codec& c, NetMessage& m, int min_count, int first_kind, int min_name) {
  // The count is read first and limits the loop, which stops at the first bad field.
  U8(c, m.seat_count, min_count, SheetColumns);
  for (int i = 0; c.ok && i < m.seat_count; ++i) {
    U8(c, m.seats[i].kind, first_kind, NetSeatKindCount - 1);
    Text(c, m.seats[i].name, min_name, NameMax);
  }
}

void Cell(Codec& c, NetMessage& m, int first_row) {
  U8(c, m.column, 0, SheetColumns - 1);
  U8(c, m.row, first_row, RowCount);
}

void Fields(Codec& c, NetMessage& m) {
  constexpr int LastSeat = SheetColumns - 1;
  switch (m.type) {
    case MsgHello:
      if (Opening(c, HelloMagic, m.version)) Text(c, m.name, 1, NameMax);
      break;
    case MsgWelcome:
      U8(c, m.version, NetVersion, NetVersion);
      U8(c, m.seat, 0, LastSeat);
      break;
    case MsgLobby:
      Text(c, m.game, 1, GameNameMax);
      // Lobby seats may be free and may have empty names.
      Seats(c, m, 1, SeatFree, 0);
      break;
    case MsgStart:
      // Start seats need a kind from SeatHost upward in the enum, and a name.
      Seats(c, m, 2, SeatHost, 1);
      // The seat is checked against the count just read: three seats allow 0..2.
      U8(c, m.seat, 0, m.seat_count - 1);
      break;
    case MsgDice:
      U8(c, m.roll, 1, 3);
      for (uint8_t& d : m.dice) U8(c, d, 1, 6);
      // thrown holds one bit per die.
      U8(c, m.thrown, 0, (1 << DiceCount) - 1);
      break;
    case MsgHold:
      U8(c, m.die, 1, DiceCount);
      I16(c, m.x, 0, 799);
      I16(c, m.y, 0, 599);
      break;
    case MsgUnhold: U8(c, m.die, 1, DiceCount); break;
    case MsgPreview: Cell(c, m, 0); break;
    case MsgEnter: Cell(c, m, 1); break;
    case MsgEntered:
      Cell(c, m, 1);
      Int(c, m.value, 4, true, 0, MaxEntryValue);
      break;
    case MsgTurn:
      U8(c, m.seat, 0, LastSeat);
      U8(c, m.column, 0, SheetColumns - 1);
      break;
    case MsgGameOver:
      U8(c, m.seat_count, 1, SheetColumns);
      // Totals are read only for seat_count entries; the rest stay zero from MakeMessage.
      for (int i = 0; c.ok && i < m.seat_count; ++i) Int(c, m.totals[i], 4, true, 0, MaxTotal);
      break;
    case MsgPlayerLost: U8(c, m.seat, 0, LastSeat); break;
    case MsgDecision:
      U8(c, m.seat, 0, LastSeat);
      U8(c, m.reason, ComputerTakesSeat, GameEnds);
      break;
    case MsgBye:
      U8(c, m.reason, ByeLeaving, ByeOutOfStep);
      Text(c, m.text, 0, ByeTextMax);
      break;
    case MsgRefused:
      U8(c, m.refused, MsgHello, NetTypeEnd - 1);
      U8(c, m.reason, RefusedNotYourTurn, RefusedImpossible);
      break;
    case MsgAnnounce:
      if (!Opening(c, AnnounceMagic, m.version)) break;
      U16(c, m.port, 1, 65535);
      // In an Announce, seat_count holds the free seats.
      U8(c, m.seat_count, 0, LastSeat);
      Text(c, m.game, 1, GameNameMax);
      Text(c, m.name, 1, NameMax);
      break;
    default: break;  // Leave, Roll and KeepAlive carry nothing
  }
}

const char* const ReasonTexts[NetReasonEnd] = {
    "",
    "Der Spieler hat das Spiel verlassen.",
    "Die Programme haben verschiedene Versionen des Netzwerkspiels.",
    "Eine fehlerhafte Nachricht kam an.",
    "Eine unerwartete Nachricht kam an.",
    "Alle Pl\xe4tze sind besetzt.",
    "Das Spiel hat schon begonnen.",
    "Die Gegenseite antwortet nicht mehr.",
    "Der Gastgeber hat das Spiel beendet.",
    "Das Spiel lief auseinander.",
    "Du bist nicht am Zug.",
    "Das geht jetzt nicht.",
    "Dieser Zug ist nicht erlaubt.",
    "Der Gastgeber ist nicht zu erreichen.",
    "Die Verbindung ist abgebrochen.",
};

// Shifts are valid only for types below 32; SentByHost, SentByClient and IsMove check this before
// calling Bit.
constexpr uint32_t Bit(int type) { return uint32_t(1) << type; }
constexpr uint32_t Moves =
    Bit(MsgRoll) | Bit(MsgHold) | Bit(MsgUnhold) | Bit(MsgPreview) | Bit(MsgEnter);
// Bit n set: type n may be sent by that side. The host sends the moves on,
// an entry with its value.
constexpr uint32_t FromHost = (Moves & ~Bit(MsgEnter)) | Bit(MsgEntered) | Bit(MsgWelcome) |
                              Bit(MsgLobby) | Bit(MsgStart) | Bit(MsgDice) | Bit(MsgTurn) |
                              Bit(MsgGameOver) | Bit(MsgPlayerLost) | Bit(MsgDecision) |
                              Bit(MsgBye) | Bit(MsgKeepAlive) | Bit(MsgRefused);
constexpr uint32_t FromClient =
    Moves | Bit(MsgHello) | Bit(MsgLeave) | Bit(MsgBye) | Bit(MsgKeepAlive);

}  // namespace

NetMessage MakeMessage(NetType type) {
  NetMessage m;
  // Zeroing sets every field, so fields a type does not use are zero.
  std::memset(&m, 0, sizeof m);
  m.type = uint8_t(type);
  return m;
}

size_t EncodeMessage(const NetMessage& m, uint8_t out[NetMaxFrame]) {
  NetMessage copy = m;
  // The body is written after the length bytes and is limited to NetMaxBody.
  Codec c = {true, out + NetLengthBytes, nullptr, 0, NetMaxBody, true, false};
  U8(c, copy.type, 0, 255);
  // Hello and Announce always go out with this program's NetVersion, whatever the message held.
  if (copy.type == MsgHello || copy.type == MsgAnnounce) copy.version = NetVersion;
  Fields(c, copy);
  // The body length is stored low byte first: a 300-byte body gives 0x2C 0x01.
  out[0] = uint8_t(c.at);
  out[1] = uint8_t(c.at >> 8);
  return NetLengthBytes + c.at;
}

NetDecodeResult DecodeMessage(const uint8_t* data, size_t size, NetMessage& m, size_t& used) {
  if (size < NetLengthBytes) return NeedMore;
  size_t length = data[0] | size_t(data[1]) << 8;
  // A length of zero is refused because every body holds at least a type byte.
  if (length == 0 || length > NetMaxBody) return BadLength;
  if (size < NetLengthBytes + length) return NeedMore;
  m = MakeMessage(NetType(0));
  Codec c = {false, nullptr, data + NetLengthBytes, 0, length, true, false};
  // Type 0 and types from NetTypeEnd on are unknown.
  U8(c, m.type, MsgHello, NetTypeEnd - 1);
  if (!c.ok) return UnknownType;
  Fields(c, m);
  // A body that ends inside a field is WrongSize; a value out of range is BadField.
  if (!c.ok) return c.short_body ? WrongSize : BadField;
  bool foreign = (m.type == MsgHello || m.type == MsgAnnounce) && m.version != NetVersion;
  // A Hello or Announce of another version is Decoded without its remaining bytes being read, so
  // the caller sees the other version; every other message must end exactly at its length.
  if (!foreign && c.at != length) return WrongSize;
  used = NetLengthBytes + length;
  return Decoded;
}

NetMessage ByeMessage(NetReason reason) {
  NetMessage m = MakeMessage(MsgBye);
  m.reason = uint8_t(reason);
  std::strncpy(m.text, NetReasonText(reason), ByeTextMax);
  return m;
}

const char* NetReasonText(NetReason reason) {
  // Reason 0 and values out of range give the text of ByeUnexpected.
  return reason > 0 && reason < NetReasonEnd ? ReasonTexts[reason] : ReasonTexts[ByeUnexpected];
}

// Types of 32 and above are never allowed.
bool SentByHost(NetType type) { return unsigned(type) < 32 && (FromHost & Bit(type)); }
bool SentByClient(NetType type) { return unsigned(type) < 32 && (FromClient & Bit(type)); }
bool IsMove(NetType type) { return unsigned(type) < 32 && (Moves & Bit(type)); }
