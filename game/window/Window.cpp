/*
 * Runs the game's single main window. RunGame first hands the focus to a Quaderon window that is
 * already open; otherwise it registers the class, creates the window with the start options and
 * pumps messages until WM_QUIT. MainWindowProc offers each message to the network layer first,
 * then to one handler. WM_CREATE fills the shared g_program and g_play state with pictures,
 * settings, sound and players, and WM_DESTROY writes the settings back and releases everything
 * before posting the quit. A colour depth change is noted in flags that WM_ACTIVATE and WM_PAINT
 * act on later, and the second picture set is built on the first paint.
 */
#include "Window.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <ctime>

#include "Animation.h"
#include "Commands.h"
#include "ComputerPlayer.h"
#include "FileAttributes.h"
#include "Gdi.h"
#include "Help.h"
#include "Layout.h"
#include "Mouse.h"
#include "NetPlay.h"
#include "PictureSets.h"
#include "Random.h"
#include "Records.h"
#include "Screen.h"
#include "Sound.h"
#include "Surfaces.h"
#include "Turns.h"
#include "View.h"
#include "WindowIds.h"

namespace {

// Registered as the class name and searched for by ActivateRunningInstance, so a second start
// finds the first window by this name.
const char ClassName[] = "Quaderon";
// The screen must be at least as wide as the fixed-size window; at exactly that width OnActivate
// pins the window to the screen's corner.
constexpr int MinScreenWidth = WindowWidth;

// Messages of the settings file: modal, no owner.
void ShowRulesMessage(const char* text, const char* caption) {
  // Handed to ReadSettings and WriteSettings as their way to report problems.
  MessageBoxA(nullptr, text, caption, MB_OK);
}

// Called at creation and on each activation, so the width checks use the current display and
// OnDestroy's cursor clip covers all of it.
void ReadScreenSize() {
  g_program.window.screen_cx = GetSystemMetrics(SM_CXSCREEN);
  g_program.window.screen_cy = GetSystemMetrics(SM_CYSCREEN);
}

// OnDisplayChange compares the depth reported with this one to decide whether the pictures must be
// rebuilt.
int ReadColourDepth() { return GetDeviceCaps(GameDC(), BITSPIXEL); }

void MoveToOrigin(HWND window) { MoveWindow(window, 0, 0, WindowWidth, WindowHeight, TRUE); }

// lpCreateParams is the copy of the options that CreateMainWindow passed to CreateWindowExA; it is
// read here, during creation, while that copy still exists.
void OnCreate(HWND window, const CREATESTRUCTA* create) {
  ResetProgram(window, *static_cast<const GameOptions*>(create->lpCreateParams));
  ResetPlay();
  InitCommonControls();
  ReadScreenSize();
  // A screen narrower than the window ends the program at once: DestroyWindow brings WM_DESTROY,
  // whose handler posts the quit.
  if (g_program.window.screen_cx < MinScreenWidth) {
    MessageBeep(0);
    MessageBoxA(window, "Die von ihnen gew\xE4hlte Bildschirmaufl\xF6sung ist zu gering!", " ",
                MB_ICONERROR);
    DestroyWindow(window);
    return;
  }
  g_program.window.colour_depth = ReadColourDepth();
  g_program.surface = ReadSurfaceChoice();
  // If the first picture set cannot be built, creation stops here, and settings, sound and players
  // stay unread.
  if (!PicturesReady(BuildFirstSet())) return;
  // The panel sits flush against the right edge: a window 800 wide and a panel picture 200 wide
  // give panel_x 600.
  g_program.window.panel_x = WindowWidth - PictureSize(g_program.pictures.panel).cx;
  GetClientRect(window, &g_program.window.client);
  // Seeding from the time makes each start play differently.
  SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
  UINT devices = waveOutGetNumDevs();
  // The number of wave output devices goes to both the settings and the sound. The sound is handed
  // the address of sound_on rather than its value.
  InitSettings(g_program.settings, static_cast<int32_t>(devices));
  InitSound(g_program.sound, devices, &g_program.settings.sound_on);
  // The settings file is read only after InitSettings has filled the settings from the device
  // count.
  ReadSettings(g_play.game, g_program.settings, ShowRulesMessage);
  ReadPlayers(g_play.players);
  LoadStatistics();
  StartComputerPlayers();
}

void OnDestroy(HWND window) {
  // This machine's own players and name come back before they are written.
  StopNetPlay();
  WriteSettings(g_play.game, g_program.settings, ShowRulesMessage, SettingsFileName,
                MakeReplaceable);
  StopSound(g_program.sound);
  CancelDrag();
  // The cursor is released to the whole screen, as measured at the last activation, so no clip set
  // during play outlives the window.
  RECT screen = {0, 0, g_program.window.screen_cx, g_program.window.screen_cy};
  ClipCursor(&screen);
  DeletePictures();
  DeleteAnimationPictures();
  // The animation timer is killed only when anim_timer records one running.
  if (g_program.window.anim_timer) KillAnimationTimer();
  StopComputerPlayers();
  CloseHelp(window);
  // The WM_QUIT posted here ends RunMessageLoop, whose exit code 0 WinMain returns.
  PostQuitMessage(0);
}

void OnActivate(HWND window, WPARAM state) {
  ReadScreenSize();
  WORD how = LOWORD(state);
  // At a screen exactly as wide as the window there is no room to spare, so each activation moves
  // the window back to 0,0.
  if ((how == WA_ACTIVE || how == WA_CLICKACTIVE) && g_program.window.screen_cx == MinScreenWidth)
    MoveToOrigin(window);
  // A depth change noted by OnDisplayChange rebuilds the pictures once, at the next WM_ACTIVATE,
  // whether the window gains or loses activation.
  if (!g_program.window.depth_changed) return;
  g_program.window.depth_changed = false;
  RebuildPictures();
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  // A display change moves the window back to the corner at the next paint.
  if (g_program.window.display_changed) {
    MoveToOrigin(window);
    g_program.window.display_changed = false;
  }
  // The second picture set is built on the first paint rather than at creation. On failure
  // EndPaint comes before PicturesReady, and second_set_loaded stays false, so a later paint tries
  // the build again.
  if (!g_program.window.second_set_loaded) {
    PictureStatus status = BuildSecondSet();
    if (status != PicturesBuilt) {
      EndPaint(window, &ps);
      PicturesReady(status);
      return;
    }
    g_program.window.second_set_loaded = true;
  }
  // The game palette is realized into the paint DC before anything is drawn.
  RealizeGamePalette(dc);
  RepaintAll(dc);
  EndPaint(window, &ps);
}

void OnDisplayChange(HWND window, WPARAM depth, LPARAM size) {
  g_program.window.display_changed = true;
  // wparam is the new bits per pixel. A depth of 0, or one equal to the known depth, leaves the
  // pictures as they are; a switch from 16 to 32 bits sets depth_changed and records 32.
  if (depth != 0 && static_cast<int>(depth) != g_program.window.colour_depth) {
    g_program.window.depth_changed = true;
    g_program.window.colour_depth = static_cast<int>(depth);
  }
  // LOWORD of lparam is the new horizontal resolution; one below the window's width ends the
  // program.
  if (LOWORD(size) < MinScreenWidth) {
    MessageBoxA(window,
                "Quaderon l\xE4uft nur bei einer Bildschirmaufl\xF6sung von\n800 x 600 oder "
                "mehr!\nQuaderon wird beendet!",
                " ", MB_ICONWARNING);
    DestroyWindow(window);
  }
}

}  // namespace

