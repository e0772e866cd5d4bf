/*
 * Draws the game's pictures, masks, sounds and icons and writes them as files, together with the
 * resource script and a layout header. kResources is the oak table's list plus, for each further
 * surface, copies of the surface pictures under shifted ids and file names with the surface's
 * ending. GenerateArt draws every surface's pictures into one map keyed by those ids, adds the
 * dice and glyphs, then walks kResources to encode each picture and mask. Sounds, icons and the
 * two text files are appended after that walk by fixed name.
 */
#include "art.h"

#include <deque>
#include <map>
#include <sstream>

#include "bmpfile.h"
#include "glyph_slots.h"
#include "glyphs.h"
#include "icons.h"
#include "pictures.h"
#include "sounds.h"

namespace {

using P = ResKind;

// Each entry gives id, kind, file, width and height; sounds have no size and give their length in
// bytes instead.
const std::vector<ResEntry> kOakResources = {
    {104, P::kPicture, "cup.bmp", 1800, 380, 0},
    {105, P::kMask1, "cup_mask.bmp", 1800, 380, 0},
    {159, P::kPicture, "panel.bmp", 430, 600, 0},
    {180, P::kPicture, "sheet.bmp", 370, 600, 0},
    {161, P::kPicture, "glyphs_large.bmp", 369, 174, 0},
    {162, P::kMask1, "glyphs_large_mask.bmp", 369, 58, 0},
    {163, P::kPicture, "mat.bmp", 240, 210, 0},
    {164, P::kMask1, "mat_mask.bmp", 240, 210, 0},
    {171, P::kPicture, "button.bmp", 120, 34, 0},
    {172, P::kMask8, "button_mask.bmp", 120, 34, 0},
    {173, P::kPicture, "button_down.bmp", 120, 34, 0},
    {174, P::kMask1, "button_down_mask.bmp", 120, 34, 0},
    {175, P::kPicture, "glyphs_small.bmp", 250, 39, 0},
    {176, P::kMask1, "glyphs_small_mask.bmp", 250, 39, 0},
    {177, P::kPicture, "drag_background.bmp", 430, 340, 0},
    {165, P::kPicture, "dice.bmp", 360, 70, 0},
    {166, P::kMask1, "dice_mask.bmp", 360, 70, 0},
    {169, P::kPicture, "dice_lit.bmp", 360, 70, 0},
    {170, P::kMask1, "dice_lit_mask.bmp", 360, 70, 0},
    {167, P::kPicture, "shake.bmp", 2700, 430, 0},
    {168, P::kMask1, "shake_mask.bmp", 2700, 430, 0},
    {407, P::kPicture, "total.bmp", 70, 51, 0},
    {200, P::kSound, "spill.raw", 0, 0, 7104},
    {201, P::kSound, "roll.raw", 0, 0, 127800},
    {202, P::kSound, "pickup.raw", 0, 0, 6186},
    {203, P::kSound, "drop.raw", 0, 0, 2704},
    {204, P::kSound, "click.raw", 0, 0, 1497},
    {100, P::kIcon, "quaderon.ico", 32, 32, 0},
    {179, P::kIcon, "newround.ico", 32, 32, 0},
    {414, P::kIcon, "sound.ico", 32, 32, 0},
};

bool OnSurface(int id) {
  for (int p : SurfacePictures)
    if (p == id) return true;
  return false;
}

// "panel.bmp" with the ending "_felt" is "panel_felt.bmp"; the names live as
// long as the program.
const char* WithEnding(const char* file, const char* ending) {
  // A deque keeps its strings in place as it grows, so pointers handed out earlier stay valid; it
  // is never freed.
  static std::deque<std::string>* names = new std::deque<std::string>();
  std::string f = file;
  names->push_back(f.substr(0, f.rfind('.')) + ending + f.substr(f.rfind('.')));
  return names->back().c_str();
}

std::vector<ResEntry> AllResources() {
  std::vector<ResEntry> all = kOakResources;
  // Surface 0 is oak, already in all; surface s gets id + SurfaceIdStep × s.
  for (int s = 1; s < kSurfaces; ++s)
    for (const ResEntry& e : kOakResources)
      if (OnSurface(e.id))
        all.push_back({e.id + SurfaceIdStep * s, e.kind, WithEnding(e.file, kSurfaceNames[s]), e.w,
                       e.h, e.bytes});
  return all;
}

// Built during static initialisation; Resources and ResourceScript both read it.
const std::vector<ResEntry> kResources = AllResources();

// Places sprites side by side in one strip.
Sprite Strip(const std::vector<Sprite>& parts) {
  Sprite s;
  // Height comes from the first part, so the parts must share it; widths add up, e.g. parts 60 and
  // 40 wide give 100, with the second copied from x 60.
  s.pic.h = s.mask.h = parts[0].pic.h;
  for (const Sprite& p : parts) s.pic.w += p.pic.w;
  s.mask.w = s.pic.w;
  s.pic.px.assign(s.pic.w * s.pic.h, 0);
  s.mask.opaque.assign(s.pic.w * s.pic.h, 0);
  int x0 = 0;
  for (const Sprite& p : parts) {
    for (int y = 0; y < p.pic.h; ++y)
      for (int x = 0; x < p.pic.w; ++x) {
        s.pic.px[y * s.pic.w + x0 + x] = p.pic.px[y * p.pic.w + x];
        s.mask.opaque[y * s.pic.w + x0 + x] = p.mask.opaque[y * p.pic.w + x];
      }
    x0 += p.pic.w;
  }
  return s;
}

// Stacks the pictures of sprites of equal width (the mask is the first one's).
Sprite Stack(const std::vector<Sprite>& parts) {
  // Appending px works because the rows are stored one after another at equal width; the mask
  // keeps the first part's size, so three 58-row parts give picture 161 174 rows and mask 162 only
  // 58.
  Sprite s = parts[0];
  for (size_t k = 1; k < parts.size(); ++k) {
    s.pic.px.insert(s.pic.px.end(), parts[k].pic.px.begin(), parts[k].pic.px.end());
    s.pic.h += parts[k].pic.h;
  }
  return s;
}

std::string ResourceScript() {
  std::ostringstream rc;
  rc << "// Pictures, sounds and icons of the game; written by tools/artgen.\n";
  for (const ResEntry& e : kResources) {
    // Sounds become RCDATA, icons ICON, pictures and both mask kinds BITMAP.
    const char* type = e.kind == P::kSound ? "RCDATA" : e.kind == P::kIcon ? "ICON" : "BITMAP";
    rc << e.id << " " << type << " \"" << e.file << "\"\n";
  }
  return rc.str();
}

std::string LayoutHeader() {
  std::ostringstream h;
  h << "// Digits of the small glyph picture (175/176), row at y " << glyphs::kSmallRowY[2]
    << ": the large digit slots scaled like the letters; written by tools/artgen.\n"
    << "#ifndef QUADERON_ART_LAYOUT_H\n#define QUADERON_ART_LAYOUT_H\n\n"
    << "#define ART_SMALL_DIGIT_Y " << glyphs::kSmallRowY[2] << "\n"
    << "// Source x and width of the digits 0..9; the pen advances by width + 1.\n"
    << "static const int kArtSmallDigitX[10] = {";
  // The separator goes before every digit but the first.
  for (int d = 0; d < 10; ++d) h << (d ? ", " : "") << glyphs::SmallDigit(d).x;
  h << "};\nstatic const int kArtSmallDigitW[10] = {";
  for (int d = 0; d < 10; ++d) h << (d ? ", " : "") << glyphs::SmallDigit(d).w;
  h << "};\n\n#endif\n";
  return h.str();
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

const std::vector<ResEntry>& Resources() { return kResources; }

namespace {

// The pictures of one table surface, under their oak numbers.
std::map<int, Sprite> DrawSurfacePictures(Surface surface) {
  std::map<int, Sprite> pics;

  Canvas panel_tc = DrawPanel(surface);
  // The panel is reduced and expanded back, so later sprites are reduced against the panel as
  // stored, not the drawing before Reduce.
  pics[159] = Reduce(panel_tc);
  Canvas panel = Expand(pics[159]);

  // Offsets subtract kPanelX because the panel picture starts there on screen.
  Sprite mat = Reduce(DrawMat(), Behind(panel, place::kMatX - place::kPanelX, place::kMatY));
  pics[163] = mat;
  // The cup frames are reduced against panel plus mat; the shake frames get the bare panel and
  // draw the mat themselves.
  Canvas table = panel;  // the panel with the mat, as the cup sees it
  table.Put(Expand(mat), place::kMatX - place::kPanelX, place::kMatY);

  std::vector<Sprite> cup;
  for (int f = 0; f < place::kCupFrames; ++f)
    cup.push_back(
        Reduce(DrawCupFrame(f), Behind(table, place::kCupX - place::kPanelX, place::kCupY)));
  pics[104] = Strip(cup);

  std::vector<Sprite> shake;
  for (int f = 0; f < place::kCupFrames; ++f)
    shake.push_back(Reduce(DrawShakeFrame(f, Expand(mat)),
                           Behind(panel, place::kShakeX - place::kPanelX, place::kShakeY)));
  pics[167] = Strip(shake);

  // A 430×340 crop, matching resource 177, holding the mat and the last cup frame.
  Canvas drag = panel.Crop(0, place::kDragY, 430, 340);
  drag.Put(Expand(mat), place::kMatX - place::kPanelX, place::kMatY - place::kDragY);
  drag.Put(Expand(cup.back()), place::kCupX - place::kPanelX, place::kCupY - place::kDragY);
  pics[177] = Reduce(drag);

  pics[180] = Reduce(DrawSheet(surface));
  pics[171] =
      Reduce(DrawButton(false), Behind(panel, place::kButtonX - place::kPanelX, place::kButtonY));
  pics[173] =
      Reduce(DrawButton(true), Behind(panel, place::kButtonX - place::kPanelX, place::kButtonY));
  pics[407] = Reduce(DrawTotalBox(panel));
  return pics;
}

}  // namespace

std::vector<ArtFile> GenerateArt() {
  std::map<int, Sprite> pics = DrawSurfacePictures(Surface::kOak);
  // Surfaces beyond oak land at the same shifted ids AllResources gives them.
  for (int s = 1; s < kSurfaces; ++s)
    for (auto& [id, sprite] : DrawSurfacePictures(static_cast<Surface>(s)))
      pics[id + SurfaceIdStep * s] = sprite;

  std::vector<Sprite> dice, lit;
  const Rgb kDieBack = MakeRgb(60, 60, 60);
  for (int face = 1; face <= 6; ++face) {
    // Dice are drawn once, on a plain background, and shared by all surfaces.
    dice.push_back(Reduce(DrawDie(face, false), Plain(kDieBack)));
    lit.push_back(Reduce(DrawDie(face, true), Plain(kDieBack)));
  }
  pics[165] = Strip(dice);
  pics[169] = Strip(lit);

  // Three inks stacked give 3 × 58 = 174 rows, the size listed for 161.
  pics[161] = Stack({Reduce(DrawBigGlyphs(MakeRgb(255, 255, 255)), Plain(MakeRgb(90, 90, 90))),
                     Reduce(DrawBigGlyphs(RedInk()), Plain(SumColour())),
                     Reduce(DrawBigGlyphs(BlueInk()), Plain(PaperColour()))});
  pics[175] = Reduce(DrawSmallGlyphs(MakeRgb(0, 36, 85)), Plain(PaperColour()));

  // Masks share the file of their picture's sprite.
  const std::map<int, int> mask_of = {{105, 104}, {162, 161}, {164, 163}, {172, 171}, {174, 173},
                                      {176, 175}, {166, 165}, {170, 169}, {168, 167}};
  const Rgb kDialog = MakeRgb(192, 192, 192);
  // Each icon holds a 32 and a 16 pixel image on dialog grey.
  auto icon = [&](Canvas (*draw)(int)) {
    return EncodeIcon({Reduce(draw(32), Plain(kDialog)), Reduce(draw(16), Plain(kDialog))});
  };

  std::vector<ArtFile> out;
  for (const ResEntry& e : kResources) {
    switch (e.kind) {
      // at throws if a listed picture was never drawn.
      case P::kPicture: out.push_back({e.file, EncodeBmp8(pics.at(e.id).pic)}); break;
      case P::kMask1: out.push_back({e.file, EncodeMask1(pics.at(mask_of.at(e.id)).mask)}); break;
      case P::kMask8: out.push_back({e.file, EncodeMask8(pics.at(mask_of.at(e.id)).mask)}); break;
      // Sounds and icons are appended after the loop, under fixed names.
      case P::kSound: break;
      case P::kIcon: break;
    }
  }
  out.push_back({"spill.raw", SpillSound()});
  out.push_back({"roll.raw", RollSound()});
  out.push_back({"pickup.raw", PickUpSound()});
  out.push_back({"drop.raw", DropSound()});
  out.push_back({"click.raw", ClickSound()});
  out.push_back({"quaderon.ico", icon(DrawGameIcon)});
  out.push_back({"newround.ico", icon(DrawNewRoundIcon)});
  out.push_back({"sound.ico", icon(DrawSoundIcon)});
  out.push_back({"art.rc", Text(ResourceScript())});
  out.push_back({"art_layout.h", Text(LayoutHeader())});
  return out;
}
