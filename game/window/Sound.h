// The game's short sounds, played from RCDATA resources through wave-out.
// One sound plays at a time; a new one cuts off the one that plays. The
// device reports the end of a sound by posting MM_WOM_DONE to the main window.
#pragma once

#include <windows.h>
// after windows.h, which it builds on
#include <mmsystem.h>

#include <cstdint>

enum SoundId {
  SoundUnused = 200,
  SoundRoll = 201,       // while the cup shakes
  SoundPickUp = 202,     // a die is taken up or moved by a right click
  SoundDrop = 203,       // a dragged die is dropped
  SoundRollButton = 204  // the roll button goes down
};

// The device and the sound that plays on it, owned by the window.
struct SoundState {
  UINT device_count;
  int32_t* sound_on;
  HWAVEOUT device;  // the open device, or null
  WAVEHDR* header;  // the buffer written to it
};

// Raw sample data: unsigned 8-bit mono PCM at this rate.
constexpr DWORD SoundSampleRate = 22025;

// At window creation: the number of wave devices (0 turns sound off for
// good) and the user's sound switch, which a failed device open turns off.
void InitSound(SoundState& sound, UINT device_count, int32_t* sound_on);

UINT WaveDeviceCount(const SoundState& sound);

// What became of a sound; every failure but NoDevice leaves sound on, so the
// next sound tries again. The lock failures follow their memory failures.
enum SoundStatus {
  SoundPlayed,  // or nothing to play: sound is off
  NoDevice,     // switches sound off
  NoHeaderMemory,
  HeaderLockFailed,
  NoInstanceMemory,
  InstanceLockFailed,
  PrepareFailed,
  WriteFailed,
};

// Plays RCDATA resource `id` of the window's module when sound is on; the
// device reports its end to `window`.
SoundStatus PlaySoundResource(SoundState& sound, HWND window, int id);
// The message for a failure, for a warning box owned by the main window.
const char* SoundFailureText(SoundStatus status);

// Cuts off the sound that plays and closes the device.
void StopSound(SoundState& sound);

// MM_WOM_DONE: the device has finished with `header`.
void OnWaveDone(SoundState& sound, HWAVEOUT device, WAVEHDR* header);
