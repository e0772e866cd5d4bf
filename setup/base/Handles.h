#pragma once
// Every kind of handle setup closes, each held by a scoped type that closes
// it on every way out: kernel objects, searches, files, registry keys,
// modules, service handles, device contexts, GDI objects and COM interfaces.
#include <windows.h>

// A handle of one kind and the value that means none; Close releases it.
template <class Kind>
class TScopedHandle {
 public:
  using THandle = typename Kind::THandle;
  TScopedHandle() = default;
  explicit TScopedHandle(THandle handle) : FHandle(handle) {}
  ~TScopedHandle() {
    if (Valid()) Kind::Close(FHandle);
  }
  TScopedHandle(const TScopedHandle&) = delete;
  TScopedHandle& operator=(const TScopedHandle&) = delete;
  bool Valid() const { return FHandle != Kind::None(); }
  THandle Get() const { return FHandle; }
  // Where a function that opens one stores it.
  THandle* Receive() { return &FHandle; }

 private:
  THandle FHandle = Kind::None();
};

struct TKernelKind {
  using THandle = HANDLE;
  static THandle None() { return nullptr; }
  static void Close(THandle h) { CloseHandle(h); }
};
struct TFindKind {
  using THandle = HANDLE;
  static THandle None() { return INVALID_HANDLE_VALUE; }
  static void Close(THandle h) { FindClose(h); }
};
struct TModuleKind {
  using THandle = HMODULE;
  static THandle None() { return nullptr; }
  static void Close(THandle h) { FreeLibrary(h); }
};
struct TServiceKind {
  using THandle = SC_HANDLE;
  static THandle None() { return nullptr; }
  static void Close(THandle h) { CloseServiceHandle(h); }
};
struct TGdiKind {
  using THandle = HGDIOBJ;
  static THandle None() { return nullptr; }
  static void Close(THandle h) { DeleteObject(h); }
};
struct TMemoryDCKind {
  using THandle = HDC;
  static THandle None() { return nullptr; }
  static void Close(THandle h) { DeleteDC(h); }
};

// A process, thread or token.
using TKernelHandle = TScopedHandle<TKernelKind>;
// A FindFirstFile search.
using TFindHandle = TScopedHandle<TFindKind>;
using TModule = TScopedHandle<TModuleKind>;
using TServiceHandle = TScopedHandle<TServiceKind>;
// A pen, brush, bitmap, region or palette made by the program.
using TGdiObject = TScopedHandle<TGdiKind>;
using TMemoryDC = TScopedHandle<TMemoryDCKind>;

// A file handle of CreateFile.
class TFileHandle {
 public:
  // Raises the I/O error of the system's last error when handle is invalid.
  explicit TFileHandle(HANDLE handle);
  ~TFileHandle();
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  HANDLE Get() const { return FHandle; }

 private:
  HANDLE FHandle;
};

// An open registry key.
class TRegKey {
 public:
  TRegKey() = default;
  TRegKey(const TRegKey&) = delete;
  TRegKey& operator=(const TRegKey&) = delete;
  ~TRegKey() {
    if (Handle) RegCloseKey(Handle);
  }
  HKEY Handle = nullptr;
};

// The device context of a window, or of the screen for none.
class TWindowDC {
 public:
  explicit TWindowDC(HWND window = nullptr) : FWindow(window), FDC(GetDC(window)) {}
  ~TWindowDC() { ReleaseDC(FWindow, FDC); }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};

// A COM interface, released on every way out.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  ~TComPtr() {
    if (Ptr) Ptr->Release();
  }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  T* Ptr = nullptr;
};

// COM for this thread while it lives; Ready tells whether it started.
class TComInit {
 public:
  TComInit() : FReady(SUCCEEDED(CoInitialize(nullptr))) {}
  ~TComInit() {
    if (FReady) CoUninitialize();
  }
  TComInit(const TComInit&) = delete;
  TComInit& operator=(const TComInit&) = delete;
  bool Ready() const { return FReady; }

 private:
  bool FReady;
};
