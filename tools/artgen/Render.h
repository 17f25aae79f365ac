#pragma once
// Turns scenes into surfaces at an output size, and composes a contact sheet of many pictures.

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "artgen/Scene.h"

namespace Artgen {

// A portrait 9:16 picture `width` pixels wide; the caller destroys the surface.
cairo_surface_t* RenderScene(const SceneSpec& spec, const std::string& name, Rgb pack, int width);
cairo_surface_t* RenderMainBackground(int width);

// Thumbnails of the given PNG files in a grid, each labelled with its name.
cairo_surface_t* ContactSheet(const std::vector<std::pair<std::string, std::string>>& namedFiles, int thumbWidth,
                              int columns, const std::string& fontPath, std::string& error);

}  // namespace Artgen
