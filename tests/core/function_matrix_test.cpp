// The build-phase matrix: cell kinds and colours, clipped squares, and the
// finished module matrix.
#include "quenzo/core/FunctionMatrix.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(FunctionMatrix, CellsKnowTheirColourAndWhetherMasksApply)
{
    struct Case {
        Cell cell;
        bool dark;
        bool maskable;
    };
    // Only Unset and data cells are maskable. Every other kind is a function pattern. colour with
    // a cell's own darkness returns that cell unchanged.
    const Case cases[] = {
        {Cell::Unset, false, true},           {Cell::DataLight, false, true},   {Cell::DataDark, true, true},
        {Cell::FinderLight, false, false},    {Cell::FinderDark, true, false},  {Cell::Separator, false, false},
        {Cell::AlignmentDark, true, false},   {Cell::TimingLight, false, false}, {Cell::FormatDark, true, false},
        {Cell::VersionLight, false, false},   {Cell::DarkModule, true, false},  {Cell::OrientationDark, true, false},
        {Cell::GridLight, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDark(c.cell), c.dark) << static_cast<int>(c.cell);
        EXPECT_EQ(isMaskable(c.cell), c.maskable) << static_cast<int>(c.cell);
        EXPECT_EQ(colour(c.cell, c.dark), c.cell) << static_cast<int>(c.cell);
    }
    // colour switches between the light and dark forms of one kind, and sameKind ignores the
    // difference between them.
    EXPECT_EQ(colour(Cell::GridLight, true), Cell::GridDark);
    EXPECT_TRUE(sameKind(Cell::FinderDark, Cell::FinderLight));
    EXPECT_FALSE(sameKind(Cell::FinderDark, Cell::DataDark));
}

TEST(FunctionMatrix, SquaresAreClippedAndTheResultHoldsTheDarkModules)
{
    // The matrix is 5 columns by 4 rows, and set and get take the column first, as the two set
    // calls placed in row 0 and row 3 show.
    FunctionMatrix m(5, 4);
    // The square from (-1,-1) of side 3 is clipped to columns and rows 0 to 1. It is light, so it
    // adds no dark module.
    m.fillSquare(-1, -1, 3, Cell::Separator);
    // The square from (3,2) of side 9 is clipped to columns 3 to 4 and rows 2 to 3, which gives
    // the two "11" pairs at the bottom right.
    m.fillSquare(3, 2, 9, Cell::TimingDark);
    m.set(2, 0, Cell::DataDark);
    m.set(0, 3, Cell::FormatDark);
    EXPECT_EQ(m.get(1, 1), Cell::Separator);
    // (2,2) lies outside both squares, so it stays Unset.
    EXPECT_EQ(m.get(2, 2), Cell::Unset);
    EXPECT_EQ(m.modules().toString(), "00100\n"
                                      "00000\n"
                                      "00011\n"
                                      "10011\n");
}

} // namespace
} // namespace quenzo
