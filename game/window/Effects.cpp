/*
 * Plays a sound resource for the window and shows a warning box when playing fails.
 */
#include "Effects.h"

#include "Sound.h"
#include "View.h"

void PlayEffect(HWND window, int sound_id) {
  SoundStatus status = PlaySoundResource(g_program.sound, window, sound_id);
  if (status != SoundPlayed) MessageBoxA(window, SoundFailureText(status), nullptr, MB_ICONWARNING);
}
