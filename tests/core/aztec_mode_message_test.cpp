// The GF(16) code of the Aztec mode message, checked against compact Aztec
// symbols that zint paints: the 28 bits around the bull's-eye are two data
// words (layers and data codewords) and five check words with roots a^1 to a^5.
#include "quenzo/core/ReedSolomon.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

namespace quenzo::core {
namespace {

// The seven 4-bit words of the mode message of a compact symbol, read
// clockwise from the top left: on each side of the ring five modules out from
// the centre, the seven modules between the orientation marks.
std::vector<int> modeMessage(const zint_symbol& s)
{
    const auto dark = [&](int row, int col) { return (s.encoded_data[row][col >> 3] >> (col & 7)) & 1; };
    const int c = (s.width - 1) / 2;
    std::vector<int> bits;
    for (int i = -3; i <= 3; ++i)
        bits.push_back(dark(c - 5, c + i));
    for (int i = -3; i <= 3; ++i)
        bits.push_back(dark(c + i, c + 5));
    for (int i = 3; i >= -3; --i)
        bits.push_back(dark(c + 5, c + i));
    for (int i = 3; i >= -3; --i)
        bits.push_back(dark(c + i, c - 5));
    std::vector<int> words;
    for (std::size_t w = 0; w < 7; ++w)
        words.push_back(bits[4 * w] << 3 | bits[4 * w + 1] << 2 | bits[4 * w + 2] << 1 | bits[4 * w + 3]);
    return words;
}

TEST(AztecModeMessage, CheckWordsMatchTheSymbolsOfZint)
{
    const struct {
        const char* data;
        int layers; // compact, 1 to 4
    } cases[] = {
        {"Code 2D!", 1}, {"12345", 1}, {"Quenzo", 2}, {"0123456789012345678901234567890123456789", 3},
        {"Mixed case text with punctuation, digits 0123 and more to fill four layers.", 4},
    };
    const ReedSolomonEncoder encoder(fields::gf16(), 5, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
        s->symbology = BARCODE_AZTEC;
        s->option_2 = c.layers; // compact symbol of this many layers
        const std::string data = c.data;
        ASSERT_EQ(ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size())),
                  0)
            << s->errtxt;
        ASSERT_EQ(s->width, 11 + 4 * c.layers);
        const std::vector<int> words = modeMessage(*s);
        EXPECT_EQ(words[0] >> 2, c.layers - 1); // the first two bits hold the layers
        std::vector<int> check(5);
        encoder.encode(std::vector<int>(words.begin(), words.begin() + 2), check);
        EXPECT_EQ(check, std::vector<int>(words.begin() + 2, words.end()));
    }
}

} // namespace
} // namespace quenzo::core
