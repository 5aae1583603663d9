#pragma once
// The five MaxiCode code sets (ISO/IEC 16023, table "Default character set
// assignments"): which byte has which 6-bit value in which set. Each set is
// listed as runs of consecutive bytes with consecutive values, in the order
// of the standard's table; the lookup table by byte is built from them at
// compile time.
#include <array>
#include <cstdint>

namespace quenzo::maxicode {

enum CodeSet : int { setA, setB, setC, setD, setE };
inline constexpr int codeSetCount = 5;

// The special codewords of the secondary message.
inline constexpr int cwPad = 33;          // pad; also starts a structured-append pair
inline constexpr int cwNumericShift = 31; // 5 codewords of 9 digits follow
inline constexpr int cwTwoShiftA = 56;    // in set B: the next 2 characters from set A
inline constexpr int cwThreeShiftA = 57;  // in set B: the next 3 characters from set A
inline constexpr int cwLatchA = 58;       // in sets C, D, E: latch to set A
inline constexpr int cwShiftAB = 59;      // in set A: one character of set B; in set B: one of set A
inline constexpr int cwShiftC = 60;       // one character of set C; twice: lock into C
inline constexpr int cwLatchB = 63;       // in sets A, C, D, E: latch to B; in set B: latch to A
inline constexpr int cwEci = 27;          // in every set: an ECI number follows

// Bytes first..last have values value..value + (last - first).
struct CodeRun {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t value;
};

inline constexpr CodeRun setARuns[] = {
    {13, 13, 0}, {'A', 'Z', 1}, {28, 30, 28}, {' ', ' ', 32}, {'"', ':', 34},
};
inline constexpr CodeRun setBRuns[] = {
    {'`', '`', 0},  {'a', 'z', 1},  {28, 30, 28},   {'{', '{', 32}, {'}', '}', 34}, {'~', '~', 35},
    {127, 127, 36}, {';', '?', 37}, {'[', '_', 42}, {' ', ' ', 47}, {',', ',', 48}, {'.', '/', 49},
    {':', ':', 51}, {'@', '@', 52}, {'!', '!', 53}, {'|', '|', 54},
};
inline constexpr CodeRun setCRuns[] = {
    {192, 218, 0},  {28, 30, 28},   {219, 223, 32}, {170, 170, 37}, {172, 172, 38}, {177, 179, 39},
    {181, 181, 42}, {185, 186, 43}, {188, 190, 45}, {128, 137, 48}, {' ', ' ', 59},
};
inline constexpr CodeRun setDRuns[] = {
    {224, 250, 0},  {28, 30, 28},   {251, 255, 32}, {161, 161, 37}, {168, 168, 38}, {171, 171, 39},
    {175, 176, 40}, {180, 180, 42}, {183, 184, 43}, {187, 187, 45}, {191, 191, 46}, {138, 148, 47},
    {' ', ' ', 59},
};
inline constexpr CodeRun setERuns[] = {
    {0, 26, 0},     {27, 27, 30},   {28, 30, 32},   {31, 31, 35},   {159, 160, 36}, {162, 167, 38},
    {169, 169, 44}, {173, 174, 45}, {182, 182, 47}, {149, 158, 48}, {' ', ' ', 59},
};

// codeValues[set][byte]: the byte's value in the set, or -1 when the set
// does not hold it.
using CodeValueTable = std::array<std::array<std::int8_t, 256>, codeSetCount>;

constexpr CodeValueTable makeCodeValues()
{
    CodeValueTable table{};
    for (auto& set : table)
        set.fill(-1);
    const auto fill = [&table](CodeSet set, const auto& runs) {
        for (const CodeRun& run : runs)
            for (int b = run.first; b <= run.last; ++b)
                table[set][static_cast<std::size_t>(b)] = static_cast<std::int8_t>(run.value + (b - run.first));
    };
    fill(setA, setARuns);
    fill(setB, setBRuns);
    fill(setC, setCRuns);
    fill(setD, setDRuns);
    fill(setE, setERuns);
    return table;
}

inline constexpr CodeValueTable codeValues = makeCodeValues();

static_assert(codeValues[setA]['A'] == 1 && codeValues[setA][':'] == 58 && codeValues[setA]['0'] == 48);
static_assert(codeValues[setB]['|'] == 54 && codeValues[setB]['_'] == 46 && codeValues[setB]['?'] == 41);
static_assert(codeValues[setC][190] == 47 && codeValues[setC][137] == 57 && codeValues[setD][148] == 57);
static_assert(codeValues[setE][27] == 30 && codeValues[setE][182] == 47 && codeValues[setE][158] == 57);

// The value of `c` in `set`, -1 when the set does not hold it.
constexpr int codeValue(int set, int c)
{
    return codeValues[static_cast<std::size_t>(set)][static_cast<std::size_t>(c)];
}
constexpr bool inSet(int set, int c) { return codeValue(set, c) >= 0; }

} // namespace quenzo::maxicode
