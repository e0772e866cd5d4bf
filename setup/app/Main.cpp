/*
 * Drives a whole setup run: SetupMain sets up COM and the context, runs InitializeSetup, has the
 * caller's maker build the background window, runs the message loop, then FinishSetup, and turns
 * the outcome into an exit code. The background window paints a full-screen solid or gradient
 * background with title and footer. Each StepMessage moves it one phase on through spStart,
 * spWizard, spInstalling, spFinished and spClosing, leaving the old phase before entering the new
 * one. The virtual wizard hooks either post StepMessage at once or leave that to a wizard, so
 * unattended runs pass straight through.
 */
#include "Main.h"

#include <objbase.h>
#include <shellapi.h>

#include <new>
#include <vector>

#include "ByteSource.h"
#include "ChildFrm.h"
#include "Deletions.h"
#include "Directories.h"
#include "EmbeddedSetup.h"
#include "Handles.h"
#include "Install.h"
#include "JournalRecovery.h"
#include "JournalWriter.h"
#include "MsgBox.h"
#include "NewDisk.h"
#include "PathUtil.h"
#include "QuadVersion.h"
#include "RunAndRemove.h"
#include "SetupLock.h"
#include "SetupLog.h"
#include "SysErrors.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinPlatform.h"
#include "WizardChecks.h"

namespace {

// Command ids of the two items appended to the system menu; WndProc answers idAbout from
// WM_SYSCOMMAND.
const UINT idAboutSeparator = 9998;
const UINT idAbout = 9999;
// BandColor darkens by 4 per band, so 64 bands keep the factor positive: band 63 still has 255 -
// 252 = 3.
const int BandCount = 64;

COLORREF BackgroundRGB(const InstallHeader& header) { return ColorToRGB(header.BackgroundColor); }

bool SolidBackground(const InstallHeader& header) {
  return (header.Options & hoSolidBackground) != 0;
}

// Entry i of the gradient: the background colour darkened by (255 - 4i)/255.
COLORREF BandColor(const InstallHeader& header, int i) {
  COLORREF c = BackgroundRGB(header);
  // Band 0 keeps the full colour; band 10 gives f = 215, so a red of 200 becomes 200 * 215 / 255 =
  // 168 with integer division.
  int f = 255 - 4 * i;
  return RGB(GetRValue(c) * f / 255, GetGValue(c) * f / 255, GetBValue(c) * f / 255);
}

HPALETTE MakeGradientPalette(const InstallHeader& header) {
  // LOGPALETTE declares room for one entry only, so the buffer is sized for the header plus all
  // BandCount entries and the struct is laid over it.
  std::vector<char> buffer(sizeof(LOGPALETTE) + BandCount * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = BandCount;
  for (int i = 0; i < BandCount; ++i) {
    COLORREF c = BandColor(header, i);
    palette->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  // The palette holds exactly the BandColor values, so PaintBackground's palette-relative colours
  // map onto these entries; the destructor deletes the handle.
  return CreatePalette(palette);
}

// Draws text twice: in black shifted by shadow pixels, then in white.
void DrawShadowed(TCanvas& canvas, const std::string& text, const RECT& r, UINT format,
                  int shadow) {
  RECT dark = r;
  // The shadow copy is moved right and down by the same amount; the white text drawn afterwards
  // lands on top of it.
  OffsetRect(&dark, shadow, shadow);
  canvas.SetTextColor(clBlack);
  canvas.DrawText(text, dark, format);
  RECT light = r;
  canvas.SetTextColor(clWhite);
  canvas.DrawText(text, light, format);
}

// Without "/SL", a setup program that carries its data in its own file
// installs from there, as from disks.
void TakeEmbeddedSetup(TSetupCommandLine& cl, const std::string& program) {
  // A data file already named on the command line wins; the program's own file is then not opened
  // at all.
  if (!cl.DataFileName.empty()) return;
  TEmbeddedSetup found;
  try {
    TFileSource own(program);
    if (!FindEmbeddedSetup(own, found)) return;
  } catch (const EInOutError&) {
    return;
  }
  // The offsets found are narrowed to int32_t for the command line fields.
  cl.DataFileName = program;
  cl.DataOffset = int32_t(found.DataOffset);
  cl.FileDataOffset = int32_t(found.FileDataOffset);
  LogLine("Setup-Daten in der eigenen Programmdatei");
}

}  // namespace

// --- the background window ---

TMainForm::TMainForm(TSetupContext& setup) : TSetupBackground("TMainForm"), FSetup(setup) {
  SetColor(clNavy);
  SetFont(FontOfPoints("MS Sans Serif", 8, 0));
  SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  SetWindowState(wsMaximized);
  SetCaption(Format("%s Setup", {FSetup.Data.Header.AppTitle}));
  // The About entry goes into the window's system menu; WndProc catches its command id.
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  AppendMenuA(menu, MF_SEPARATOR, idAboutSeparator, nullptr);
  AppendMenuA(menu, MF_STRING, idAbout,
              "&Info \xFC"
              "ber Setup...");
  // Only a gradient needs a palette; with a solid background Palette stays null, which FormPaint
  // and the OnActivate handler both test.
  if (!SolidBackground(FSetup.Data.Header)) Palette = MakeGradientPalette(FSetup.Data.Header);
  // Each time the application is activated, a gradient window repaints, so FormPaint selects its
  // palette again.
  Application->OnActivate = [this] {
    if (Palette) Invalidate();
  };
  // Watches the application's main window: when its minimized state flips, the owned child forms
  // are hidden or shown to follow it; returning false leaves the message to normal handling.
  Hook = Application->HookMainWindow([this](UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_WINDOWPOSCHANGED) {
      bool minimized = IsIconic(Application->Handle()) != 0;
      if (minimized != AppMinimized) {
        AppMinimized = minimized;
        ShowChildForms(!minimized && Visible());
      }
    }
    return false;
  });
  // A restore clears the flag without waiting for the next WM_WINDOWPOSCHANGED and shows the child
  // forms.
  Application->OnRestore = [this] {
    AppMinimized = false;
    ShowChildForms(true);
  };
}

TMainForm::~TMainForm() {
  // The hook and both callbacks capture this, so they are removed before the form goes away.
  Application->UnhookMainWindow(Hook);
  Application->OnActivate = nullptr;
  Application->OnRestore = nullptr;
  if (Palette) DeleteObject(Palette);
}

void TMainForm::ShowChildForms(bool show) {
  // Walks all top-level windows in Z-order and touches only setup child forms owned by this form;
  // a dismissed child stays hidden even when showing, and SW_SHOWNA shows without activating.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (GetWindow(w, GW_OWNER) != Handle()) continue;
    if (auto* child = dynamic_cast<TSetupChildForm*>(FromHandle(w)))
      ShowWindow(w, show && !child->Dismissed ? SW_SHOWNA : SW_HIDE);
  }
}

