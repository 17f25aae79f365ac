#pragma once
// The app icon: a letter wheel with a word being spelled, in the game's colours. Written as
// PNGs at the usual desktop sizes and as an SVG, laid out like the hicolor icon theme.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Artgen {

inline constexpr int kIconSizes[] = {48, 64, 128, 256, 512};
inline constexpr const char* kIconName = "lexiweave";

// Draws the icon into a size x size area at the origin of cr.
bool DrawIcon(cairo_t* cr, double size, const std::string& fontPath, std::string& error);

struct IconSet {
    bool ok = false;
    std::uintmax_t bytes = 0;
};
// dir/hicolor/NxN/apps/lexiweave.png for each size and dir/hicolor/scalable/apps/lexiweave.svg.
IconSet WriteIcons(const std::filesystem::path& dir, const std::string& fontPath, std::string& error);

}  // namespace Artgen
