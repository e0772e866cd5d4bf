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

// Raw sample data: unsigned 8-bit mono PCM at this rate.
constexpr DWORD SoundSampleRate = 22025;

// At window creation: the number of wave devices (0 turns sound off for
// good) and the user's sound switch, which a failed device open turns off.
void InitSound(UINT device_count, int32_t* sound_on);

UINT WaveDeviceCount();

// Plays RCDATA resource `id` of the window's module when sound is on. Any
// failure is shown in a warning box owned by `window`; the game goes on.
void PlaySoundResource(HWND window, int id);

// Cuts off the sound that plays and closes the device.
void StopSound();

// MM_WOM_DONE: the device has finished with `header`.
void OnWaveDone(HWAVEOUT device, WAVEHDR* header);
