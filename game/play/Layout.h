// Every fixed place and size of the game's 800 x 600 client area, written
// once: the game draws and hit-tests with these names, and the art tool
// paints its pictures to fit them.
#pragma once

struct Place {
  int x, y;
};

// A rectangle of client pixels, edges included.
struct Area {
  int left, top, right, bottom;
};

constexpr int WindowWidth = 800, WindowHeight = 600;

// Pictures and where they stand.
constexpr int PanelX = 370;  // the right-hand panel: 800 less its width
constexpr Place SheetPos = {0, 0};
constexpr Place MatPos = {470, 261};
constexpr Place CupPos = {490, 66};
constexpr Place ButtonPos = {396, 57};
constexpr int ButtonWidth = 120, ButtonHeight = 34;
// The button's place inside the panel picture, whose copy erases it.
constexpr Place ButtonInPanel = {ButtonPos.x - PanelX, ButtonPos.y};
constexpr Place TotalBoxPos = {370, 454};
// The total's text box lies this far down in the total box picture.
constexpr int TotalTextInBox = 22;
// Held dice lie below this line, over picture 177.
constexpr int TrayTop = 260;

constexpr int CupFrames = 9, CupFrameWidth = 200, CupFrameHeight = 380;
constexpr int ShakeFrames = 9, ShakeFrameWidth = 300, ShakeFrameHeight = 430;
constexpr int DieWidth = 60, DieHeight = 70;

// The pictures a cup phase draws over the tray: top-left and size.
constexpr Area CupPicture = {470, 66, 470 + 240, 66 + 400};
constexpr Area ShakePicture = {445, 41, 445 + 330, 41 + 430};
constexpr Area FinalPicture = {435, 51, 435 + 390, 51 + 470};

// A die in the cup is drawn at its cup place plus this origin.
constexpr Place CupOrigin = {CupPicture.left, CupPicture.top};
constexpr Place DieCupPlace[5] = {{60, 220}, {130, 220}, {90, 270}, {50, 280}, {135, 270}};
// Where a die taken out by a right click lies (its centre).
constexpr Place DieHomePlace[5] = {{480, 500}, {530, 500}, {580, 500}, {630, 500}, {680, 500}};

// Top-left of die n (1..5) in the cup, in window pixels.
constexpr Place CupDieTopLeft(int n) {
  return {DieCupPlace[n - 1].x + CupOrigin.x, DieCupPlace[n - 1].y + CupOrigin.y};
}

// The score sheet: four columns of 70 pixels from x 91, rows of 22.
constexpr int ColumnWidth = 70, FirstColumnX = 91, RowHeight = 22;
constexpr int CellBoxWidth = 67, CellBoxHeight = 22;
// Glyph texts are drawn in boxes as wide as a cell and this high.
constexpr int TextBoxHeight = 20;
constexpr int NameTop = 64;
constexpr int SummeTop = 215, BonusTop = 237, UpperTotalTop = 259;
constexpr int LowerSumTop = 434, LowerUpperTotalTop = 456, TotalTop = 478;

constexpr int ColumnCentreX(int col) { return FirstColumnX + 33 + ColumnWidth * col; }
constexpr int CellLeft(int col) { return FirstColumnX + ColumnWidth * col; }
constexpr int CellTop(int row) { return row <= 6 ? 61 + RowHeight * row : 127 + RowHeight * row; }

// Hit areas of the mouse.
constexpr Area SheetHoverArea = {28, 82, 370, 504};
constexpr Area SheetClickArea = {29, 83, 370, 504};
constexpr Area RollButtonArea = {ButtonPos.x, ButtonPos.y, ButtonPos.x + ButtonWidth,
                                 ButtonPos.y + ButtonHeight};
constexpr Area CupArea = {505, 306, 680, 476};
// A die dropped here goes back into the cup.
constexpr Area DropBackArea = {460, 280, 730, 476};
// Where the cursor may go while a die is dragged, from the client origin.
constexpr Area DragClipArea = {400, 300, 770, 530};
// Where a held die's centre may lie: where a drag ends, or higher up on the
// row where a right click's search for a free place ends.
constexpr Area HeldDiceArea = {DragClipArea.left, 250, DragClipArea.right, DragClipArea.bottom};
// The mouse's rows of the sheet, counted in steps of RowHeight from their
// origins: the upper rows, the lower rows, then the lower sums.
constexpr int UpperRowsFirstY = 82, UpperRowsOrigin = 83, UpperRowsLastY = 212;
constexpr int LowerRowsFirstY = 281, LowerRowsLastY = 434;
constexpr int LowerSumsLastY = 496;

// The table surfaces: oak boards, green felt, slate. Each has its own copy of
// the pictures drawn over or softened towards the table, with resource
// numbers SurfaceIdStep apart.
constexpr int SurfaceCount = 3, SurfaceIdStep = 1000;
constexpr int SurfacePictures[] = {104, 159, 163, 167, 171, 173, 177, 180, 407};
