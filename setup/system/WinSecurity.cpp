/*
 * Turns SIDs into their "S-1-..." text and builds folders restricted to administrators and SYSTEM.
 * CurrentUserSid and FileOwnerSid both size their buffer with a first call, then read with a
 * second and pass the SID to SidText. MakeAdministratorsFolder builds a DACL of two inheritable
 * full-access entries from TWellKnownSid SIDs and uses it for a new folder, or applies it to one
 * already there. Outside NT a plain folder is made.
 */
#include "WinSecurity.h"

#include <vector>

#include "Format.h"
#include "Handles.h"
#include "WinFiles.h"

namespace {

// Windows 2000 and later add inherited rights to a new object unless its
// rights are marked protected.
const DWORD ProtectedDaclVersion = 0x500;
const BYTE InheritedByAll = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

std::string SidText(PSID sid) {
  if (!sid || !IsValidSid(sid)) return "";
  const SID_IDENTIFIER_AUTHORITY* authority = GetSidIdentifierAuthority(sid);
  uint64_t value = 0;
  // The six authority bytes are read most significant first.
  for (BYTE part : authority->Value) value = value << 8 | part;
  // For the Administrators group this gives "S-1-5-32-544": authority 5, sub-authorities 32 and
  // 544.
  std::string text = Format("S-1-%d", {static_cast<long long>(value)});
  for (DWORD i = 0; i < *GetSidSubAuthorityCount(sid); ++i)
    text += Format("-%u", {static_cast<unsigned long>(*GetSidSubAuthority(sid, i))});
  return text;
}

// A well-known SID of the NT authority: SYSTEM, or the Administrators group.
struct TWellKnownSid {
  std::vector<BYTE> Bytes;
  explicit TWellKnownSid(bool administrators) : Bytes(SECURITY_MAX_SID_SIZE) {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sid = Bytes.data();
    // SYSTEM needs one sub-authority, the Administrators group two: the built-in domain, then the
    // admins alias.
    InitializeSid(sid, &nt, administrators ? 2 : 1);
    *GetSidSubAuthority(sid, 0) =
        administrators ? SECURITY_BUILTIN_DOMAIN_RID : SECURITY_LOCAL_SYSTEM_RID;
    if (administrators) *GetSidSubAuthority(sid, 1) = DOMAIN_ALIAS_RID_ADMINS;
  }
  PSID Get() { return Bytes.data(); }
};

bool AllowAll(PACL acl, PSID sid) {
  void* ace = nullptr;
  // The new ACE is appended, so it is the last one, at index AceCount - 1.
  if (!AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, sid) ||
      !GetAce(acl, acl->AceCount - 1, &ace))
    return false;
  // These flags make the entry inherited by files and by subfolders made in the folder.
  static_cast<ACE_HEADER*>(ace)->AceFlags = InheritedByAll;
  return true;
}

}  // namespace

std::string CurrentUserSid() {
  TKernelHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return "";
  DWORD size = 0;
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  // At least one byte, so data() points into a buffer even when the sizing call reported nothing.
  std::vector<BYTE> buffer(size ? size : 1);
  if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return "";
  return SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

std::string FileOwnerSid(HANDLE file) {
  DWORD size = 0;
  GetKernelObjectSecurity(file, OWNER_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<BYTE> buffer(size ? size : 1);
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (!GetKernelObjectSecurity(file, OWNER_SECURITY_INFORMATION, buffer.data(), size, &size) ||
      !GetSecurityDescriptorOwner(buffer.data(), &owner, &defaulted))
    return "";
  return SidText(owner);
}

bool MakeAdministratorsFolder(const std::string& dir, const TSystemVersion& system) {
  if (!system.IsNT) {
    // The 95 family has no rights to set: success is a real directory that is not a reparse point.
    CreateDirectoryA(dir.c_str(), nullptr);
    return IsExistingDir(dir) && !IsReparsePoint(dir);
  }
  TWellKnownSid administrators(true), localSystem(false);
  // The ACL header plus two ACEs, each with room for the largest SID.
  std::vector<BYTE> aclBytes(sizeof(ACL) +
                             2 * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE));
  PACL acl = reinterpret_cast<PACL>(aclBytes.data());
  SECURITY_DESCRIPTOR descriptor;
  if (!InitializeAcl(acl, DWORD(aclBytes.size()), ACL_REVISION) ||
      !AllowAll(acl, administrators.Get()) || !AllowAll(acl, localSystem.Get()) ||
      !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE))
    return false;
  // Protected, the folder takes no inherited rights from its parent on Windows 2000 and later.
  if (system.WinVersion >= ProtectedDaclVersion) descriptor.Control |= SE_DACL_PROTECTED;
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
  if (CreateDirectoryA(dir.c_str(), &attributes)) return true;
  // One made before, perhaps with the Windows folder's rights: secured now.
  return IsExistingDir(dir) && !IsReparsePoint(dir) &&
         SetFileSecurityA(dir.c_str(), DACL_SECURITY_INFORMATION, &descriptor);
}
