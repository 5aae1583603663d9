// The code-set encoder of the secondary message: it walks the text once,
// keeping the current code set, and writes each character from the current
// set where it can, otherwise with the cheapest shift, latch or lock that the
// next few characters justify. Nine digits in a row take the numeric shift.
#include "maxicode/CodeSets.h"
#include "maxicode/Encoder.h"

#include <algorithm>

namespace quenzo::maxicode {

namespace {

constexpr int numericRun = 9;

class SecondaryEncoder {
public:
    explicit SecondaryEncoder(std::u16string_view text) : FText(text) { FOut.reserve(text.size() + 8); }

    std::vector<std::uint8_t> run()
    {
        while (FPos < FText.size()) {
            if (numericRunAhead())
                writeNumericRun();
            else if (FSet == setB)
                fromSetB();
            else if (FSet == setA)
                fromSetA();
            else
                fromSetCDE();
        }
        return std::move(FOut);
    }

private:
    int at(std::size_t k) const { return FText[FPos + k]; }
    std::size_t remaining() const { return FText.size() - FPos; }

    // The next n characters are all in `set` (false when fewer remain).
    bool nextIn(int set, std::size_t n) const
    {
        if (remaining() < n)
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (!inSet(set, at(k)))
                return false;
        return true;
    }

    bool numericRunAhead() const
    {
        if (remaining() < numericRun)
            return false;
        for (std::size_t k = 0; k < numericRun; ++k)
            if (at(k) < '0' || at(k) > '9')
                return false;
        return true;
    }

    void write(int codeword) { FOut.push_back(static_cast<std::uint8_t>(codeword)); }
    // Writes the next character's value in `set` and moves past it.
    void take(int set) { write(codeValue(set, FText[FPos++])); }

    void writeNumericRun()
    {
        std::uint32_t value = 0;
        for (int k = 0; k < numericRun; ++k)
            value = value * 10 + static_cast<std::uint32_t>(at(static_cast<std::size_t>(k)) - '0');
        write(cwNumericShift);
        for (int shift = 24; shift >= 0; shift -= 6)
            write(static_cast<int>(value >> shift & 63));
        FPos += numericRun;
    }

    void fromSetB()
    {
        if (nextIn(setB, 1)) {
            take(setB);
        } else if (nextIn(setA, 4)) {
            write(cwLatchB); // from set B it latches to A
            take(setA);
            FSet = setA;
        } else if (nextIn(setA, 3)) {
            write(cwThreeShiftA);
            take(setA), take(setA), take(setA);
        } else if (nextIn(setA, 2)) {
            write(cwTwoShiftA);
            take(setA), take(setA);
        } else if (nextIn(setA, 1)) {
            write(cwShiftAB);
            take(setA);
        } else {
            toSetCDE();
        }
    }

    void fromSetA()
    {
        if (nextIn(setA, 1)) {
            take(setA);
        } else if (nextIn(setB, 2) && !inSet(setA, at(1))) {
            write(cwLatchB);
            take(setB);
            FSet = setB;
        } else if (nextIn(setB, 1)) {
            write(cwShiftAB);
            take(setB);
        } else {
            toSetCDE();
        }
    }

    // From set A or B to a character that neither holds: lock into C, D or E
    // for four characters of that set, else shift for one.
    void toSetCDE()
    {
        for (int set : {setC, setD, setE}) {
            if (nextIn(set, 4)) {
                lock(set);
                return;
            }
        }
        for (int set : {setC, setD, setE}) {
            if (nextIn(set, 1)) {
                write(shiftTo(set));
                take(set);
                return;
            }
        }
    }

    void fromSetCDE()
    {
        if (nextIn(setA, 1)) {
            write(cwLatchA);
            take(setA);
            FSet = setA;
            return;
        }
        if (nextIn(setB, 1)) {
            write(cwLatchB);
            take(setB);
            FSet = setB;
            return;
        }
        for (int set : {setC, setD, setE}) {
            if (set != FSet && nextIn(set, 2)) {
                lock(set);
                return;
            }
        }
        for (int set : {setC, setD, setE}) {
            if (nextIn(set, 1)) {
                if (set != FSet)
                    write(shiftTo(set));
                take(set);
                return;
            }
        }
    }

    static int shiftTo(int set) { return cwShiftC + (set - setC); }

    void lock(int set)
    {
        write(shiftTo(set));
        write(shiftTo(set));
        take(set);
        FSet = set;
    }

    std::u16string_view FText;
    std::size_t FPos = 0;
    int FSet = setA;
    std::vector<std::uint8_t> FOut;
};

} // namespace

std::vector<std::uint8_t> encodeSecondary(std::u16string_view text)
{
    requireBytes(text);
    return SecondaryEncoder(text).run();
}

} // namespace quenzo::maxicode
