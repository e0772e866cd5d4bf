/*
 * Owns a CreateFile handle and raises the system's I/O error for an invalid one.
 */
#include "Handles.h"

#include "SysErrors.h"

// When this throws, the destructor never runs, so the invalid handle is never closed.
TFileHandle::TFileHandle(HANDLE handle) : FHandle(handle) {
  if (handle == INVALID_HANDLE_VALUE) throw InOutErrorOf(GetLastError());
}

TFileHandle::~TFileHandle() { CloseHandle(FHandle); }
