#pragma once
// The wizard's own pictures, which a setup description may give: Windows
// bitmap files, checked by the compiler before it stores them and by setup
// before it shows them.
#include <cstdint>
#include <string>

// The boxes the pictures are shown in, centred: a larger one is refused.
constexpr int WizardImageWidth = 119, WizardImageHeight = 233;
constexpr int DiskImageWidth = 48, DiskImageHeight = 48;
constexpr uint32_t MaxPictureFileSize = 1 << 20;

// Why bytes are not a picture that setup shows within maxWidth x maxHeight:
// an uncompressed Windows bitmap of 1, 4, 8 or 24 bits per pixel. Empty
// when they are one.
std::string BitmapFileProblem(const std::string& bytes, int maxWidth, int maxHeight);