void TMainForm::PaintBackground(TCanvas& canvas, const RECT& client) {
  if (SolidBackground(FSetup.Data.Header)) {
    canvas.FillRect(client, TColor(BackgroundRGB(FSetup.Data.Header)));
    return;
  }
  int w = client.right, h = client.bottom;
  for (int i = 0; i < BandCount; ++i) {
    // Band edges are spread over the client height with MulDiv; for h = 630, band 1 runs from 10
    // to 20.
    RECT band = {0, MulDiv(h, i, BandCount - 1), w, MulDiv(h, i + 1, BandCount - 1)};
    // 0x02000000 marks the colour palette-relative, so GDI takes the nearest entry of the selected
    // gradient palette.
    canvas.FillRect(band, TColor(0x02000000 | BandColor(FSetup.Data.Header, i)));
  }
}

void TMainForm::FormPaint(TCanvas& canvas) {
  // Selected before any drawing, so the band colours resolve against it.
  if (Palette) canvas.SelectPalette(Palette, false);
  RECT client = ClientRect();
  PaintBackground(canvas, client);
  canvas.SetTransparent(true);

  canvas.SetFont(FontOfPoints("Arial", 29, fsBold | fsItalic));
  RECT title = client;
  // Title: 8 pixels in from the client edges, wrapped, with a 4-pixel shadow.
  InflateRect(&title, -8, -8);
  DrawShadowed(canvas, FSetup.Data.Header.AppTitle, title, DT_WORDBREAK | DT_NOPREFIX, 4);

  canvas.SetFont(FontOfPoints("Arial", 8, 0));
  RECT footer = client;
  InflateRect(&footer, -6, -6);
  const UINT format = DT_RIGHT | DT_WORDBREAK | DT_NOPREFIX;
  RECT measured = footer;
  // DT_CALCRECT only measures into a copy and returns the wrapped height; the footer is then
  // pulled up to that height above the bottom margin. With a client bottom of 600 and a height of
  // 26, it spans 568 to 594.
  int height = canvas.DrawText(FSetup.Data.Header.FooterText, measured, format | DT_CALCRECT);
  footer.top = footer.bottom - height;
  DrawShadowed(canvas, FSetup.Data.Header.FooterText, footer, format, 1);
}

