#pragma once
// A growable string of bits in which data bit streams are assembled field by
// field and cut again into codewords. Numbers are read most significant bit
// first; the bits are held packed, with a read cursor at the front.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

class TBitString {
public:
    // Appends the `bits` lowest bits of `value`, most significant first.
    // Nothing is appended for bits <= 0; higher bits of `value` are ignored.
    void addBits(int value, int bits);
    // Appends all bits of `bs`.
    void concatenate(const TBitString& bs);
    int getLength() const { return static_cast<int>(FEnd - FBegin); }

    // Removes the `bits` oldest bits and returns their value. An empty string
    // gives 1. A read of `bits` or more when fewer remain empties the string and
    // fills the missing low-order bits with ones. bits <= 0 returns 0.
    int getAndRemoveBits(int bits);
    // Removes the `bits` newest bits and returns their value (the oldest of
    // them is the most significant). An empty string gives 0; a read of all
    // remaining bits or more empties the string without fill. bits <= 0 returns 0.
    int getAndRemoveBitsFILO(int bits);

    // Value of a string of "0"/"1" characters (any other character counts as 0),
    // in 32-bit arithmetic: only the last 32 characters contribute.
    static int convertStringToInt(std::u16string_view s);
    static int convertStringToInt(std::string_view s);

    // The bits held, as "0"/"1" characters, oldest first.
    std::string toString() const;
    bool bit(std::int64_t index) const;

private:
    // Value of the bits [from, from + count), last 32 bits only.
    std::uint32_t valueOf(std::int64_t from, std::int64_t count) const;
    void compact();

    std::vector<std::uint64_t> FWords;
    std::int64_t FBegin = 0; // index of the oldest bit held
    std::int64_t FEnd = 0;   // one past the newest bit
};

} // namespace quenzo
