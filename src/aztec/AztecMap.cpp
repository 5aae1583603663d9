// The module matrix of Aztec Code: fixed patterns, mode message, data layers.
#include "quenzo/aztec/AztecMap.h"

#include "aztec/AztecConfigurations.h"
#include "quenzo/core/Exception.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace quenzo {

namespace {

using aztec::bullsEyeRadius;
using aztec::onGridLine;

// (n - 1) / 2 rounded to the nearest integer, halves to even.
int halfExtent(int n)
{
    const int whole = (n - 1) / 2;
    if ((n - 1) % 2 == 0)
        return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

bool usable(int coordinate, bool compact) { return compact || !onGridLine(coordinate); }

// The distances from the centre of the rings of the data layers, innermost
// first, up to `maxDistance`: beyond the mode-message ring, skipping the
// reference grid lines of full-range symbols.
std::vector<int> dataRings(bool compact, int maxDistance)
{
    std::vector<int> u;
    for (int d = bullsEyeRadius(compact) + 2; d <= maxDistance; ++d)
        if (usable(d, compact))
            u.push_back(d);
    return u;
}

struct Position {
    int x, y;
};

// Calls visit(x, y) for the modules of the data layers in message order:
// layers from the outermost in, each as its left, bottom, right and top side,
// each side a run of dominos (outer ring's module first).
template <class Visit>
void walkLayers(bool compact, int maxDistance, Visit&& visit)
{
    std::vector<int> u = dataRings(compact, maxDistance);
    for (int k = static_cast<int>(u.size()) / 2; k >= 1; --k) {
        const int outer = u[static_cast<std::size_t>(2 * k - 1)];
        const int inner = u[static_cast<std::size_t>(2 * k - 2)];
        for (int y = -outer; y < inner; ++y) // left side
            if (usable(y, compact)) {
                visit(-outer, y);
                visit(-inner, y);
            }
        for (int x = -outer; x < inner; ++x) // bottom side
            if (usable(x, compact)) {
                visit(x, outer);
                visit(x, inner);
            }
        for (int y = outer; y > -inner; --y) // right side
            if (usable(y, compact)) {
                visit(outer, y);
                visit(inner, y);
            }
        for (int x = outer; x > -inner; --x) // top side
            if (usable(x, compact)) {
                visit(x, -outer);
                visit(x, -inner);
            }
    }
}

std::int64_t countPositions(bool compact, int maxDistance)
{
    std::int64_t n = 0;
    walkLayers(compact, maxDistance, [&](int, int) { ++n; });
    return n;
}

} // namespace

void TAztecMap::initialize(int w, int h, bool iscompact)
{
    if (w < 1 || h < 1 || w > 1000 || h > 1000)
        throw Exception("Aztec Code: a module matrix of " + std::to_string(w) + " x " + std::to_string(h) +
                        " modules is outside 1 to 1000 modules a side");
    FCompact = iscompact;
    FMaxX = halfExtent(w);
    FMinX = -FMaxX;
    FMaxY = halfExtent(h);
    FMinY = -FMaxY;
    FCells = FunctionMatrix(FMaxX - FMinX + 1, FMaxY - FMinY + 1);

    const int r = bullsEyeRadius(iscompact);
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x >= FMinX && x <= FMaxX && y >= FMinY && y <= FMaxY)
                setCell(x, y, colour(Cell::FinderLight, std::max(std::abs(x), std::abs(y)) % 2 == 0));

    // Orientation marks in the corners of the mode-message ring: three dark
    // modules at the top left, two at the top right, one at the bottom right.
    const int a = r;
    const Position light[] = {{-a - 1, a + 1}, {-a, a + 1}, {a + 1, a + 1}, {a, -a - 1}};
    const Position dark[] = {{a + 1, a}, {a + 1, -a}, {a + 1, -a - 1}, {-a, -a - 1}, {-a - 1, -a - 1}, {-a - 1, -a}};
    for (const Position& p : light)
        if (p.x >= FMinX && p.x <= FMaxX && p.y >= FMinY && p.y <= FMaxY)
            setCell(p.x, p.y, Cell::OrientationLight);
    for (const Position& p : dark)
        if (p.x >= FMinX && p.x <= FMaxX && p.y >= FMinY && p.y <= FMaxY)
            setCell(p.x, p.y, Cell::OrientationDark);

    if (iscompact)
        return;
    // The reference grid: every 16th row and column from the centre,
    // alternating dark and light, dark where x + y is even.
    for (int line = FMinX / 16 * 16; line <= FMaxX; line += 16)
        for (int y = FMinY; y <= FMaxY; ++y)
            setCell(line, y, colour(Cell::GridLight, (line + y) % 2 == 0));
    for (int line = FMinY / 16 * 16; line <= FMaxY; line += 16)
        for (int x = FMinX; x <= FMaxX; ++x)
            setCell(x, line, colour(Cell::GridLight, (x + line) % 2 == 0));
}

