/*
 * Integer pixel points and rectangles that the canvases share, where a rectangle's left and top
 * edges are included and its right and bottom edges are not.
 */
#pragma once

namespace quenzo {

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Rectangle with exclusive right and bottom edges.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Because the right edge is excluded, Rect(2, 0, 5, 1) is 3 wide (columns 2 to 4), and a
    // rectangle whose Right is less than its Left gives a negative width.
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

} // namespace quenzo