// The gradient and the right-aligned footer depend on the size, so any resize repaints everything.
void TMainForm::FormResize() { Invalidate(); }

void TMainForm::FormKeyDown(WORD& key) {
  // Keys on the background are swallowed; instead the first owned window found in Z-order is
  // raised.
  key = 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    if (GetWindow(w, GW_OWNER) == Handle()) {
      BringWindowToTop(w);
      return;
    }
}

void TMainForm::FormActivate() {
  // The phase machine is started only on the first activation.
  if (Activated) return;
  // Marked before the first step, which shows windows and so may activate
  // this one again.
  Activated = true;
  Step = spStart;
  // Sent, not posted: NextStep runs now, leaving spStart and entering spWizard.
  SendMessageA(Handle(), StepMessage, 0, 0);
}

void TMainForm::FormClose(TCloseAction&) { ClosingAllowed = true; }

void TMainForm::FormCloseQuery(bool& canClose) {
  // While run programs are running the window cannot close at all.
  if (RunningPrograms) {
    canClose = false;
  } else if (Step == spInstalling && InstallForm) {
    canClose = false;
    InstallForm->Close();
  } else if (Step < spFinished) {
    // Before the finished phase the user is asked; from spFinished on, canClose is left as it
    // came.
    canClose = AskQuitSetup();
  }
}

void TMainForm::ShowAbout() {
  ShowMessageBox("Ventra Setup Version " SETUP_VERSION_TEXT
                 "\r\nCopyright \xA9 2026\r\nEin Programm des Quaderon-Projekts.",
                 "Info \xFC"
                 "ber Ventra Setup",
                 mbInformation, MB_OK);
}

LRESULT TMainForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Erasing is suppressed because FormPaint fills the whole client area itself.
    case WM_ERASEBKGND: return 0;
    case WM_SYSCOMMAND:
      if (wParam == idAbout) {
        // The About command is swallowed while programs run, so no box appears over them.
        if (!RunningPrograms) ShowAbout();
        return 0;
      }
      break;
    case WM_GETDLGCODE: return DLGC_WANTTAB;
    case StepMessage: NextStep(); return 0;
  }
  return TForm::WndProc(msg, wParam, lParam);
}

// --- the phase machine ---

void TMainForm::NextStep() {
  // Leaving runs before Step moves, so each handler sees the phase being left, then the one being
  // entered.
  LeaveStep(Step);
  Step = TSetupPhase(Step + 1);
  EnterStep(Step);
}

void TMainForm::LeaveStep(TSetupPhase step) {
  switch (step) {
    case spWizard: TakeWizardChoices(); break;
    case spInstalling:
      // With the install form gone, a close request in this phase is no longer forwarded to it.
      InstallForm.reset();
      // The run has ended in the journal: the programs it starts may be setups.
      UnlockSetupRuns();
      if (!FSetup.Data.RunItems.empty()) RunPrograms();
      break;
    case spFinished: {
      bool restartNow = false, openReadme = false;
      FinishedChoices(restartNow, openReadme);
      // A needed restart takes precedence: the choice is kept for FinishSetup and the readme is
      // never opened, matching EnterStep, which seeks no readme then.
      if (FSetup.NeedsRestart())
        FSetup.Results.RestartChosen = restartNow;
      else if (!FSetup.Results.ReadmeFileName.empty() && openReadme)
        OpenReadme();
      break;
    }
    default: break;
  }
}

