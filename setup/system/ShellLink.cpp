/*
 * Creates a shell link file by filling an IShellLinkA obtained through COM and saving it through
 * its IPersistFile interface. Any failure to obtain either interface raises Exception.
 */
#include "ShellLink.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include "Handles.h"
#include "SetupErrors.h"

void WriteShellLink(const std::string& linkFile, const std::string& description,
                    const std::string& target, const std::string& parameters,
                    const std::string& workingDir, const std::string& iconFile, int iconIndex,
                    bool minimized) {
  TComPtr<IShellLinkA> link;
  // COM must already be initialized on the calling thread, or this fails and throws.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link.Ptr))))
    throw Exception("CoCreateInstance fehlgeschlagen");
  link.Ptr->SetPath(target.c_str());
  link.Ptr->SetArguments(parameters.c_str());
  // An empty working directory or icon file leaves the link's default, so the icon then comes from
  // the target.
  if (!workingDir.empty()) link.Ptr->SetWorkingDirectory(workingDir.c_str());
  if (!iconFile.empty()) link.Ptr->SetIconLocation(iconFile.c_str(), iconIndex);
  if (minimized) link.Ptr->SetShowCmd(SW_SHOWMINNOACTIVE);
  link.Ptr->SetDescription(description.c_str());

  TComPtr<IPersistFile> file;
  if (FAILED(link.Ptr->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.Ptr))))
    throw Exception("IShellLink::QueryInterface fehlgeschlagen");
  // The whole path, never a cut one: a path too long for the system fails
  // in Save instead of writing the link somewhere else.
  int length = MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, nullptr, 0);
  // The first call counts characters including the terminator; at least one is kept so that
  // &widePath[0] is valid even when the conversion fails.
  std::wstring widePath(size_t(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, &widePath[0], length);
  file.Ptr->Save(widePath.c_str(), TRUE);
}
