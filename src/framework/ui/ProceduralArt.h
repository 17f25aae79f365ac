#pragma once
// Pictures of the game screen drawn in code: anti-aliased rounded plates, discs, rings, soft
// shadows, glows, a gradient and the coin. Each is made once per size and kept while an image
// shows it; sizes no image shows any more stay within a byte budget, least recently asked for
// going first. Plates and discs are white so images tint them; the coin carries its own colours.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace Lexiweave::ProceduralArt {

// A white rounded rectangle of exactly this size in pixels. Plates are drawn at their own size
// rather than nine-sliced, so no seam can open between slices at fractional positions.
std::shared_ptr<const engine::Picture> RoundedRect(int width, int height, int radius);
// The rim of a white rounded rectangle: `line` pixels wide inside its edge, clear within.
std::shared_ptr<const engine::Picture> RoundedOutline(int width, int height, int radius, int line);
// The soft shadow of a rounded rectangle: a plate inset by `blur` pixels whose edge fades out
// over the inset, at exactly this size.
std::shared_ptr<const engine::Picture> SoftShadow(int width, int height, int radius, int blur);
// A white disc.
std::shared_ptr<const engine::Picture> Disc(int diameter);
// A white ring of the given line width.
std::shared_ptr<const engine::Picture> Ring(int diameter, int width);
// A white radial glow: opaque in the middle, fading to nothing at the rim.
std::shared_ptr<const engine::Picture> Glow(int diameter);
// Top to bottom.
std::shared_ptr<const engine::Picture> VerticalGradient(engine::Color top, engine::Color bottom);
// The game screen's sky: an opaque gradient with two soft lights and a darker band along the
// top, drawn small and stretched (opaque pictures are cheap to stretch).
std::shared_ptr<const engine::Picture> Backdrop(engine::Color top, engine::Color bottom);
// The letter wheel's plate: a disc of `disc` colour over its soft shadow (shifted down by
// `drop` pixels), at exactly width x height, so a big plate is one unscaled picture.
std::shared_ptr<const engine::Picture> ShadowedDisc(int width, int height, int margin, int drop, engine::Color disc,
                                                    engine::Color shadow);
// A gold coin with a rim, an inner ring and a highlight.
std::shared_ptr<const engine::Picture> Coin(int diameter);
// A white sunburst: `count` soft rays from the middle, fading towards the rim.
std::shared_ptr<const engine::Picture> Rays(int diameter, int count);
// A white padlock: a shackle over a rounded body with a keyhole cut out.
std::shared_ptr<const engine::Picture> Lock(int size);
// A white gift box with its ribbon and bow cut out as thin gaps.
std::shared_ptr<const engine::Picture> Gift(int size);

// A picture of its own: `draw` fills width x height RGBA8 pixels (rows top to bottom, straight
// alpha) the first time `name` is asked for; later calls get the same picture.
std::shared_ptr<const engine::Picture> Drawn(const std::string& name, int width, int height,
                                             const std::function<void(std::vector<std::uint8_t>&)>& draw);

// Bytes of pixels that pictures no image shows may keep (8 MB by default).
void SetIdleBudget(std::size_t bytes);
// Pictures kept, and the bytes of those no image shows.
std::size_t CachedCount();
std::size_t IdleBytes();

}  // namespace Lexiweave::ProceduralArt
