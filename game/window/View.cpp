#include "View.h"

View g_view;

void ResetView(HWND window) {
  g_view = View{};
  g_view.window.window = window;
  InitGameState(g_view.game);
  DefaultPlayers(g_view.players);
}
