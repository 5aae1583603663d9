#pragma once
// The bounding box of a polygon, and whether the polygon is that box: every
// canvas draws such a polygon as a box, which covers its corner pixels.
#include "quenzo/frame/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace quenzo {

struct PolygonBox {
    int64_t left = 0, top = 0, right = 0, bottom = 0; // corners, inclusive
    bool isBox = false; // four corners joined by horizontal and vertical edges (or on one line)
};

// `points` must not be empty.
inline PolygonBox polygonBox(std::span<const TPoint> points)
{
    PolygonBox b{points[0].x, points[0].y, points[0].x, points[0].y, false};
    for (const TPoint& p : points) {
        b.left = std::min<int64_t>(b.left, p.x);
        b.right = std::max<int64_t>(b.right, p.x);
        b.top = std::min<int64_t>(b.top, p.y);
        b.bottom = std::max<int64_t>(b.bottom, p.y);
    }
    if (points.size() != 4)
        return b;
    unsigned corners = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const TPoint a = points[i];
        const TPoint next = points[(i + 1) % 4];
        if (a.x != next.x && a.y != next.y)
            return b;
        const bool atLeft = a.x == b.left;
        const bool atTop = a.y == b.top;
        if ((!atLeft && a.x != b.right) || (!atTop && a.y != b.bottom))
            return b;
        corners |= 1u << ((atLeft ? 0 : 1) + (atTop ? 0 : 2));
    }
    b.isBox = corners == 15 || b.left == b.right || b.top == b.bottom;
    return b;
}

} // namespace quenzo
