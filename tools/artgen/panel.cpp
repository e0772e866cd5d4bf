// The right-hand panel: the table top, of oak boards, green felt or slate.
#include "pictures.h"
#include "render.h"

namespace {

constexpr int kW = 430, kH = 600;

}  // namespace

Canvas DrawPanel(Surface s) {
  Canvas c(kW, kH, Rgb{}, 1, true);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float sx = x + place::kPanelX + 0.5f, sy = y + 0.5f;
      c.At(x, y) = Shade(TableSurface(s, sx, sy), PadShadow(sx, sy));
    }
  return c;
}
