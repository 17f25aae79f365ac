#pragma once
// Writes cairo image surfaces as PNG with the strongest compression, since the pictures are
// committed. No time stamps or text chunks go in, so the same pixels give the same bytes.

#include <cairo.h>

#include <string>

namespace Artgen {

// RGB24 surfaces become RGB files, ARGB32 ones RGBA with straight alpha. False (with a reason
// in error) when the file cannot be written.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace Artgen
