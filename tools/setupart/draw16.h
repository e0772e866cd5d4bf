// Plain shapes on a 16-colour picture.
#pragma once
#include "picture16.h"

void FillRect(TPicture16& p, int left, int top, int right, int bottom, uint8_t colour);
void FrameRect(TPicture16& p, int left, int top, int right, int bottom, uint8_t colour);
// A vertical blend of a to b by ordered dither over the rectangle.
void FillGradient(TPicture16& p, int left, int top, int right, int bottom, uint8_t a, uint8_t b);
void FillDisk(TPicture16& p, double cx, double cy, double r, uint8_t colour);
// A four-cornered shape, points in order round it.
void FillQuad(TPicture16& p, const double (&x)[4], const double (&y)[4], uint8_t colour);
void DitherQuad(TPicture16& p, const double (&x)[4], const double (&y)[4], uint8_t a, uint8_t b,
                double t);
void Line(TPicture16& p, int x1, int y1, int x2, int y2, uint8_t colour);
