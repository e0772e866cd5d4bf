// Sound playback against Wine's wave-out, run twice: with no wave device
// (NoWaveDevice) and with one ALSA device that writes what it plays into
// sound_out.raw (WaveDevice). The test sounds 201 and 204 are roll.raw and
// button.raw beside the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "DialogDriver.h"
#include "Dialogs.h"
#include "GuiDriver.h"
#include "Effects.h"
#include "Sound.h"
#include "View.h"

using namespace guidrv;

namespace {

const char* const OutFile = "sound_out.raw";

// Serves the thread's messages (the end of a sound among them) for a while.
void Pump(DWORD ms) {
  DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < ms) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  }
}

std::string ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t OutSize() { return ReadFile(OutFile).size(); }

std::string WithoutSilence(std::string sound) {
  sound.erase(std::remove(sound.begin(), sound.end(), '\x80'), sound.end());
  return sound;
}

// What the device played, without the silence that Wine plays around a
// sound and whenever it falls behind.
std::string Played() { return WithoutSilence(ReadFile(OutFile)); }

const char* const DevicesBusy = "Alle Audioger\xE4te sind zur Zeit nicht verf\xFCgbar.";

}  // namespace

TEST(NoWaveDevice, NothingPlaysAndTheCheckBoxStaysOff) {
  ASSERT_EQ(waveOutGetNumDevs(), 0u);
  int32_t sound_on = 1;  // as a settings file may say
  InitSound(g_program.sound, waveOutGetNumDevs(), &sound_on);
  ModalRun play([](HWND owner) { PlayEffect(owner, SoundRoll); });
  EXPECT_TRUE(play.WaitFinished());
  MessageBoxInfo box;
  EXPECT_FALSE(WaitForMessageBox(GetCurrentProcessId(), 300, box));

  GameState gs;
  InitGameState(gs);
  Settings st = {};
  ModalRun run(
      [&](HWND owner) { ShowSettingsDialog(owner, gs, st, WaveDeviceCount(g_program.sound)); });
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  Click(GetDlgItem(dialog, 1026));
  EXPECT_FALSE(WaitUntil([&] { return IsDlgButtonChecked(dialog, 1026) == BST_CHECKED; }, 500));
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(run.WaitFinished());
  EXPECT_EQ(st.sound_on, 0);
}

TEST(NoWaveDevice, AFailedOpenWarnsOnceAndSwitchesSoundOff) {
  int32_t sound_on = 1;
  InitSound(g_program.sound, 1, &sound_on);  // a device was counted but cannot be opened
  std::atomic<bool> second_done{false};
  ModalRun run([&](HWND owner) {
    PlayEffect(owner, SoundRollButton);
    PlayEffect(owner, SoundRoll);
    second_done = true;
  });
  MessageBoxInfo box;
  ASSERT_TRUE(WaitForMessageBox(GetCurrentProcessId(), 5000, box));
  EXPECT_EQ(box.text, DevicesBusy);
  EXPECT_EQ(box.caption, "Error");  // the system's default caption
  EXPECT_EQ(StandardIconOf(box), IDI_EXCLAMATION);
  EXPECT_EQ(GetWindow(box.window, GW_OWNER), run.owner());
  EXPECT_EQ(sound_on, 0);
  AnswerMessageBox(box.window, IDOK);
  EXPECT_TRUE(run.WaitFinished());
  EXPECT_TRUE(second_done);
  EXPECT_FALSE(WaitForMessageBox(GetCurrentProcessId(), 300, box));
}

class WaveDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(waveOutGetNumDevs(), 1u);
    InitSound(g_program.sound, waveOutGetNumDevs(), &sound_on);
    DeleteFileA(OutFile);
  }
  int32_t sound_on = 1;
  const std::string roll = ReadFile("roll.raw");
  const std::string button = ReadFile("button.raw");
};

