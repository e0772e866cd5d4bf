#pragma once
// Shortening a path to a width by replacing leading directories with "...".
#include <functional>
#include <string>

// The width of a text in pixels, in the font it will be drawn in.
using TextWidthFunc = std::function<int(const std::string& text)>;

// path, or the first of its shortened forms that fits width:
// C:\...\b\c\f, C:\...\c\f, C:\...\f, ...\f and finally the bare name f,
// which is returned whole even when it is too wide.
std::string MinimizePathWith(const std::string& path, int width, const TextWidthFunc& textWidth);

// Takes the first directory off a directory text, leaving "...\" in its
// place ("\a\b\" gives "\...\b\"; "\...\b\" gives "\...\"); a lone
// backslash becomes empty.
void DropFirstDirectory(std::string& s);
