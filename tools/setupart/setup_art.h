// The pictures of setup: the wizard picture, the disk of the next-disk
// dialog, and the images of the drive and directory lists.
#pragma once
#include <string>
#include <vector>

#include "picture16.h"

struct TNamedPicture {
  std::string Name;  // file name without ".bmp"
  TPicture16 Picture;
};

constexpr int WizardImageWidth = 90, WizardImageHeight = 160;
constexpr int DiskImageSize = 48;
constexpr int LargeIconSize = 32, SmallIconSize = 16;

std::vector<TNamedPicture> DriveAndFolderImages();
TPicture16 WizardImage();
TPicture16 DiskImage();
// setup's program icon at its two sizes; fuchsia is transparent.
TPicture16 SetupIcon32();
TPicture16 SetupIcon16();

struct TArtFile {
  std::string Name;
  Bytes Data;
};
// Every file written into setup/resources: the pictures and their resource script.
std::vector<TArtFile> GenerateSetupArt();