void TMainForm::EnterStep(TSetupPhase step) {
  switch (step) {
    case spWizard:
      // Each visible phase first restores the application in case it was minimized.
      Application->Restore();
      ShowWizard();
      break;
    case spInstalling:
      Application->Restore();
      // Update paints the background at once, before the installation steps take over.
      Update();
      RunInstallation();
      break;
    case spFinished:
      Application->Restore();
      Update();
      // The readme is the first file item marked foReadmeFile, its target path with constants
      // expanded; none is sought when a restart is needed.
      if (!FSetup.NeedsRestart())
        for (const FileItem& f : FSetup.Data.FileItems)
          if (f.Options & foReadmeFile) {
            FSetup.Results.ReadmeFileName = ExpandConstants(f.TargetPath, FSetup.Dirs);
            break;
          }
      ShowFinishedPage();
      break;
    // Closing goes through FormCloseQuery, which at this phase no longer asks.
    case spClosing: Close(); break;
    default: break;
  }
}

// Without a wizard the phase passes on at once; posted, so the current NextStep returns first.
void TMainForm::ShowWizard() { PostMessageA(Handle(), StepMessage, 0, 0); }

void TMainForm::TakeWizardChoices() {
  const InstallHeader& header = FSetup.Data.Header;
  // Without a directory of its own the application goes into Windows'.
  const bool ownDir = (header.Options & hoUseAppDir) != 0;
  // The command line directory wins over the header default; constants are expanded before blanks
  // are trimmed.
  FSetup.Dirs.InstallDir = !ownDir ? FSetup.Dirs.WinDir
                                   : TrimBlanks(ExpandConstants(FSetup.CmdLine.CmdLineDir.empty()
                                                                    ? header.DefaultAppDir
                                                                    : FSetup.CmdLine.CmdLineDir,
                                                                FSetup.Dirs));
  FSetup.Dirs.GroupName = NormalizeGroupName(
      FSetup.CmdLine.CmdLineGroup.empty() ? header.DefaultGroup : FSetup.CmdLine.CmdLineGroup);
  // The wizard's refusals, without the wizard to ask again.
  bool newShell = FSetup.System.Version.IsNewShell;
  // The directory is checked only for an own directory, the group only when the data needs one;
  // the first problem found is shown.
  std::string problem =
      ownDir ? DirectoryTextProblem(FSetup.Dirs.InstallDir, newShell) : std::string();
  if (problem.empty() && FSetup.Data.NeedsGroup)
    problem = GroupNameProblem(FSetup.Dirs.GroupName, newShell);
  if (problem.empty()) return;
  ShowMessageBox(problem, "", mbError, MB_OK);
  // The refusal ends the message loop and raises the silent abort, so no installation follows.
  PostQuitMessage(0);
  throw EAbort();
}

void TMainForm::RunInstallation() {
  InstallForm = std::make_unique<TInstallForm>(FSetup);
  const bool newShell = FSetup.System.Version.IsNewShell;
  const std::string& diskImage = FSetup.Data.DiskImage;
  // The prompt keeps a reference to the context's disk image name, which outlives the install
  // form.
  InstallForm->Run.DiskPrompt = [newShell, &diskImage](int disk, const std::string& fileName,
                                                       std::string& dir) {
    return AskForNextDisk(newShell, disk, fileName, dir, diskImage);
  };
  // A very silent run still runs all install steps, only with no form shown.
  if (!FSetup.CmdLine.VerySilent) InstallForm->Show();
  InstallForm->RunInstallSteps();
}
void TMainForm::ShowFinishedPage() { PostMessageA(Handle(), StepMessage, 0, 0); }

void TMainForm::RunPrograms() {
  // The flag blocks closing and the About box while programs run, and is cleared on every way out,
  // the exception rethrown.
  RunningPrograms = true;
  try {
    for (const RunItem& item : FSetup.Data.RunItems) {
      std::string program = ExpandConstants(item.Program, FSetup.Dirs);
      unsigned long error = 0;
      // Waits for each program unless it has runDontWait, processing messages meanwhile. A program
      // that fails to start gets an error box with the error number and system text, and the next
      // item still runs.
      if (!StartProgram(
              program, ExpandConstants(item.Arguments, FSetup.Dirs),
              ExpandConstants(item.StartDir, FSetup.Dirs), !(item.Options & runDontWait),
              [] { Application->ProcessMessages(); }, error))
        ShowMessageBoxFmt("Kann Datei nicht ausf\xFChren:\r\n%s\r\n\r\nError #%d: %s",
                          {program, error, SysErrorMessage(error)}, "", mbError, MB_OK);
    }
  } catch (...) {
    RunningPrograms = false;
    throw;
  }
  RunningPrograms = false;
  Application->BringToFront();
}

