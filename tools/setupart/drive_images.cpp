// The small images of the drive and directory lists, drawn pixel by pixel.
// Letters: k black, m maroon, G green, o olive, n navy, p purple, t teal,
// s silver, g gray, r red, L lime, y yellow, b blue, a aqua, w white;
// "." is the transparent colour (the bottom-left pixel says which it is).
#include "setup_art.h"

namespace {

// Every image is 16 letters wide and 13 rows high, and its bottom row is transparent, so the
// bottom-left pixel is always fuchsia. This one is a floppy disk: navy body, silver shutter, and a
// white label with gray lines.
const std::vector<std::string> Floppy = {"................", "..kkkkkkkkkkkk..", "..knnssssssnnk..",
                                         "..knnsgkkssnnk..", "..knnsgkkssnnk..", "..knnssssssnnk..",
                                         "..knnnnnnnnnnk..", "..knwwwwwwwwnk..", "..knwggggggwnk..",
                                         "..knwwwwwwwwnk..", "..knwggggggwnk..", "..kkkkkkkkkkkk..",
                                         "................"};

// A hard disk: a silver box lit white above and left, shaded gray below and right, with one lime
// light.
const std::vector<std::string> Hard = {"................", "................", "................",
                                       ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwgk.", ".kwssssssssssgk.",
                                       ".kwsggggggsssgk.", ".kwssssssssLsgk.", ".kwssssssssssgk.",
                                       ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", "................",
                                       "................"};

// A network drive: a drive box on a stem that runs down to a lime and green cable.
const std::vector<std::string> Network = {
    "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwgk..", "..kwsggggsssgk..",
    "..kwssssssLsgk..", "..kggggggggggk..", "..kkkkkkkkkkkk..", ".......LG.......",
    ".......LG.......", ".LLLLLLLLLLLLLL.", ".GGGGGGGGGGGGGG.", "................",
    "................"};

// A CD-ROM: a silver disc with white and aqua highlights round a black-ringed hole, and the hole
// itself is transparent.
const std::vector<std::string> CdRom = {"................", ".....kkkkkk.....", "...kksswwsskk...",
                                        "..ksswwwwssssk..", ".kssawwwssssssk.", ".ksaawsskkssssk.",
                                        ".ksasssk..ksssk.", ".ksssssskksssak.", ".kssssssssssaak.",
                                        "..kssssssssaak..", "...kksssssskk...", ".....kkkkkk.....",
                                        "................"};

// A memory module: a green board with black chips and a yellow mark, with yellow pins below.
const std::vector<std::string> Ram = {"................", "................", "................",
                                      "................", ".kkkkkkkkkkkkk..", ".kGGGGGGGGGGGk..",
                                      ".kGkkkGkkkGGGk..", ".kGkkkGkkkGyGk..", ".kGGGGGGGGGGGk..",
                                      ".kkkkkkkkkkkkk..", "..y.y.y.y.y.y...", "................",
                                      "................"};

// A closed folder: yellow with a tab, a white lit edge and an olive shaded side.
const std::vector<std::string> ClosedFolder = {
    "................", "..kkkk..........", ".kwyyyk.........", ".kwyyyykkkkkkk..",
    ".kwwwwwwwwwwwyk.", ".kwyyyyyyyyyyok.", ".kwyyyyyyyyyyok.", ".kwyyyyyyyyyyok.",
    ".kwyyyyyyyyyyok.", ".kwyyyyyyyyyyok.", ".kooooooooooook.", ".kkkkkkkkkkkkkk.",
    "................"};

// The open folder tips its front flap forward over the back, so its right edge steps inward row by
// row.
const std::vector<std::string> OpenFolder = {
    "................", "..kkkk..........", ".kwyyyk.........", ".kwyyyykkkkkk...",
    ".kwyyyyyyyyyyk..", ".kwyyykkkkkkkkkk", ".kwyykwwwwwwwwwk", ".kwykwyyyyyyyyk.",
    ".kwkwyyyyyyyyk..", ".kkwyyyyyyyyk...", ".kwyyyyyyyyk....", ".kkkkkkkkkkk....",
    "................"};

// The current folder: an open folder with a sheet of paper in it.
const std::vector<std::string> CurrentFolder = {
    "................", "..kkkk..........", ".kwyyyk.kkkkk...", ".kwyyyykwwwwkk..",
    ".kwyyyykwgggwk..", ".kwyyykkkkkkkkkk", ".kwyykwwwwwwwwwk", ".kwykwyyyyyyyyk.",
    ".kwkwyyyyyyyyk..", ".kkwyyyyyyyyk...", ".kwyyyyyyyyk....", ".kkkkkkkkkkk....",
    "................"};

}  // namespace

// Pairs each picture with its name in a fixed order. PictureFromRows throws on a row of the wrong
// width or an unknown letter, so a slip in the rows above surfaces here.
std::vector<TNamedPicture> DriveAndFolderImages() {
  // The entries refer to the namespace-scope row vectors, which outlive this call.
  const struct {
    const char* name;
    const std::vector<std::string>& rows;
  } images[] = {{"nfc_floppy", Floppy},
                {"nfc_hard", Hard},
                {"nfc_network", Network},
                {"nfc_cdrom", CdRom},
                {"nfc_ram", Ram},
                {"nfc_closedfolder", ClosedFolder},
                {"nfc_openfolder", OpenFolder},
                {"nfc_currentfolder", CurrentFolder}};
  std::vector<TNamedPicture> out;
  for (const auto& i : images) out.push_back({i.name, PictureFromRows(i.rows)});
  return out;
}