void TAztecMap::requireInside(int x, int y) const
{
    if (x < FMinX || x > FMaxX || y < FMinY || y > FMaxY)
        throw Exception("Aztec Code: module (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") lies outside the matrix (" + std::to_string(FMinX) + " to " + std::to_string(FMaxX) + ", " +
                        std::to_string(FMinY) + " to " + std::to_string(FMaxY) + ")");
}

void TAztecMap::setBit(int x, int y, int value)
{
    requireInside(x, y);
    Cell c = Cell::Unset;
    switch (value) {
    case NotSet:
        break;
    case Light:
    case Dark:
        c = colour(Cell::DataLight, value == Dark);
        break;
    case GridLight:
    case GridDark:
        c = colour(Cell::GridLight, value == GridDark);
        break;
    default:
        throw Exception("Aztec Code: module value " + std::to_string(value) + " is not -1, 0, 1, 2 or 3");
    }
    setCell(x, y, c);
}

int TAztecMap::getValueAt(int x, int y) const
{
    requireInside(x, y);
    const Cell c = cellAt(x, y);
    if (c == Cell::Unset)
        return NotSet;
    if (sameKind(c, Cell::GridLight))
        return isDark(c) ? GridDark : GridLight;
    return isDark(c) ? Dark : Light;
}

void TAztecMap::placeModeMessage(TBitString bs, bool compact)
{
    const int expected = compact ? 28 : 40;
    if (bs.getLength() != expected)
        throw Exception("Aztec Code: a " + std::string(compact ? "compact" : "full-range") + " mode message has " +
                        std::to_string(expected) + " bits (given " + std::to_string(bs.getLength()) + ")");
    const int a = bullsEyeRadius(compact);
    const int s = expected / 4; // bits per side: 7 or 10
    const int ring = a + 1;
    const int turnStart = compact ? -a + s : -a + 1 + s;
    // Each side: a start, a step, and whether x or y moves.
    struct Side {
        int x, y, dx, dy;
    };
    const Side sides[] = {
        {-a + 1, -ring, 1, 0},     // top, left to right
        {ring, -a + 1, 0, 1},      // right, downwards
        {turnStart, ring, -1, 0},  // bottom, right to left
        {-ring, turnStart, 0, -1}, // left, upwards
    };
    for (const Side& side : sides) {
        int x = side.x, y = side.y;
        for (int i = 0; i < s; ++i) {
            requireInside(x, y);
            while (sameKind(cellAt(x, y), Cell::GridLight)) {
                x += side.dx;
                y += side.dy;
                requireInside(x, y);
            }
            setCell(x, y, colour(Cell::FormatLight, bs.getAndRemoveBits(1) == 1));
            x += side.dx;
            y += side.dy;
        }
    }
}

template <class Bit>
void TAztecMap::placeBits(std::int64_t bits, bool compact, Bit&& bit)
{
    const int maxDistance = FMaxX < FMaxY ? FMaxX : FMaxY;
    const std::int64_t positions = countPositions(compact, maxDistance);
    if (bits > positions)
        throw Exception("Aztec Code: " + std::to_string(bits) + " message bits do not fit the " +
                        std::to_string(positions) + " modules of the data layers");
    // The message ends at the last position; the positions before its first bit stay light.
    std::int64_t i = bits - positions;
    walkLayers(compact, maxDistance, [&](int x, int y) {
        setCell(x, y, colour(Cell::DataLight, i >= 0 && bit(i)));
        ++i;
    });
}

void TAztecMap::placeDominos(const TBitString& bs, bool compact)
{
    placeBits(bs.getLength(), compact, [&](std::int64_t i) { return bs.bit(i); });
}

void TAztecMap::placeDominos(std::span<const int> codewords, int codewordBits, bool compact)
{
    if (codewordBits < 1 || codewordBits > 16)
        throw Exception("Aztec Code: codewords of " + std::to_string(codewordBits) + " bits cannot be placed");
    const auto b = static_cast<std::size_t>(codewordBits);
    placeBits(static_cast<std::int64_t>(codewords.size() * b), compact, [&](std::int64_t i) {
        const auto at = static_cast<std::size_t>(i);
        return ((codewords[at / b] >> (b - 1 - at % b)) & 1) != 0;
    });
}

int TAztecMap::layerPositions(int layers, bool compact)
{
    return static_cast<int>(countPositions(compact, aztec::halfSize(compact, layers)));
}

ModuleMatrix TAztecMap::modules() const { return FCells.modules(); }

} // namespace quenzo