TEST_F(WaveDevice, TheRollSoundPlaysUntilStopped) {
  ModalRun run([](HWND owner) {
    PlayEffect(owner, SoundRoll);
    Pump(300);
    StopSound(g_program.sound);
  });
  ASSERT_TRUE(run.WaitFinished());
  size_t stopped = OutSize();
  Sleep(400);
  EXPECT_EQ(OutSize(), stopped) << "the device still plays";
  std::string played = Played();
  EXPECT_GT(played.size(), 1000u);
  EXPECT_LT(played.size(), roll.size());  // cut off before its end
  EXPECT_EQ(played, roll.substr(0, played.size()));
}

TEST_F(WaveDevice, ASoundThatEndsClosesTheDevice) {
  ModalRun run([](HWND owner) {
    PlayEffect(owner, SoundRollButton);
    Pump(1200);  // MM_WOM_DONE arrives and is served
  });
  ASSERT_TRUE(run.WaitFinished());
  size_t ended = OutSize();
  Sleep(400);
  EXPECT_EQ(OutSize(), ended) << "the device was left open";
  EXPECT_EQ(Played(), button);
}

TEST_F(WaveDevice, ANewSoundCutsOffThePlayingOne) {
  std::atomic<bool> stop{false};
  ModalRun run([&](HWND owner) {
    PlayEffect(owner, SoundRollButton);
    PlayEffect(owner, SoundRoll);
    while (!stop) Pump(20);  // the cut-off sound's MM_WOM_DONE comes meanwhile
    StopSound(g_program.sound);
  });
  Sleep(700);
  size_t before = OutSize();
  Sleep(300);
  EXPECT_GT(OutSize(), before) << "the roll sound stopped with the old notice";
  stop = true;
  ASSERT_TRUE(run.WaitFinished());
  size_t stopped = OutSize();
  Sleep(400);
  EXPECT_EQ(OutSize(), stopped);
  std::string played = Played();  // a new device: the roll sound from its start
  EXPECT_GT(played.size(), 1000u);
  EXPECT_EQ(played, roll.substr(0, played.size()));
}

TEST_F(WaveDevice, SoundOffPlaysNothing) {
  sound_on = 0;
  ModalRun run([](HWND owner) {
    PlayEffect(owner, SoundRoll);
    Pump(300);
  });
  ASSERT_TRUE(run.WaitFinished());
  EXPECT_EQ(GetFileAttributesA(OutFile), INVALID_FILE_ATTRIBUTES);
}

// The game itself: a roll plays the roll sound (the roll button's sound is
// cut off by it, and its device opened anew) and leaves no device open.
TEST_F(WaveDevice, TheGameRollsWithItsSound) {
  CreateDirectoryA("program_run_sound", nullptr);  // no settings file: sound on
  char dir[MAX_PATH];
  GetFullPathNameA("program_run_sound", sizeof dir, dir, nullptr);
  DeleteFileA((std::string(dir) + "\\Quaderon.dat").c_str());
  Program game;
  ASSERT_TRUE(StartProgram("\"Z:" QUADERON_EXE "\"", dir, game));
  HWND window = WaitForWindow(game.pid, "Quaderon", "Quaderon", 10000);
  ASSERT_NE(window, nullptr);
  PressKey(window, VK_RETURN);
  EXPECT_TRUE(WaitUntil([] { return OutSize() > 0; }, 3000));
  // The shaking lasts at most 30 ticks of 55 ms; then nothing plays.
  size_t last = 0;
  EXPECT_TRUE(WaitUntil(
      [&] {
        Sleep(300);
        size_t now = OutSize();
        return std::exchange(last, now) == now;
      },
      5000));
  PostMessageA(window, WM_CHAR, 27, 0);
  EXPECT_EQ(WaitForExit(game, 10000), 0u);
  EndProgram(game);
  std::string played = Played(), roll_sound = WithoutSilence(ReadFile(GAME_ROLL_SOUND));
  EXPECT_GT(played.size(), 1000u);
  EXPECT_EQ(played, roll_sound.substr(0, played.size()));
}