bool ActivateRunningInstance() {
  HWND running = FindWindowA(ClassName, nullptr);
  if (!running) return false;
  // A minimized window is restored first, because SetForegroundWindow alone leaves it iconic.
  if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
  SetForegroundWindow(running);
  return true;
}

bool RegisterMainClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IconId));
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = MAKEINTRESOURCEA(MenuId);
  wc.lpszClassName = ClassName;
  // Systems before the small icons have only the plain registration.
  using RegisterEx = ATOM(WINAPI*)(const WNDCLASSEXA*);
  auto register_ex = reinterpret_cast<RegisterEx>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("USER32"), "RegisterClassExA")));
  if (!register_ex) return RegisterClassA(&wc) != 0;
  // The extended class copies every field and reuses the large icon as the small one, the last
  // member.
  WNDCLASSEXA ex = {sizeof ex,        wc.style,        wc.lpfnWndProc,   wc.cbClsExtra,
                    wc.cbWndExtra,    wc.hInstance,    wc.hIcon,         wc.hCursor,
                    wc.hbrBackground, wc.lpszMenuName, wc.lpszClassName, wc.hIcon};
  return register_ex(&ex) != 0;
}

HWND CreateMainWindow(HINSTANCE instance, const GameOptions& options) {
  // Window creation copies the options into the program's state.
  GameOptions started = options;
  // Without a sizing border or a maximize box, the window keeps WindowWidth by WindowHeight.
  // &started reaches WM_CREATE as lpCreateParams.
  return CreateWindowExA(0, ClassName, "Quaderon", WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                         0, WindowWidth, WindowHeight, nullptr, nullptr, instance, &started);
}

