// MSI with its modulo-10 check digit.
#include "linear/Encoders.h"

#include <string>

namespace quenzo::linear {

namespace {

// Each digit is its four bits, most significant first: 0 = narrow bar and
// wide space, 1 = wide bar and narrow space.
std::string patternOf(char16_t d)
{
    std::string p;
    const int v = d - u'0';
    for (int bit = 3; bit >= 0; --bit)
        p += (v >> bit) & 1 ? "wn" : "nw";
    return p;
}

} // namespace

// The digits in odd positions from the right form a number, which is doubled;
// the check sum adds the decimal digits of the product to the other digits.
// Done digit by digit, so any length gives the exact result.
int msiCheckDigit(std::u16string_view digits)
{
    std::u16string odd;
    int sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t k = 0; k < n; ++k) {
        const bool oddFromRight = (n - k) % 2 == 1;
        if (oddFromRight)
            odd.push_back(digits[k]);
        else
            sum += digits[k] - u'0';
    }
    int carry = 0;
    for (auto it = odd.rbegin(); it != odd.rend(); ++it) {
        const int d = 2 * (*it - u'0') + carry;
        sum += d % 10;
        carry = d / 10;
    }
    sum += carry;
    return (10 - sum % 10) % 10;
}

LinearSymbol encodeMsi(std::u16string_view code, const LinearOptions& o)
{
    requireDigits("MSI", code);
    BarBuilder b(o.wide);
    b.pattern("bw", "wn");
    for (char16_t d : code)
        b.pattern("bwbwbwbw", patternOf(d));
    if (o.checkCharacter) {
        const char16_t check = static_cast<char16_t>(u'0' + msiCheckDigit(code));
        b.pattern("bwbwbwbw", patternOf(check));
        b.symbol().codeText = std::u16string(code) + check;
    }
    b.pattern("bwb", "nwn");
    return b.take();
}

} // namespace quenzo::linear
