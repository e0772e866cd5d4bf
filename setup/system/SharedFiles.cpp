/*
 * Keeps the use counts of shared files in the SharedDLLs table. Each call opens the key through
 * TSharedKey, reads the count from whichever value type holds it, changes it, and then either
 * writes it back in that same type or deletes it once it reaches zero.
 */
#include "SharedFiles.h"

#include "Handles.h"

#include <windows.h>

#include <cstring>

#include "Format.h"
#include "SetupErrors.h"
#include "Strings.h"

const char* const SharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

namespace {

// A count is written back in the kind of value it was read from.
enum TCountKind { ckDWord, ckString, ckBinary };

struct TSharedCount {
  int32_t Count;
  TCountKind Kind;
};

class TSharedKey {
 public:
  // Creates the key when it is missing; since every operation needs it, a failure throws at once.
  TSharedKey() {
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKey, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &FKey.Handle,
                        nullptr) != ERROR_SUCCESS)
      throw Exception(
          Format("Fehler beim \xD6"
                 "ffnen des Registrierungsschl\xFC"
                 "ssels: %s\\%s",
                 {"HKEY_LOCAL_MACHINE", SharedDllsKey}));
  }
  TSharedKey(const TSharedKey&) = delete;
  TSharedKey& operator=(const TSharedKey&) = delete;

  bool Exists(const std::string& name) const {
    return RegQueryValueExA(FKey.Handle, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
  }
  // The count, or fallback in a DWORD when the value is missing, of another
  // type, or cannot be read.
  TSharedCount Read(const std::string& name, int32_t fallback) const;
  void Write(const std::string& name, const TSharedCount& count) const;
  void Delete(const std::string& name) const { RegDeleteValueA(FKey.Handle, name.c_str()); }

 private:
  TRegKey FKey;
};

TSharedCount TSharedKey::Read(const std::string& name, int32_t fallback) const {
  DWORD type, size;
  // A first query gives the size; a value over 64 bytes counts as unreadable and yields the
  // fallback.
  if (RegQueryValueExA(FKey.Handle, name.c_str(), nullptr, &type, nullptr, &size) !=
          ERROR_SUCCESS ||
      size > 64)
    return {fallback, ckDWord};
  BYTE data[64] = {};
  if (RegQueryValueExA(FKey.Handle, name.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS)
    return {fallback, ckDWord};
  // A string count is read up to its first zero within size, whether or not the stored text ends
  // in one; text that is not a number yields the fallback.
  if (type == REG_SZ) {
    try {
      return {StrToInt(std::string(reinterpret_cast<char*>(data),
                                   strnlen(reinterpret_cast<char*>(data), size))),
              ckString};
    } catch (const Exception&) {
      return {fallback, ckDWord};
    }
  }
  // Binary values of 1 to 4 bytes and 4-byte DWORDs are assembled least significant byte first:
  // bytes 02 01 give 0x0102, that is 258.
  const bool binary = type == REG_BINARY && size >= 1 && size <= 4;
  if (!binary && !(type == REG_DWORD && size == 4)) return {fallback, ckDWord};
  uint32_t count = 0;
  for (DWORD i = 0; i < size; ++i) count |= uint32_t(data[i]) << (8 * i);
  return {int32_t(count), binary ? ckBinary : ckDWord};
}

void TSharedKey::Write(const std::string& name, const TSharedCount& count) const {
  if (count.Kind == ckString) {
    const std::string text = std::to_string(count.Count);
    RegSetValueExA(FKey.Handle, name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
    return;
  }
  // Non-string counts are written as four bytes, so a shorter binary count grows to four.
  const DWORD value = DWORD(count.Count);
  RegSetValueExA(FKey.Handle, name.c_str(), 0, count.Kind == ckBinary ? REG_BINARY : REG_DWORD,
                 reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace

void AddSharedFileUse(const std::string& path, bool existedBefore) {
  TSharedKey key;
  TSharedCount count = key.Read(path, 0);
  // A negative count is taken as zero; a file that existed without a count gets one use for its
  // earlier owner, so installing over it yields 2.
  if (count.Count < 0) count.Count = 0;
  if (count.Count == 0 && existedBefore) count.Count = 1;
  ++count.Count;
  key.Write(path, count);
}

bool ReleaseSharedFileUse(const std::string& path) {
  TSharedKey key;
  if (!key.Exists(path)) return false;
  TSharedCount count = key.Read(path, 2);
  // A count of 1 drops to 0 and its value is deleted; a count of 3 becomes 2 and is written back
  // in its former type.
  if (--count.Count <= 0) {
    key.Delete(path);
    return true;
  }
  key.Write(path, count);
  return false;
}
