/*
 * Maps the setup data's numeric registry roots to handles and to the names that messages show, and
 * builds the exception raised when a key cannot be created or written: the filled-in message, a
 * line break, then the system's text for the error code.
 */
#include "RegistryKeys.h"

#include "Format.h"
#include "SetupData.h"
#include "SysErrors.h"

namespace {

struct TRootName {
  uint32_t Root;
  const char* Name;
};
constexpr TRootName RootNames[] = {
    {rootClassesRoot, "HKEY_CLASSES_ROOT"},   {rootCurrentUser, "HKEY_CURRENT_USER"},
    {rootLocalMachine, "HKEY_LOCAL_MACHINE"}, {0x80000003, "HKEY_USERS"},
    {0x80000005, "HKEY_CURRENT_CONFIG"},
};

}  // namespace

const char* const CreateKeyMessage =
    "Fehler beim Erstellen des Registrierungsschl\xFC"
    "ssels: %s\\%s";
const char* const WriteKeyMessage =
    "Fehler beim Schreiben des Registrierungsschl\xFC"
    "ssels: %s\\%s";

// Searches RootNames in order; a root not in the table is shown in hexadecimal, so 7 gives "0x7".
std::string RootKeyName(uint32_t root) {
  for (const TRootName& r : RootNames)
    if (r.Root == root) return r.Name;
  return Format("0x%x", {unsigned(root)});
}

Exception RegistryKeyError(const char* format, uint32_t root, const std::string& keyPath,
                           long code) {
  return Exception(Format(format, {RootKeyName(root), keyPath}) + "\r\n" +
                   SysErrorMessage(static_cast<unsigned long>(code)));
}

// Goes through LONG before widening so that a root such as 0x80000002 is sign-extended, as the
// predefined key handles are on 64-bit builds.
HKEY RootKey(uint32_t root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(LONG(root))); }
