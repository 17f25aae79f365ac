/*
 * Provides the vectors, colours, rectangles and 2-D transforms used for geometry, as plain values
 * without shared state. Operations return new values, apart from the compound assignments of Vec2,
 * and most can run at compile time; those that need a root or trigonometry cannot be relied on for
 * that. Angles enter and leave in degrees and are converted to radians only inside Affine2D.
 * Transforms are built by TRS, chained by multiplication, and taken apart again by the
 * translation, rotation and scale getters. Interpolation does not clamp its factor, so callers
 * that need a bounded result pass it through Clamp01 first.
 */
#pragma once
// Small value types shared by every layer of the engine.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, so results of different calculations may differ by rounding,
    // and a vector holding NaN does not equal itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; the other side must then be squared
    // too, as in SqrLength() < r * r.
    constexpr float SqrLength() const { return x * x + y * y; }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector too short to have a usable direction gives zero instead of a division by zero,
        // so the result is not always of length 1. Example: (3, 4) has length 5 and gives (0.6,
        // 0.8).
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // A factor outside 0 to 1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Component-wise product, as scales combine.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit, so a Vec2 can be passed where a Vec3 is wanted, with z = 0. The
    // way back drops z and has to be spelled out with XY().
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included: white leaves a colour unchanged, and two alphas of
    // 0.5 give 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB, opaque.
    static constexpr Color FromHex(unsigned rgb, float alpha = 1.0f) {
        // Each byte is shifted down, masked and scaled to 0 to 1: 0xFF8000 gives r = 1, g = 128 /
        // 255, about 0.502, and b = 0. Bits above the lowest 24 are ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: a Lerp from here to White also passes through
    // grey, with all four channels at 0.5 halfway.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0.0f;  // minimum corner
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the shared edge of two adjacent rectangles is
    // in both. A rectangle of negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
    // The corners are not sorted: (1, 2, 4, 6) gives width 3 and height 4, while swapped corners
    // give negative sizes.
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// NaN fails both comparisons and is returned as it is.
inline constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A 2-D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    // Scales first, then rotates, then moves. (a, b) is where the x axis lands and (c, d) where
    // the y axis lands. Example: position (5, 0), 90 degrees and scale (2, 1) give about a = 0, b
    // = 2, c = -1, d = 0, so the point (1, 0) goes to (5, 2).
    static Affine2D TRS(Vec2 pos, float rotDeg, Vec2 scale) {
        float r = rotDeg * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and offsets, which have no position.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right operand acts first: (m * n).Apply(p) equals m.Apply(n.Apply(p)), up to rounding. A
    // parent's transform therefore stands on the left of its child's.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        float det = Determinant();
        // A map that flattens the plane, such as one with a scale of 0 on one axis, has no
        // inverse. Callers get the identity then and must test Determinant() themselves if they
        // need to tell the cases apart.
        if (std::fabs(det) < 1e-20f) return Identity();
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // Undoes the move by sending the negated translation through the inverted linear part.
        // With scale 2 and tx = 6, the inverse has a = 0.5 and tx = -3, so 8 goes back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    constexpr Vec2 Translation() const { return {tx, ty}; }
    // The angle of the transformed x axis, within -180 to 180 degrees: a rotation of 270 reads
    // back as -90.
    float RotationDeg() const { return std::atan2(b, a) * kRadToDeg; }
    Vec2 ScaleXY() const {
        float sx = std::sqrt(a * a + b * b);
        // Dividing the determinant by sx puts any mirroring into the sign of y, as sx is never
        // negative. A scale of (-2, 3) without rotation thus reads back as (2, -3), with a
        // rotation of half a turn. When sx is 0 the determinant is 0 too, and the divisor 1 only
        // avoids 0 / 0.
        float sy = Determinant() / (sx > 1e-20f ? sx : 1.0f);
        return {sx, sy};
    }
};

}  // namespace engine
