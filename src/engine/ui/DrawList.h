#pragma once
// What the UI tree hands to a renderer each frame: triangles in screen pixels, in draw order.
// Kept free of SDL so the UI layer stays testable headless and the renderer stays dumb.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vec2 position;  // screen pixels, origin top-left, y down
    Color color;    // straight (non-premultiplied) alpha
    Vec2 uv;        // texture coordinates 0..1; ignored when the command has no texture
};

// 0 means "no texture": the triangles are filled with their vertex colours.
using TextureId = std::uint32_t;

// The part of a command one graphic added: consecutive graphics with the same texture and clip
// share a command, and the renderer tells what changed between frames graphic by graphic.
struct DrawSpan {
    int vertexBegin = 0, vertexEnd = 0;
    int indexBegin = 0, indexEnd = 0;
};

struct DrawCommand {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // triangles, three indices each
    TextureId texture = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, only when clipped
    // Translucent geometry whose own triangles overlap (a thick line with joins) must not blend
    // with itself: the renderer draws the vertices opaque into an offscreen target and composites
    // that once with this alpha. 1 means draw directly. The UI builder gives such commands
    // vertex alpha 1 and puts the graphic's whole alpha (colour, tint, group) here.
    float isolatedAlpha = 1.0f;
    bool isolated = false;
    // One per graphic, in order; empty means the whole command is one piece.
    std::vector<DrawSpan> spans;
};

struct DrawList {
    std::vector<DrawCommand> commands;

    // Empties the list but keeps the commands' buffers for the next frame, so building a list
    // every frame does not allocate.
    void Clear() {
        for (DrawCommand& c : commands) {
            c.vertices.clear();
            c.indices.clear();
            c.texture = 0;
            c.clipped = false;
            c.clip = Rect{};
            c.isolatedAlpha = 1.0f;
            c.isolated = false;
            c.spans.clear();
            spare_.push_back(std::move(c));
        }
        commands.clear();
    }
    // A new empty command at the end (from the kept buffers when there are any).
    DrawCommand& Add() {
        if (spare_.empty()) return commands.emplace_back();
        commands.push_back(std::move(spare_.back()));
        spare_.pop_back();
        return commands.back();
    }

private:
    std::vector<DrawCommand> spare_;
};

}  // namespace engine
