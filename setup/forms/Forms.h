// Forms and the application object. A form is a top-level window owned by
// the application window (or by the window given at construction); derived
// forms declare their controls as members and override the events they need.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "Graphics.h"
#include "SetupErrors.h"

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum TPosition { poDesigned, poScreenCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caMinimize };

class TForm : public TCustomForm {
 public:
  // className names the window class (tests find forms by it); owner null
  // means the application window.
  explicit TForm(const char* className, HWND owner = nullptr);
  ~TForm() override;

  void SetBorderStyle(TBorderStyle style);
  void SetBorderIcons(int icons);  // TBorderIcon bits
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetPosition(TPosition position) { FPosition = position; }
  void SetWindowState(TWindowState state);

  void Show();
  void Hide();
  void SetVisible(bool visible) override;
  // Shows the form with the other windows of the program disabled and returns
  // the ModalResult that ended it.
  TModalResult ShowModal();
  // Asks FormCloseQuery, then FormClose; hides the form, or ends the program
  // when it is the main form. A modal form ends with mrCancel instead.
  void Close();
  bool Modal() const { return FModal; }
  void BringToFront();

  static const std::vector<TForm*>& Forms();
  // The palette the form's pictures are drawn with; null: none.
  virtual HPALETTE GetPalette() { return nullptr; }

 protected:
  virtual void FormShow() {}
  virtual void FormActivate() {}
  virtual void FormCloseQuery(bool& canClose) {}
  virtual void FormClose(TCloseAction& action) {}
  virtual void FormPaint(TCanvas& canvas) {}
  virtual void FormResize() {}
  // Set key to 0 to swallow it.
  virtual void FormKeyDown(WORD& key) {}
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyStyle();
  void CloseModal();
  void RestoreFocus();
  bool PressButton(TButton* button);
  bool RealizeOwnPalette(bool background);

  TBorderStyle FBorderStyle = bsSizeable;
  int FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  bool FShownOnce = false;
  bool FModal = false;
};

class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  HWND Handle() const { return FHandle; }
  // The program's icon: the resource "MAINICON", else the system's default.
  HICON Icon() const;
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title);
  TForm* MainForm() const { return FMainForm; }
  // Called by a form that goes: the main form is then none.
  void FormDestroyed(TForm* form);

  // Shows the main form (unless not shown) and serves messages until the
  // program is terminated.
  void Run(TForm& mainForm, bool shown = true);
  // Serves one message, waiting for one when none is there.
  void HandleMessage();
  // Serves every pending message and returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  void Minimize();
  void Restore();
  void BringToFront();
  // The application's message box: owned by the application window, with the
  // program's other windows disabled while it is open.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);
  // The standard error box for an exception's message.
  void ShowException(const std::exception& e);
  // Shows e's message unless it is the silent abort.
  void HandleException(const std::exception& e);

  std::function<void()> OnActivate;
  std::function<void()> OnMinimize;
  std::function<void()> OnRestore;
  // Sees every message of the application window first; returning true
  // consumes it with result.
  using THook = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
  int HookMainWindow(THook hook);
  void UnhookMainWindow(int id);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT AppWndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  bool ProcessMessage(MSG& msg);

  HWND FHandle = nullptr;
  std::string FTitle;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FMainFormHidden = false;
  std::vector<std::pair<int, THook>> FHooks;
  int FNextHook = 1;
};

extern TApplication* Application;

// Disables the enabled top-level windows of the program except keep and
// gives them back.
std::vector<HWND> DisableTaskWindows(HWND keep);
void EnableTaskWindows(const std::vector<HWND>& windows);