int RunGame(HINSTANCE instance, const GameOptions& options, int show) {
  // Each early return gives exit code 0: another instance took the focus, or the class or the
  // window could not be made.
  if (ActivateRunningInstance()) return 0;
  if (!RegisterMainClass(instance)) return 0;
  HWND window = CreateMainWindow(instance, options);
  if (!window) return 0;
  ShowWindow(window, show);
  UpdateWindow(window);
  return RunMessageLoop();
}

int RunMessageLoop() {
  MSG msg;
  // GetMessageA returns -1 on an error and 0 on WM_QUIT; the test for a value above 0 ends the
  // loop on both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // While the hint dialog exists, messages pass through IsDialogMessageA so its keyboard
    // navigation works; a message it takes is not dispatched again.
    if (g_play.hint.window && IsDialogMessageA(g_play.hint.window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // After an error the last message need not be WM_QUIT, so 0 is returned in that case.
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The network layer sees every message first; one that it takes is not handled further.
  if (OnNetMessage(message, wparam, lparam)) return 0;
  switch (message) {
    case WM_CREATE: OnCreate(window, reinterpret_cast<CREATESTRUCTA*>(lparam)); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_ACTIVATE: OnActivate(window, wparam); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_DISPLAYCHANGE: OnDisplayChange(window, wparam, lparam); return 0;
    case WM_KEYDOWN: OnKeyDown(wparam); return 0;
    case WM_KEYUP: OnKeyUp(wparam); return 0;
    case WM_CHAR: OnChar(window, wparam); return 0;
    case WM_COMMAND:
      // A menu command that OnMenuCommand does not take falls through to DefWindowProcA.
      if (OnMenuCommand(window, LOWORD(wparam))) return 0;
      break;
    case WM_INITMENUPOPUP: OnMenuOpens(reinterpret_cast<HMENU>(wparam)); return 0;
    case WM_TIMER:
      // The computer players' timer has its own id; any other timer id is taken as an animation
      // timer.
      if (wparam == ComputerTimerId)
        OnComputerTimer();
      else
        OnAnimationTimer(wparam);
      return 0;
    case WM_MOUSEMOVE: OnMouseMove(lparam); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(lparam); return 0;
    case WM_LBUTTONUP: OnLeftButtonUp(lparam); return 0;
    case WM_RBUTTONDOWN: OnRightButtonDown(lparam); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lparam)); return 0;
    // WM_QUERYNEWPALETTE expects a result telling whether a palette was realized, so the handler's
    // value is returned unchanged.
    case WM_QUERYNEWPALETTE: return OnQueryNewPalette();
    case WM_PALETTECHANGED: OnPaletteChanged(reinterpret_cast<HWND>(wparam)); return 0;
    // A wave buffer finished playing; the device comes in wparam and the buffer's header in
    // lparam.
    case MM_WOM_DONE:
      OnWaveDone(g_program.sound, reinterpret_cast<HWAVEOUT>(wparam),
                 reinterpret_cast<WAVEHDR*>(lparam));
      return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
