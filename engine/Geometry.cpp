/*
 * Works out vector lengths, bounding boxes, and the inverse and product of affine transforms.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Vec2::length() const {
    return std::hypot(x, y);
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation can make any corner the outermost, so all four are mapped: a unit square under x' =
    // -y, y' = x spans -1 to 0 in x.
    const Vec2 corners[] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                            apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A node scaled to zero has no inverse; every point maps to its origin.
        return {0, 0, 0, 0, 0, 0};
    }
    const float inv = 1 / det;
    // Undoes the translation as well: scale 2 with tx 10 inverts to scale 0.5 with tx -5, taking
    // 16 back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform concat(const AffineTransform& t1, const AffineTransform& t2) {
    // The first translation passes through the second matrix, so order matters: moving by 5 and
    // then doubling gives tx 10, the other way round 5.
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,           t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

}  // namespace eng
