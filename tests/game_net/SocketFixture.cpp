/*
 * Supports socket tests whose events arrive as window messages on an invisible window. The window
 * procedure keeps only the last event and may forward it to g_forward_socket_event. ServeUntil
 * pumps messages until a condition holds or WaitMs passes, and waiting for an event, reading a
 * whole message and sending all bytes build on it. OpenEventWindow must come before any socket,
 * and CloseEventWindow stops the network and clears the forward hook.
 */
#include "SocketFixture.h"

// The loopback address in network byte order, as the socket calls take it.
const uint32_t Loopback = htonl(INADDR_LOOPBACK);
void (*g_forward_socket_event)(WPARAM wparam, LPARAM lparam);

namespace {

constexpr DWORD WaitMs = 5000;
SocketEvent g_last;
SOCKET g_awaited_socket;
int g_awaited_event;

LRESULT CALLBACK EventWindow(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != SocketEventMessage) return DefWindowProcA(window, message, wparam, lparam);
  // A later event overwrites an earlier one that nobody checked.
  g_last = {SOCKET(wparam), WSAGETSELECTEVENT(lparam), WSAGETSELECTERROR(lparam)};
  if (g_forward_socket_event) g_forward_socket_event(wparam, lparam);
  return 0;
}

bool AwaitedEventCame() {
  return g_last.socket == g_awaited_socket && g_last.event == g_awaited_event;
}

}  // namespace

HWND OpenEventWindow() {
  if (!StartNetwork()) return nullptr;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = EventWindow;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SocketEvents";
  // The result is not checked, so a second fixture reuses the class registered first.
  RegisterClassA(&wc);
  // A zero-sized window without style, never shown, only receiving socket events.
  return CreateWindowA("SocketEvents", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
}

void CloseEventWindow(HWND window) {
  DestroyWindow(window);
  StopNetwork();
  g_forward_socket_event = nullptr;
}

bool ServeUntil(bool (*done)()) {
  DWORD start = GetTickCount();
  // Unsigned subtraction keeps the timeout right across a tick-count wrap.
  while (GetTickCount() - start < WaitMs) {
    MSG msg;
    // Clearing the last event stops an event from an earlier pass from satisfying an event wait.
    g_last = {INVALID_SOCKET, 0, 0};
    // What served messages before brought about counts too.
    if (done()) return true;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // With no message waiting, the loop sleeps 5 ms instead of spinning.
      Sleep(5);
      continue;
    }
    DispatchMessageA(&msg);
    if (done()) return true;
  }
  return false;
}

bool WaitForEvent(SOCKET socket, int event, SocketEvent* seen) {
  g_awaited_socket = socket;
  g_awaited_event = event;
  if (!ServeUntil(AwaitedEventCame)) return false;
  if (seen) *seen = g_last;
  return true;
}

NetDecodeResult ReadMessage(SOCKET socket, NetLink& link, NetMessage& m) {
  NetDecodeResult r = NextMessage(link, m);
  // Bytes already in the link are decoded first; the socket is read next, and an FD_READ is waited
  // for only when the message is still incomplete.
  while (r == NeedMore) {
    // Bytes whose event went by while other sockets were served are there.
    if (!ReceiveWaiting(socket, link, NetClockNow())) return NeedMore;
    r = NextMessage(link, m);
    if (r == NeedMore && !WaitForEvent(socket, FD_READ)) return NeedMore;
  }
  return r;
}

bool SendMessageTo(SOCKET socket, NetLink& link, const NetMessage& m) {
  return QueueMessage(link, m, NetClockNow()) && SendWaiting(socket, link);
}

// Sends every byte, retrying while the socket would block. Messages are pumped between sends so
// the peer's events on this thread are served. The send gives up after WaitMs without progress.
bool SendAllServing(SOCKET socket, const std::vector<char>& bytes) {
  size_t sent = 0;
  DWORD progress_at = GetTickCount();
  while (sent < bytes.size()) {
    int n = send(socket, bytes.data() + sent, int(bytes.size() - sent), 0);
    if (n == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) return false;
    if (n > 0) {
      sent += size_t(n);
      progress_at = GetTickCount();
    } else if (GetTickCount() - progress_at > WaitMs) {
      return false;
    } else {
      Sleep(1);
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return true;
}

SOCKET ConnectClient(HWND window, uint16_t port) {
  SOCKET s = ConnectToHost(window, SocketEventMessage, Loopback, port);
  SocketEvent seen;
  // A connect that fails reports its error in the FD_CONNECT event, so waiting for it tells a
  // failed connection from a made one.
  if (s == INVALID_SOCKET || !WaitForEvent(s, FD_CONNECT, &seen) || seen.error != 0) {
    CloseSocket(s);
    return INVALID_SOCKET;
  }
  return s;
}
