#pragma once
// The 3-D frames of the progress gauge and the wizard's picture.
#include "Graphics.h"

// Styles of DrawBorder3D.
constexpr int b3Raised = 0;
constexpr int b3Sunken = 1;  // 2 pixels: the gauge's frame
constexpr int b3RaisedSoft = 2;
constexpr int b3SunkenSoft = 3;
constexpr int b3RaisedInner = 4;  // 1 pixel
constexpr int b3SunkenOuter = 5;  // 1 pixel: the wizard's picture

// Draws a frame of style 0..5 on all four sides of r, inside r.
void DrawBorder3D(TCanvas& canvas, const RECT& r, int style);
