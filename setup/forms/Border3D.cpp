/*
 * Maps a style number through a fixed table to DrawEdge's edge kind and flags; a style outside the
 * table draws nothing.
 */
#include "Border3D.h"

namespace {
struct TBorderStyle {
  UINT Edge, Flags;
};
const TBorderStyle kStyles[] = {
    {EDGE_RAISED, BF_RECT},           {EDGE_SUNKEN, BF_RECT},     {EDGE_RAISED, BF_RECT | BF_SOFT},
    {EDGE_SUNKEN, BF_RECT | BF_SOFT}, {BDR_RAISEDINNER, BF_RECT}, {BDR_SUNKENOUTER, BF_RECT},
};
}  // namespace

void DrawBorder3D(TCanvas& canvas, const RECT& r, int style) {
  if (style < 0 || style >= int(sizeof kStyles / sizeof kStyles[0])) return;
  canvas.DrawEdge(r, kStyles[style].Edge, kStyles[style].Flags);
}
