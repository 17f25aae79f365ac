/*
 * Builds the mesh for a picture, or for a plain colour when there is none. The setters store a
 * value and mark the vertices dirty; PopulateMesh later hands the rect and the picture's texture
 * region to one builder chosen by type. Setters that can change the preferred size go through
 * MeshChanged, which also asks for a new layout. Positions run upwards in y while texture v runs
 * down, so the sliced and filled builders flip v themselves.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/TextureStore.h"

namespace engine {

namespace {

// Maps a point of rect r to the matching texture coordinate of the region uv (v down).
Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
    // A rect with no width or height gives fraction 0 instead of a division by zero.
    const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    // The top of the rect (fy = 1) lands on uv.y and the bottom (fy = 0) on uv.y + uv.height.
    return Vec2{uv.x + uv.width * fx, uv.y + uv.height * (1.0f - fy)};
}

}  // namespace

// For changes that may alter the preferred size as well as the mesh. During a layout rebuild only
// the vertices are marked, so a change made from inside the pass does not ask for another one.
void Image::MeshChanged() {
    SetVerticesDirty();
    if (Layout::IsRebuilding()) return;
    if (LayoutRect* r = LayoutRect::Of(Object())) Layout::MarkDirty(*r);
}

void Image::SetPicture(std::shared_ptr<const Picture> picture) {
    // The old picture is kept in a local so that its use count can be read once the new one is in
    // place.
    std::shared_ptr<const Picture> old = std::move(picture_);
    picture_ = std::move(picture);
    missing_ = false;
    MeshChanged();
    // Shown by nothing else now (a cache may hold it): it may be idle past the budget.
    if (old && old != picture_ && old.use_count() <= 2) {
        // Let go before trimming, or this handle would still count as a user of the picture. The
        // limit of 2 above is this handle plus one other holder.
        old.reset();
        Picture::TrimIdle();
    }
}

// On failure the old picture is let go and missing_ is set, which tells "draw nothing" apart from
// "no picture, draw the colour".
bool Image::SetPicture(const std::string& name) {
    auto pic = Picture::Load(name);
    if (!pic) {
        Log::Warning("[Image] Missing picture '" + name + "' on '" + Object().Name() + "'");
        picture_ = nullptr;
        missing_ = true;
        MeshChanged();
        return false;
    }
    // The handle overload clears missing_, so a later success makes the image draw again.
    SetPicture(std::move(pic));
    return true;
}

void Image::SetType(ImageType t) {
    if (type_ == t) return;
    type_ = t;
    MeshChanged();
}
// Only the vertices are marked: the preferred size does not depend on this, nor on the fill
// settings below.
void Image::SetPreserveAspect(bool v) {
    if (preserveAspect_ == v) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    if (fillCenter_ == v) return;
    fillCenter_ = v;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(FillOrigin o) {
    if (fillOrigin_ == o) return;
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // NaN has to go before the clamp, since std::clamp would pass it through.
    amount = std::clamp(FiniteOr0(amount), 0.0f, 1.0f);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    if (fillClockwise_ == v) return;
    fillClockwise_ = v;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!picture_) return;
    LayoutRect& r = RectT();
    // The anchors are brought together first, so that the size delta alone decides the size.
    r.SetAnchorMax(r.AnchorMin());
    r.SetSizeDelta(picture_->Size());
}

TextureId Image::MainTexture() const { return picture_ ? picture_->texture : 0; }

float Image::PreferredWidth() const {
    if (!picture_) return 0.0f;
    // A sliced picture asks only for its borders, as the middle stretches: borders of 12 and 12 at
    // 2 pixels per unit give 12. The floor keeps a zero pixelsPerUnit from dividing by zero.
    if (type_ == ImageType::Sliced) {
        return (picture_->borderLeft + picture_->borderRight) / std::max(picture_->pixelsPerUnit, 1e-6f);
    }
    return picture_->Size().x;
}

float Image::PreferredHeight() const {
    if (!picture_) return 0.0f;
    if (type_ == ImageType::Sliced) {
        return (picture_->borderBottom + picture_->borderTop) / std::max(picture_->pixelsPerUnit, 1e-6f);
    }
    return picture_->Size().y;
}

void Image::PopulateMesh(VertexHelper& vh) {
    if (missing_) return;
    Rect r = MeshRect();
    // Written as negated comparisons so that a NaN size is turned away too.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const Rect uv = picture_ ? picture_->UV() : Rect{0, 0, 1, 1};
    switch (type_) {
        case ImageType::Simple: AddSimple(vh, r, uv); break;
        case ImageType::Sliced: AddSliced(vh, r, uv); break;
        case ImageType::Filled: AddFilled(vh, r, uv); break;
    }
}

void Image::AddSimple(VertexHelper& vh, Rect r, Rect uv) {
    if (preserveAspect_ && picture_) {
        const Vec2 size = picture_->Size();
        if (size.x > 0 && size.y > 0) {
            const float pictureAspect = size.x / size.y;
            const float rectAspect = r.width / r.height;
            const Vec2 pivot = RectT().Pivot();
            // A 200x100 picture (aspect 2) in a 100x100 rect gets h = 50; the 50 left over is
            // shared out by the pivot, so pivot.y = 0.5 raises the quad by 25.
            if (pictureAspect > rectAspect) {
                const float h = r.width / pictureAspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                const float w = r.height * pictureAspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }
    vh.AddRect(r, GetColor(), uv);
}

void Image::AddSliced(VertexHelper& vh, Rect r, Rect uv) {
    if (!picture_ || !picture_->HasBorder()) {
        vh.AddRect(r, GetColor(), uv);
        return;
    }
    const Picture& p = *picture_;
    const float ppu = std::max(p.pixelsPerUnit, 1e-6f);
    float bl = p.borderLeft / ppu, br = p.borderRight / ppu, bb = p.borderBottom / ppu, bt = p.borderTop / ppu;
    // A rect smaller than its borders shrinks them in proportion rather than folding over.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    const float pw = p.region.width > 0 ? p.region.width : 1.0f;
    const float ph = p.region.height > 0 ? p.region.height : 1.0f;
    // The texture is cut at the full borders in picture pixels, not the shrunk ones, so a small
    // rect shows whole corners squeezed rather than cropped.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * (p.borderLeft / pw),
                         uv.xMax() - uv.width * (p.borderRight / pw), uv.xMax()};
    // v runs down: the bottom of the picture is at v max.
    const float vs[4] = {uv.yMax(), uv.yMax() - uv.height * (p.borderBottom / ph),
                         uv.yMin() + uv.height * (p.borderTop / ph), uv.yMin()};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter_) continue;
            // Skips empty cells, such as the right column of a picture with no right border.
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            const Color c = GetColor();
            vh.AddQuad(UIVertex{{xs[ix], ys[iy]}, c, {us[ix], vs[iy]}},
                       UIVertex{{xs[ix], ys[iy + 1]}, c, {us[ix], vs[iy + 1]}},
                       UIVertex{{xs[ix + 1], ys[iy + 1]}, c, {us[ix + 1], vs[iy + 1]}},
                       UIVertex{{xs[ix + 1], ys[iy]}, c, {us[ix + 1], vs[iy]}});
        }
    }
}

void Image::AddFilled(VertexHelper& vh, Rect r, Rect uv) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial360) {
        AddRadial(vh, r, uv);
        return;
    }
    Rect f = r;
    if (fillMethod_ == FillMethod::Horizontal) {
        f.width = r.width * fillAmount_;
        if (fillOrigin_ == 1) f.x = r.xMax() - f.width;
    } else {
        f.height = r.height * fillAmount_;
        if (fillOrigin_ == 1) f.y = r.yMax() - f.height;
    }
    // Takes the texture at the upper left and lower right of the filled part, so the picture is
    // uncovered rather than squeezed: 0.25 from the left shows its left quarter.
    const Vec2 a = UvAt(r, uv, Vec2{f.xMin(), f.yMax()});
    const Vec2 b = UvAt(r, uv, Vec2{f.xMax(), f.yMin()});
    vh.AddRect(f, GetColor(), Rect{a.x, a.y, b.x - a.x, b.y - a.y});
}

void Image::AddRadial(VertexHelper& vh, Rect r, Rect uv) {
    // A full turn would start and end on the same point, so it is drawn as a plain rect.
    if (fillAmount_ >= 1.0f) {
        vh.AddRect(r, GetColor(), uv);
        return;
    }
    constexpr float kPi = 3.14159265358979323846f;
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Follows a ray from the centre to the rect's edge: tx reaches a vertical side, ty a
    // horizontal one, and the nearer wins. A ray parallel to a side gets a huge distance instead
    // of a division by zero.
    auto boundary = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * 2.0f * kPi;

    // Points along the sweep: its ends and every corner the sweep passes.
    std::vector<Vec2> pts;
    pts.push_back(boundary(start));
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::vector<float> inside;
    for (float ca : cornerAngles) {
        // The loops below bring this into (0, 2 pi], so it compares with sweep whatever the start
        // and direction. For a square filled 0.25 clockwise from the bottom, the lower left corner
        // is at pi/4, inside the sweep of pi/2; the other three lie beyond it.
        float d = (ca - start) * dir;  // progress along the sweep direction
        while (d <= 0.0f) d += 2.0f * kPi;
        while (d > 2.0f * kPi) d -= 2.0f * kPi;
        if (d < sweep) inside.push_back(d);
    }
    // The corners are listed counterclockwise from the upper right, so they must be put in sweep
    // order or the triangles would overlap.
    std::sort(inside.begin(), inside.end());
    for (float d : inside) pts.push_back(boundary(start + d * dir));
    pts.push_back(boundary(start + sweep * dir));

    const Color col = GetColor();
    // A fan: each triangle joins the centre to two neighbouring edge points. The quarter fill
    // above has three points and so two triangles.
    const int centre = vh.AddVert(c, col, UvAt(r, uv, c));
    int prev = vh.AddVert(pts[0], col, UvAt(r, uv, pts[0]));
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const int cur = vh.AddVert(pts[i], col, UvAt(r, uv, pts[i]));
        vh.AddTriangle(centre, prev, cur);
        prev = cur;
    }
}

}  // namespace engine