void TMainForm::OpenReadme() {
  HINSTANCE r = ShellExecuteA(Handle(), nullptr, FSetup.Results.ReadmeFileName.c_str(), nullptr,
                              nullptr, SW_SHOWNORMAL);
  // ShellExecuteA reports failure as a small number in the handle; anything below 32 shows the
  // error box.
  if (reinterpret_cast<INT_PTR>(r) < 32)
    ShowMessageBox(
        "Beim \xD6"
        "ffnen der Readme-Datei trat ein Fehler auf.",
        "", mbError, MB_OK);
}

// --- start-up and end ---

void ShowFatalError(const std::string& text) {
  ShowMessageBox(text, "", mbError, MB_OK);
  // The silent abort: Guarded shows nothing more for it.
  throw EAbort();
}

void ShowErrorBox(const std::string& text) {
  std::string shown = text;
  // For example "Disk full" becomes "Disk full.", while text ending in "!" or "." stays; the cast
  // makes characters above 127 count as greater too.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  LogLine("Fehler: " + shown);
  ShowPlainBox(shown, "Fehler", MB_OK | MB_ICONSTOP);
}

void InitializeSetup(TSetupContext& setup) {
  if (setup.System.IsWin32s)
    ShowFatalError("Dieses Programm kann unter Win32s nicht ausgef\xFChrt werden.");
  setup.System.IsAdmin = HasAdminRights(setup.System.Version);
  SeedRandom(RandomSeed());

  std::vector<std::string> params;
  // Parameters are collected from 1 on; GetParam(0), the program itself, is passed separately.
  for (size_t i = 1, n = CountParams(); i <= n; ++i) params.push_back(GetParam(i));
  setup.CmdLine = ReadSetupCommandLine(params, GetParam(0));
  setup.Dirs.SourceDir = setup.CmdLine.SourceDir;
  // Set before any box can be shown.
  SetBoxesUnattended(setup.CmdLine.Silent);
  // The log opens before the first LogLine, which records the whole command line.
  if (!setup.CmdLine.LogFileName.empty() && !OpenSetupLog(setup.CmdLine.LogFileName))
    ShowFatalError(Format("Die Protokolldatei \"%s\" kann nicht angelegt werden.",
                          {setup.CmdLine.LogFileName}));
  LogLine(std::string("Setup gestartet: ") + GetCommandLineA());
  for (const std::string& param : setup.CmdLine.IgnoredParams)
    LogLine("Unbekannter Parameter ignoriert: " + param);
  // Only one setup runs at a time; runs killed earlier are recovered under that lock.
  if (!LockSetupRuns(setup.System.Version)) ShowFatalError(AnotherSetupRunningText);
  RecoverKilledRuns(setup);

  // Sought before the default: it fills DataFileName, which then skips the SETUP.0 search.
  TakeEmbeddedSetup(setup.CmdLine, GetParam(0));
  std::string dataFile = setup.CmdLine.DataFileName;
  if (dataFile.empty()) {
    dataFile = AppendSlash(setup.Dirs.SourceDir) + "SETUP.0";
    // A negative result means the attributes cannot be read; a directory of that name is refused
    // too.
    int32_t attributes = QuietAttributes(dataFile);
    if (attributes < 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY))
      ShowFatalError(
          "Die Datei SETUP.0 befindet sich nicht im Installationsverzeichnis. Bitte beheben Sie "
          "dieses Problem oder besorgen Sie sich eine neue Kopie des Programms.");
  }
  try {
    TFileSource source(dataFile);
    // Refusals of the data become fatal errors with their own message; other exceptions pass on.
    setup.Data = LoadSetupData(source, uint32_t(setup.CmdLine.DataOffset), setup.System.Version);
  } catch (const ESetupDataRefused& e) {
    ShowFatalError(e.Message());
  }
  LogLine("Anwendung: " + setup.Data.Header.AppTitleWithVersion);
  // The journal starts before the temporary folder is made, so that no
  // kill leaves the folder behind.
  InitDirectories(setup.Dirs, setup.System, [&setup](const std::string& temp) {
    // Runs with the temporary path before that folder exists; a journal folder that cannot be used
    // throws and ends start-up.
    const std::string folder = JournalFolder(setup.System.IsAdmin);
    if (!MakeJournalFolder(folder, setup.System))
      throw Exception(Format("Setup kann den Ordner \"%s\" nicht benutzen.", {folder}));
    setup.Journal = std::make_shared<TJournalWriter>(folder, setup.Data.Header.AppTitle, temp,
                                                     setup.System.IsAdmin);
    LogLine("Protokoll der Installation: " + setup.Journal->FileName());
  });
}

