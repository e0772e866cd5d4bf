#include "Effects.h"

#include "Sound.h"

void PlayEffect(HWND window, int sound_id) {
  SoundStatus status = PlaySoundResource(window, sound_id);
  if (status != SoundPlayed) MessageBoxA(window, SoundFailureText(status), nullptr, MB_ICONWARNING);
}
