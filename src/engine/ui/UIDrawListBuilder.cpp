/*
 * Walks a canvas's object tree depth first and appends what it draws to a DrawList. BuildCanvas
 * zeroes the counters and starts Visit at the canvas's object; Visit passes the world matrix,
 * group alpha and clip box down the tree and hands enabled graphics to Emit. Emit copies a
 * graphic's mesh into the list in screen pixels, joining or opening a command by looking only at
 * the last one, so the order of visits is the order of drawing.
 */
#include "engine/ui/UIDrawListBuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextureStore.h"

namespace engine {

namespace {

// Shared by all builds and reset by each, so after several canvases it holds the last one's
// counts, not a sum.
UIDrawListBuilder::Stats gStats;

// Visit takes this by value, so a mask narrows it for its descendants and not for its siblings. An
// empty box with `on` set hides everything, while `on` unset means no limit.
struct Clip {
    bool on = false;
    Rect r;  // screen pixels, y down
};

struct Ctx {
    DrawList* out;
    const Camera* camera;
    float screenH;
};

// The object's local matrix, without trigonometry for the usual unrotated case.
Affine2D LocalMatrixOf(const SceneObject& o) {
    // Scale and offset alone: scale 2 and position (10, 5) take (3, 4) to (16, 13).
    if (o.localRotation == 0.0f) {
        return Affine2D{o.localScale.x, 0.0f, 0.0f, o.localScale.y, o.localPosition.x, o.localPosition.y};
    }
    return o.LocalMatrix();
}

Vec2 ToScreen(const Ctx& ctx, Vec2 world) {
    if (ctx.camera) return ctx.camera->WorldToScreenPoint(world);
    // Without a camera world units are already pixels, and only y turns over: at height 1080, y
    // 100 becomes 980.
    return Vec2{world.x, ctx.screenH - world.y};
}

// All four corners are needed because a rotation can make any of them the extreme one; a rotated
// mask therefore clips to the upright box around it.
Rect ScreenBounds(const Ctx& ctx, const Affine2D& world, const Rect& local) {
    const Vec2 c[4] = {ToScreen(ctx, world.Apply({local.xMin(), local.yMin()})),
                       ToScreen(ctx, world.Apply({local.xMin(), local.yMax()})),
                       ToScreen(ctx, world.Apply({local.xMax(), local.yMax()})),
                       ToScreen(ctx, world.Apply({local.xMax(), local.yMin()}))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Boxes that do not meet give size 0, not a negative one: 0 to 10 and 20 to 30 give 10 - 20,
    // held at 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Emit(const Ctx& ctx, Graphic& g, const Rect& rect, const Affine2D& world, float alpha, const Clip& clip) {
    // Pixels per layout unit along the more enlarged axis, mirrored scales included. Scale 2 under
    // a camera with 0.5 units per pixel gives 4.
    const Vec2 ws = world.ScaleXY();
    float ppu = std::max(std::fabs(ws.x), std::fabs(ws.y));
    if (ctx.camera) ppu /= ctx.camera->UnitsPerPixel();
    const VertexHelper& mesh = g.MeshFor(rect, ppu);
    if (mesh.IndexCount() == 0) return;
    // Leaving before the count and PaintAhead keeps hidden graphics out of the statistics and
    // starts no picture for them.
    if (clip.on && (clip.r.width <= 0.0f || clip.r.height <= 0.0f)) return;
    ++gStats.graphics;
    const TextureId tex = g.MainTexture();
    // A picture still to be painted starts now, beside the rest of the list (text above all).
    if (tex) TextureStore::Instance().PaintAhead(tex);
    const Color tint = g.tint;
    const bool isolated = g.drawIsolated;
    auto& cmds = ctx.out->commands;
    // Only the last command may be joined: textures A, B, A make three commands, since merging
    // both As would change what covers what.
    DrawCommand* cmd = nullptr;
    if (!isolated && !cmds.empty()) {
        DrawCommand& last = cmds.back();
        if (!last.isolated && last.texture == tex && last.clipped == clip.on && (!clip.on || last.clip == clip.r)) {
            cmd = &last;
        }
    }
    if (!cmd) {
        cmd = &ctx.out->Add();
        cmd->texture = tex;
        cmd->clipped = clip.on;
        if (clip.on) cmd->clip = clip.r;
        cmd->isolated = isolated;
        // An isolated graphic's opacity is held once for the whole command, and its vertices get
        // alpha 1 below, so it is not applied twice.
        if (isolated) cmd->isolatedAlpha = Clamp01(alpha * tint.a * g.GetColor().a);
    }
    const std::size_t base = cmd->vertices.size();
    const auto& verts = mesh.Vertices();
    // The pointer is taken after the resize, which may move the storage.
    cmd->vertices.resize(base + verts.size());
    UIVertex* out = cmd->vertices.data() + base;
    const bool plainColour = tint == Color{1, 1, 1, 1} && alpha == 1.0f && !isolated;
    // On an overlay the flip to y-down pixels folds into the matrix: one affine map per vertex.
    const Affine2D toScreen = ctx.camera ? world : Affine2D{1, 0, 0, -1, 0, ctx.screenH} * world;
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const UIVertex& v = verts[i];
        UIVertex& o = out[i];
        o.position = ctx.camera ? ctx.camera->WorldToScreenPoint(world.Apply(v.position)) : toScreen.Apply(v.position);
        o.uv = v.uv;
        if (plainColour) {
            o.color = v.color;
        } else {
            o.color = Color{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b,
                            isolated ? 1.0f : v.color.a * tint.a * alpha};
        }
    }
    const auto& idx = mesh.Indices();
    const std::size_t ibase = cmd->indices.size();
    cmd->indices.resize(ibase + idx.size());
    int* oi = cmd->indices.data() + ibase;
    // Mesh indices count from 0, so they shift past the vertices already in the command: after 4
    // of them, index 2 becomes 6.
    const int offset = static_cast<int>(base);
    for (std::size_t i = 0; i < idx.size(); ++i) oi[i] = idx[i] + offset;
    // A few dozen pieces are told apart; a crowd (a burst of fireworks) changes all over at once
    // and is cheaper as the one box it fills.
    constexpr std::size_t kMostPieces = 64;
    const auto& pieces = mesh.PieceEnds();
    // Marks that stop short of the mesh's end would leave the tail in no span, so such a mesh gets
    // a single span.
    const bool whole =
        !pieces.empty() && pieces.back().vertices == mesh.VertexCount() && pieces.back().indices == mesh.IndexCount();
    if (pieces.size() > 1 && pieces.size() <= kMostPieces && whole) {
        // Piece ends are counts within the mesh. Ends (4, 6) and (8, 12) with offset 10 and ibase
        // 15 give vertices 10 to 14 and 14 to 18, indices 15 to 21 and 21 to 27.
        int vb = offset, ib = static_cast<int>(ibase);
        for (const VertexHelper::Piece& end : pieces) {
            const int ve = offset + end.vertices, ie = static_cast<int>(ibase) + end.indices;
            cmd->spans.push_back(DrawSpan{vb, ve, ib, ie});
            vb = ve, ib = ie;
        }
    } else {
        cmd->spans.push_back(DrawSpan{offset, static_cast<int>(cmd->vertices.size()), static_cast<int>(ibase),
                                      static_cast<int>(cmd->indices.size())});
    }
}

void Visit(const Ctx& ctx, SceneObject& obj, const Affine2D& parentWorld, float parentAlpha, Clip clip,
           bool parentFresh) {
    ++gStats.nodes;
    LayoutRect* rect = LayoutRect::Of(obj);
    if (rect) rect->Refresh(parentFresh);
    const Affine2D world = parentWorld * LocalMatrixOf(obj);
    float alpha = parentAlpha;
    if (rect) {
        const LayoutRect::Parts& parts = rect->UIParts();
        if (GroupAlpha* g = parts.group; g && g->Enabled() && !g->IsDestroyed()) {
            const float a = std::clamp(FiniteOr0(g->alpha), 0.0f, 1.0f);
            // Under a parent alpha of 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores its
            // parents.
            alpha = g->ignoreParentGroups ? a : alpha * a;
        }
        if (alpha <= 0.0f) return;  // nothing below can show
        if (Graphic* gr = parts.graphic; gr && gr->Enabled() && !gr->IsDestroyed())
            Emit(ctx, *gr, rect->CachedRect(), world, alpha, clip);
        // Comes after Emit, so a mask's own graphic is cut only by the masks above it.
        if (ClipMask* m = parts.mask; m && m->Enabled() && !m->IsDestroyed()) {
            const Rect b = ScreenBounds(ctx, world, rect->CachedRect());
            clip.r = clip.on ? Intersect(clip.r, b) : b;
            clip.on = true;
        }
    }
    if (rect) {
        // Only the children that can draw (the placeholders of a long list cannot, by the thousand).
        for (SceneObject* child : rect->DrawnChildren()) Visit(ctx, *child, world, alpha, clip, true);
        return;
    }
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
        SceneObject* child = obj.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        Visit(ctx, *child, world, alpha, clip, false);
    }
}

}  // namespace

void UIDrawListBuilder::BuildCanvas(Canvas& canvas, DrawList& out) {
    gStats = Stats{};
    SceneObject& root = canvas.Object();
    if (!root.ActiveInHierarchy() || canvas.IsDestroyed()) return;
    Ctx ctx{&out, canvas.EventCamera(), static_cast<float>(Screen::Height())};
    // Starts from the parent's matrix because Visit multiplies in the root's local one itself.
    const Affine2D parentWorld = root.Parent() ? root.Parent()->WorldMatrix() : Affine2D::Identity();
    Visit(ctx, root, parentWorld, 1.0f, Clip{}, false);
}

const UIDrawListBuilder::Stats& UIDrawListBuilder::LastStats() { return gStats; }

}  // namespace engine
