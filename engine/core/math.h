/*
 * Holds the value types for 2D geometry and colour, plus the scalar helpers they build on. Apart
 * from the compound assignments of Vector2, the operations return a new value and leave their
 * operands alone. Rect2 is a corner plus a size, and Transform2D maps a point by its basis columns
 * and then adds its origin. The types take and return angles in radians.
 */
#pragma once

#include <cmath>
#include <algorithm>
#include <cstdint>

namespace eng {

constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;
constexpr double CMP_EPSILON = 1e-5;

// The tolerance grows with `a` but never falls below `eps`: by default it is 0.01 at 1000 and
// 0.00001 at 0.001. The exact test comes first so that equal infinities match, since their
// difference is NaN; a NaN equals nothing.
inline bool is_equal_approx(double a, double b, double eps = CMP_EPSILON) {
    if (a == b) return true;
    double tolerance = eps * std::abs(a);
    if (tolerance < eps) tolerance = eps;
    return std::abs(a - b) < tolerance;
}
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double deg_to_rad(double deg) { return deg * PI / 180.0; }
inline double rad_to_deg(double rad) { return rad * 180.0 / PI; }

struct Vector2 {
    double x = 0.0, y = 0.0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(double s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(double s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    double length() const { return std::sqrt(x * x + y * y); }
    constexpr double length_squared() const { return x * x + y * y; }
    Vector2 normalized() const {
        double l = length();
        return l == 0.0 ? Vector2{} : Vector2{x / l, y / l};
    }
    constexpr double dot(Vector2 o) const { return x * o.x + y * o.y; }
    // The sign tells the side: (1, 0) with (0, 1) gives 1, swapped they give -1, and parallel
    // vectors give 0.
    constexpr double cross(Vector2 o) const { return x * o.y - y * o.x; }
    double distance_to(Vector2 o) const { return (o - *this).length(); }
    constexpr double distance_squared_to(Vector2 o) const { return (o - *this).length_squared(); }
    double angle() const { return std::atan2(y, x); }
    double angle_to_point(Vector2 to) const { return (to - *this).angle(); }
    Vector2 rotated(double angle) const {
        double c = std::cos(angle), s = std::sin(angle);
        return {x * c - y * s, x * s + y * c};
    }
    Vector2 lerp(Vector2 to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    Vector2 direction_to(Vector2 to) const { return (to - *this).normalized(); }
    // Lands exactly on `to` instead of overshooting: from (0, 0) to (10, 0) a delta of 3 gives (3,
    // 0) and 12 gives (10, 0). A negative delta moves away, and the epsilon test then keeps a zero
    // length from being divided by.
    Vector2 move_toward(Vector2 to, double delta) const {
        Vector2 d = to - *this;
        double l = d.length();
        return (l <= delta || l < CMP_EPSILON) ? to : *this + d / l * delta;
    }
    // (3, 4) limited to 2.5 is scaled by 2.5 / 5 to (1.5, 2); shorter vectors come back unchanged.
    Vector2 limit_length(double max_len) const {
        double l = length();
        return (l > 0.0 && l > max_len) ? *this * (max_len / l) : *this;
    }
    // A quarter turn against the sense of rotated(): (1, 0) becomes (0, -1).
    Vector2 orthogonal() const { return {y, -x}; }
    Vector2 abs() const { return {std::abs(x), std::abs(y)}; }
    Vector2 floor() const { return {std::floor(x), std::floor(y)}; }
    Vector2 round() const { return {std::round(x), std::round(y)}; }
    bool is_equal_approx(Vector2 o) const { return eng::is_equal_approx(x, o.x) && eng::is_equal_approx(y, o.y); }
    static Vector2 from_angle(double a) { return {std::cos(a), std::sin(a)}; }
};
constexpr Vector2 operator*(double s, Vector2 v) { return {v.x * s, v.y * s}; }

struct Vector2i {
    int64_t x = 0, y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int64_t x_, int64_t y_) : x(x_), y(y_) {}

    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2i operator*(int64_t s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2i&) const = default;
    constexpr Vector2 to_vector2() const { return {static_cast<double>(x), static_cast<double>(y)}; }
};

struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 pos, Vector2 sz) : position(pos), size(sz) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}
    constexpr bool operator==(const Rect2&) const = default;

    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 get_center() const { return position + size * 0.5; }
    constexpr double get_area() const { return size.x * size.y; }
    // The edges at `position` belong to the rectangle and the far ones do not, so a point on the
    // border of two neighbours lies in only one. A zero width or height contains nothing.
    constexpr bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    // Rectangles that only share an edge, such as x 0 to 10 and x 10 to 15, do not intersect.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    Rect2 merge(const Rect2& o) const;
    Rect2 expand(Vector2 p) const;
    Rect2 grow(double by) const { return {position - Vector2{by, by}, size + Vector2{by * 2, by * 2}}; }
};

