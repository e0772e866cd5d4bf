#include "Sound.h"

namespace {

// What a playing sound holds, in a block of its own that the header's user
// field names, so that MM_WOM_DONE can release everything from the header.
struct SoundInstance {
  HGLOBAL self;
  HGLOBAL header_block;
  HGLOBAL resource;
};
constexpr SIZE_T BlockSize = 32;

constexpr const char* FailureTexts[] = {
    nullptr,
    "Alle Audioger\xE4te sind zur Zeit nicht verf\xFCgbar.",
    "Not enough memory for header.",
    "Failed to lock memory for header.",
    "Not enough memory for instance data.",
    "Failed to lock memory for instance data.",
    "Unable to prepare wave header.",
    "Failed to write block to device",
};

void FreeBlock(HGLOBAL block) {
  GlobalUnlock(block);
  GlobalFree(block);
}

void ReleaseInstance(SoundInstance* instance) {
  HGLOBAL header_block = instance->header_block;
  HGLOBAL resource = instance->resource;
  FreeBlock(instance->self);
  FreeBlock(header_block);
  UnlockResource(resource);
  FreeResource(resource);
}

// Cuts off the sound that plays. Its blocks stay until its MM_WOM_DONE,
// which the device posts for a buffer cut off too: freeing them now would
// leave that message naming freed memory.
void CloseDevice(SoundState& sound) {
  if (!sound.device) return;
  waveOutReset(sound.device);
  waveOutUnprepareHeader(sound.device, sound.header, sizeof(WAVEHDR));
  waveOutClose(sound.device);
  sound.device = nullptr;
  sound.header = nullptr;
}

bool OpenDevice(HWND window, HWAVEOUT& device) {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = SoundSampleRate;
  format.nAvgBytesPerSec = SoundSampleRate;
  format.nBlockAlign = 1;
  format.wBitsPerSample = 8;
  format.cbSize = 0;
  return waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(window), 0,
                     CALLBACK_WINDOW) == MMSYSERR_NOERROR;
}

// Allocates and locks one block; on failure says why and frees what it took.
void* LockedBlock(HGLOBAL& block, SoundStatus no_memory, SoundStatus& status) {
  block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, BlockSize);
  if (!block) {
    status = no_memory;
    return nullptr;
  }
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    status = static_cast<SoundStatus>(no_memory + 1);  // its lock failure
  }
  return p;
}

// Writes the resource's bytes to the open device and keeps its header.
// After a failure everything it took is given back.
SoundStatus WriteSound(SoundState& sound, HWAVEOUT device, HGLOBAL resource, void* data,
                       DWORD size) {
  HGLOBAL header_block, instance_block;
  SoundStatus status = SoundPlayed;
  auto* header = static_cast<WAVEHDR*>(LockedBlock(header_block, NoHeaderMemory, status));
  if (!header) return status;
  auto* instance =
      static_cast<SoundInstance*>(LockedBlock(instance_block, NoInstanceMemory, status));
  if (!instance) {
    FreeBlock(header_block);
    return status;
  }
  *instance = {instance_block, header_block, resource};
  *header = {};
  header->lpData = static_cast<LPSTR>(data);
  header->dwBufferLength = size;
  header->dwUser = reinterpret_cast<DWORD_PTR>(instance);
  if (waveOutPrepareHeader(device, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    ReleaseInstance(instance);
    return PrepareFailed;
  }
  if (waveOutWrite(device, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    // No MM_WOM_DONE comes for a buffer the device never took.
    waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
    ReleaseInstance(instance);
    return WriteFailed;
  }
  sound.device = device;
  sound.header = header;
  return SoundPlayed;
}

}  // namespace

void InitSound(SoundState& sound, UINT device_count, int32_t* sound_on) {
  sound = {};
  sound.device_count = device_count;
  sound.sound_on = sound_on;
}

UINT WaveDeviceCount(const SoundState& sound) { return sound.device_count; }

const char* SoundFailureText(SoundStatus status) { return FailureTexts[status]; }

SoundStatus PlaySoundResource(SoundState& sound, HWND window, int id) {
  if (sound.device_count == 0 || !sound.sound_on || !*sound.sound_on) return SoundPlayed;
  auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
  HGLOBAL resource = found ? LoadResource(module, found) : nullptr;
  void* data = resource ? LockResource(resource) : nullptr;
  if (!data) return SoundPlayed;

  CloseDevice(sound);
  HWAVEOUT device;
  if (!OpenDevice(window, device)) {
    *sound.sound_on = 0;
    return NoDevice;
  }
  SoundStatus status = WriteSound(sound, device, resource, data, SizeofResource(module, found));
  if (status != SoundPlayed) waveOutClose(device);
  return status;
}

void StopSound(SoundState& sound) { CloseDevice(sound); }

void OnWaveDone(SoundState& sound, HWAVEOUT device, WAVEHDR* header) {
  auto* instance = reinterpret_cast<SoundInstance*>(header->dwUser);
  if (header == sound.header) {
    // The sound ended by itself; a buffer cut off earlier was unprepared
    // and its device closed then (that handle may be in use again).
    waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
    waveOutClose(device);
    sound.device = nullptr;
    sound.header = nullptr;
  }
  ReleaseInstance(instance);
}
