/*
 * Keeps the statistics of finished games on disk. LoadStatistics reads them once, and each change,
 * whether a counted game or a clearing, goes straight through SaveStatistics, which writes the
 * whole record back and only warns when writing fails.
 */
#include "Records.h"

#include "FileAttributes.h"
#include "View.h"

namespace {

void SaveStatistics() {
  if (!WriteStatistics(g_program.stats, StatsFileName, MakeReplaceable))
    MessageBoxA(g_program.window.window, "Die Statistik konnte nicht gespeichert werden!",
                "Quaderon", MB_ICONWARNING);
}

}  // namespace

void LoadStatistics() {
  // Only a damaged file is reported; any other result of reading passes without a message.
  if (ReadStatistics(g_program.stats) == StatsDamaged)
    MessageBoxA(nullptr,
                "Die Datei Quaderon.sta ist besch\xE4"
                "digt. Die Statistik beginnt von vorn.",
                "Quaderon", MB_ICONWARNING);
}

void CountFinishedGame() {
  const char* names[SheetColumns];
  // One name per sheet column, taken as the columns show them when the game ends.
  for (int col = 0; col < SheetColumns; ++col)
    names[col] = ColumnName(g_play.game, g_play.players, col);
  RecordFinishedGame(g_program.stats, g_play.game, names);
  SaveStatistics();
}

void AskToClearStatistics(HWND owner) {
  if (MessageBoxA(owner, "Die ganze Statistik l\xF6schen?", "Quaderon",
                  MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  ClearStatistics(g_program.stats);
  SaveStatistics();
}
