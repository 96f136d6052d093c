// Vec2: a point or a vector in design units (y up).
#pragma once

#include <cmath>

namespace stage {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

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
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
    [[nodiscard]] constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    [[nodiscard]] constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }

    // Unit vector at `radians` from the x axis, counter-clockwise.
    [[nodiscard]] static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
    // This point rotated about `pivot` by `radians`, counter-clockwise positive.
    [[nodiscard]] Vec2 rotatedAround(Vec2 pivot, float radians) const {
        const float c = std::cos(radians), s = std::sin(radians);
        const Vec2 d = *this - pivot;
        return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
    // Intersection of the lines A-B and C-D. On success `s` is the parameter along
    // A-B and `t` along C-D (hit = A + s(B - A)); false for parallel lines.
    static bool lineIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float* s, float* t);
};

inline bool Vec2::lineIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float* s, float* t) {
    const Vec2 r = b - a, q = d - c;
    const float denom = r.cross(q);
    if (denom == 0) return false;
    const Vec2 ac = c - a;
    if (s) *s = ac.cross(q) / denom;
    if (t) *t = ac.cross(r) / denom;
    return true;
}

}  // namespace stage
