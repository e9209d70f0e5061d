/*
 * Rectangle tests and 2D affine maps. Maps compose right to left: (A * B).apply(p) is
 * A.apply(B.apply(p)), up to rounding. A rectangle goes through a map by way of its corners.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// Touching edges count as meeting: spans 0 to 10 and 10 to 20 intersect.
bool Rect::intersectsRect(const Rect& other) const {
    return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() &&
           other.minY() <= maxY();
}

AffineTransform AffineTransform::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

// A turn of 90 gives a = 0, b = -1, c = 1, d = 0, so (0, 1) lands on (1, 0), save for rounding.
AffineTransform AffineTransform::rotation(float degreesClockwise) {
    const double radians = double(degreesClockwise) * std::numbers::pi / 180.0;
    const auto cosine = float(std::cos(radians));
    const auto sine = float(std::sin(radians));
    // With y up, a clockwise turn takes +y towards +x.
    return {cosine, -sine, sine, cosine, 0, 0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

Vec2 AffineTransform::apply(Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are mapped because a rotation can make a different one the extreme on each
    // side: a unit square turned by 45 degrees has bounds about 1.41 wide.
    const Vec2 corners[] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                            apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

AffineTransform AffineTransform::inverse() const {
    // Worked in double, where a product of two floats is exact, so only the subtraction can round.
    const double determinant = double(a) * d - double(b) * c;
    if (determinant == 0) {
        constexpr float nowhere = std::numeric_limits<float>::quiet_NaN();
        // NaN offsets are enough: apply() adds one to each coordinate.
        return {0, 0, 0, 0, nowhere, nowhere};
    }
    const double k = 1.0 / determinant;
    // The offsets undo the translation after the linear part is inverted. For x' = 2x + 6 and y' =
    // 2y, k is 1/4 and the new tx is (0 - 2 * 6) / 4 = -3, giving x = x' / 2 - 3.
    return {float(d * k),
            float(-b * k),
            float(-c * k),
            float(a * k),
            float((double(c) * ty - double(d) * tx) * k),
            float((double(b) * tx - double(a) * ty) * k)};
}

}  // namespace engine