void FinishSetup(TSetupContext& setup) {
  // Order: deletions, the temporary directory, the journal, the lock, and the restart last of all.
  DeleteAfterSetup(setup.Results);
  if (!setup.Dirs.TempDir.empty()) RemoveFilesAndDirs(setup.Dirs.TempDir, true, true, true);
  // The journal goes last: a kill before leaves it for the next start to
  // clear what is left.
  if (setup.Journal) setup.Journal->Finish();
  setup.Journal.reset();
  UnlockSetupRuns();
  if (setup.Results.RestartChosen) RestartComputer(setup.System.Version);
}

void RestartComputer(const TSystemVersion& system) {
  auto fail = [] {
    ShowPlainBox(
        "Setup konnte den Computer nicht neu starten. Bitte F\xFChren Sie einen manuellen Neustart "
        "durch.",
        "Fehler", MB_OK | MB_ICONEXCLAMATION);
  };
  // On NT the shutdown privilege must be enabled in the process token first; other systems reboot
  // directly.
  if (system.IsNT) {
    TKernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                          token.Receive())) {
      fail();
      return;
    }
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
    AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
    // AdjustTokenPrivileges can succeed without granting the privilege and then reports
    // ERROR_NOT_ALL_ASSIGNED, so GetLastError is checked instead of the return value.
    DWORD error = GetLastError();
    if (error != ERROR_SUCCESS) {
      fail();
      return;
    }
  }
  // Any failure only shows a box; setup still ends normally.
  if (!ExitWindowsEx(EWX_REBOOT, 0)) fail();
}

namespace {
// Shows what escaped a stage of the program: nothing for the silent abort.
template <class F>
bool Guarded(F stage) {
  try {
    stage();
    return true;
  } catch (const EAbort&) {
  } catch (const std::bad_alloc&) {
    ShowErrorBox(EOutOfMemory().Message());
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  }
  return false;
}
}  // namespace

namespace {
// An unattended setup tells how it ended; a restart it needs is neither
// done nor asked about, but told by the code.
const int ExitInstalled = 0, ExitFailed = 1, ExitCancelled = 2, ExitRestartNeeded = 3;

int ExitCode(const TSetupContext& setup) {
  // An interactive run always exits with 0, whatever happened.
  if (!setup.CmdLine.Silent) return ExitInstalled;
  switch (setup.Results.Outcome) {
    case soInstalled:
      if (!setup.NeedsRestart()) return ExitInstalled;
      LogLine("Ein Neustart des Computers ist erforderlich.");
      return ExitRestartNeeded;
    case soCancelled: return ExitCancelled;
    // Anything but installed or cancelled counts as failed.
    default: return ExitFailed;
  }
}
}  // namespace

int SetupMain(const TMainFormMaker& createMainForm) {
  TApplication app;
  TSetupContext setup;
  setup.System = DetectPlatform();
  app.SetTitle("Setup");
  // The shell links of the icon step need COM.
  TComInit com;
  // A failed CoInitialize shows an error box and skips the whole run, but an exit code is still
  // returned.
  bool comReady = Guarded([&] {
    if (!com.Ready()) throw Exception("CoInitialize fehlgeschlagen");
  });
  if (comReady && Guarded([&] { InitializeSetup(setup); })) {
    TMainForm* form = nullptr;
    if (Guarded([&] { form = createMainForm(setup); })) {
      // Hidden, the background window is never activated to start the steps.
      if (setup.CmdLine.Silent) PostMessageA(form->Handle(), StepMessage, 0, 0);
      // The form is shown only in interactive runs.
      app.Run(*form, !setup.CmdLine.Silent);
    }
    // Runs once initialization succeeded, even when the window could not be made, and before the
    // form is deleted.
    Guarded([&] { FinishSetup(setup); });
    delete form;
  }
  // Computed also when start-up failed, from whatever Outcome the context holds then.
  int code = ExitCode(setup);
  LogLine(Format("Setup beendet, Exitcode %d.", {code}));
  CloseSetupLog();
  return code;
}
