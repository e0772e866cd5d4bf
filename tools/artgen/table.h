// The table surfaces the game offers; each has its own panel, sheet and the
// pictures softened towards them, in files with these endings.
#pragma once
#include "Layout.h"
#include "canvas.h"

enum class Surface { kOak, kFelt, kSlate };
constexpr int kSurfaces = SurfaceCount;
extern const char* const kSurfaceNames[kSurfaces];

// The table under everything, in screen coordinates.
Rgb TableSurface(Surface s, float x, float y);