// (0, 0) sized 2 by 2 with (5, 1) sized 1 by 1 gives (0, 0) sized 6 by 2. The position counts even
// when a rectangle has no area, which expand() relies on.
inline Rect2 Rect2::merge(const Rect2& o) const {
    Vector2 a{std::fmin(position.x, o.position.x), std::fmin(position.y, o.position.y)};
    Vector2 b{std::fmax(end().x, o.end().x), std::fmax(end().y, o.end().y)};
    return {a, b - a};
}
inline Rect2 Rect2::expand(Vector2 p) const { return merge(Rect2{p, {}}); }

// Colour components are linear multipliers; values above 1 brighten where shaders allow it.
struct Color {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;

    constexpr Color() = default;
    constexpr Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(double s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color lerp(const Color& to, double t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    constexpr Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
    bool is_equal_approx(const Color& o) const {
        return eng::is_equal_approx(r, o.r) && eng::is_equal_approx(g, o.g) && eng::is_equal_approx(b, o.b) &&
               eng::is_equal_approx(a, o.a);
    }
    // 0xRRGGBBAA
    static constexpr Color hex(uint32_t rgba) {
        // 0xFF800040 gives r 1, g 0.502, b 0 and a 0.251. The alpha byte cannot be left out:
        // 0xFF8000 reads as r 0, g 1, b 0.502 and a 0.
        return {((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0, ((rgba >> 8) & 0xFF) / 255.0,
                (rgba & 0xFF) / 255.0};
    }
    static constexpr Color from_rgba8(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0, g8 / 255.0, b8 / 255.0, a8 / 255.0};
    }
};

// A 2D affine transform: columns x and y are the basis, origin the translation.
struct Transform2D {
    Vector2 x{1.0, 0.0};
    Vector2 y{0.0, 1.0};
    Vector2 origin{0.0, 0.0};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x_, Vector2 y_, Vector2 origin_) : x(x_), y(y_), origin(origin_) {}

    // Rotation, then skew, then scale, as node transforms are composed.
    static Transform2D from_parts(Vector2 position, double rotation, Vector2 scale, double skew = 0.0) {
        Transform2D t;
        t.x = Vector2{std::cos(rotation), std::sin(rotation)} * scale.x;
        // Skew turns only the y axis, which lets get_rotation() read the angle from x alone. A
        // rotation of PI / 2 with scale (2, 3) gives x (0, 2) and y (-3, 0).
        t.y = Vector2{-std::sin(rotation + skew), std::cos(rotation + skew)} * scale.y;
        t.origin = position;
        return t;
    }

    // Leaves out the origin, as directions and sizes need; points go through xform().
    constexpr Vector2 basis_xform(Vector2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    constexpr Vector2 xform(Vector2 v) const { return basis_xform(v) + origin; }
    constexpr double determinant() const { return x.x * y.y - x.y * y.x; }

    // A zero determinant gives a zero basis, so finite points then map to (0, 0). With scale 2 and
    // origin (10, 0) the inverse has scale 0.5 and origin (-5, 0), which takes x 12 back to 1.
    Transform2D affine_inverse() const {
        double det = determinant();
        double idet = det == 0.0 ? 0.0 : 1.0 / det;
        Transform2D inv;
        inv.x = Vector2{y.y, -x.y} * idet;
        inv.y = Vector2{-y.x, x.x} * idet;
        // Must follow the two basis lines, because it runs the old origin through the new basis.
        inv.origin = -inv.basis_xform(origin);
        return inv;
    }
    Vector2 xform_inv(Vector2 v) const { return affine_inverse().xform(v); }

    // Applies `o` first and this transform second, so a parent stands on the left of its child.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    constexpr bool operator==(const Transform2D&) const = default;

    double get_rotation() const { return std::atan2(x.y, x.x); }
    // A mirror is charged to y: parts made with scale (-1, 1) and no rotation read back as scale
    // (1, -1) and a half turn, which describe the same transform.
    Vector2 get_scale() const {
        double sign = determinant() < 0.0 ? -1.0 : 1.0;
        return {x.length(), sign * y.length()};
    }
    // The axes from from_parts() have the dot product -sin(skew), whose acos is PI / 2 + skew for
    // skews within a quarter turn. The sign undoes a mirror, and the clamp keeps a product rounded
    // just past 1 from giving NaN.
    double get_skew() const {
        double det_sign = determinant() < 0.0 ? -1.0 : 1.0;
        return std::acos(std::clamp(x.normalized().dot(y.normalized() * det_sign), -1.0, 1.0)) - PI * 0.5;
    }
    constexpr Vector2 get_origin() const { return origin; }
    bool is_equal_approx(const Transform2D& o) const {
        return x.is_equal_approx(o.x) && y.is_equal_approx(o.y) && origin.is_equal_approx(o.origin);
    }
};

}  // namespace eng
