// The cost of the install journal: setup installs 2,000 small files
// unattended; the flushes it makes are counted (under the debugger, in a run
// of its own) and the time of whole runs is compared with a setup whose
// journal writes are never flushed. Prints the flushes, the medians and
// their ratio.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KillAtFlush.h"
#include "compile.h"

namespace {

const int FileCount = 2000;
const int Runs = 3;
const DWORD RunTimeoutMs = 600000;

std::string NewFolder(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string dir = std::string(temp) + name + "_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

// The distribution in disk: 2,000 files of a few hundred bytes each.
void MakeDistribution(const std::string& disk) {
  const std::string source = NewFolder("bench_source");
  std::string script =
      "setup\n  title = Journal-Bench\n  title-with-version = Journal-Bench 1.0\n"
      "  default-dir = {pf}\\Journal-Bench\n  flags = use-app-dir\n";
  for (int i = 0; i < FileCount; ++i) {
    const std::string name = "datei" + std::to_string(i) + ".txt";
    std::ofstream(source + "\\" + name, std::ios::binary) << std::string(200 + i % 300, char('a' + i % 26));
    script += "file\n  source = " + name + "\n  target = {app}\\" + std::to_string(i % 20) + "\\" + name + "\n";
  }
  setupc::CompileSetup(script, source, disk, {});
}

// A whole unattended run into a new folder; its wall time in milliseconds.
DWORD TimedRun(const std::string& exe, const std::string& disk, int n) {
  const std::string command = "\"" + exe + "\" /VERYSILENT \"/DIR=" + disk + "\\App" + std::to_string(n) + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::string line = command;
  const DWORD start = GetTickCount();
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, disk.c_str(), &startup, &info))
    return 0;
  WaitForSingleObject(info.hProcess, RunTimeoutMs);
  const DWORD took = GetTickCount() - start;
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return took;
}

DWORD Median(std::vector<DWORD> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: journal_bench setup.exe setup_noflush.exe (Windows paths)\n");
    return 2;
  }
  const std::string disk = NewFolder("bench_disk");
  MakeDistribution(disk);
  // setup reads the setup data beside itself.
  const std::string flushing = disk + "\\setup.exe", unflushed = disk + "\\setup_noflush.exe";
  if (!CopyFileA(argv[1], flushing.c_str(), FALSE) || !CopyFileA(argv[2], unflushed.c_str(), FALSE)) {
    std::fprintf(stderr, "cannot copy the programs into %s\n", disk.c_str());
    return 1;
  }
  TKillPoint never;
  never.K = INT_MAX;
  TKillResult counted;
  if (!RunKilledAt("\"" + flushing + "\" /VERYSILENT \"/DIR=" + disk + "\\Counted\"", disk, never,
                   RunTimeoutMs, counted) ||
      counted.Killed || counted.ExitCode != 0) {
    std::fprintf(stderr, "the counted run failed (exit code %lu)\n", counted.ExitCode);
    return 1;
  }
  std::vector<DWORD> withFlushes, withoutFlushes;
  for (int n = 0; n < Runs; ++n) {
    withFlushes.push_back(TimedRun(flushing, disk, 2 * n));
    withoutFlushes.push_back(TimedRun(unflushed, disk, 2 * n + 1));
  }
  std::printf("%d files: %d flushes (%.2f per file)\n", FileCount, counted.Calls, double(counted.Calls) / FileCount);
  std::printf("median of %d runs: %lu ms with flushes, %lu ms without, ratio %.2f\n", Runs, Median(withFlushes),
              Median(withoutFlushes), double(Median(withFlushes)) / Median(withoutFlushes));
  std::printf("folder left for inspection: %s\n", disk.c_str());
  return 0;
}
