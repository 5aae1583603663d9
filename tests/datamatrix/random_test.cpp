// Many generated texts: every encodation must carry each one exactly, and no
// input, escapes included, may do more than raise an Exception.
#include "datamatrix/Encoder.h"
#include "datamatrix/Printers.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "support/Decode.h"
#include "support/DmtxDecode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quenzo {
namespace {

using TEncoding = TDatamatrix::TEncoding;

// Runs of one kind of character (digits, capitals, lower case, punctuation,
// Latin-1, control characters), so that the automatic encodation switches.
std::u16string generatedText(std::mt19937& rng, int maxLength)
{
    // Six character classes; the index range 0 to 5 drawn below must match the number of entries
    // here.
    static const std::u16string kinds[] = {
        u"0123456789", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ ", u"abcdefghijklmnopqrstuvwxyz ", u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        u"\u00C0\u00C9\u00D6\u00DC\u00DF\u00E0\u00E9\u00F6\u00FC\u00FF\u0080\u00A0", u"\t\r\n\u0001\u001D\u007F",
    };
    std::u16string s;
    // The target length is at least 1, so the generated text is never empty.
    const int length = std::uniform_int_distribution<int>(1, maxLength)(rng);
    while (static_cast<int>(s.size()) < length) {
        const std::u16string& kind = kinds[std::uniform_int_distribution<int>(0, 5)(rng)];
        const int run = std::uniform_int_distribution<int>(1, 12)(rng);
        // A run is cut short once the target length is reached, so the text ends up exactly
        // `length` characters long.
        for (int i = 0; i < run && static_cast<int>(s.size()) < length; ++i)
            s += kind[std::uniform_int_distribution<std::size_t>(0, kind.size() - 1)(rng)];
    }
    return s;
}

TEST(DatamatrixRandom, EveryEncodationCarriesGeneratedTexts)
{
    // A fixed seed makes every run produce the same texts, so a failure can be repeated.
    std::mt19937 rng(20261213);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setCharacterSet("ISO-8859-1"); // the standard's default; zxing-cpp would guess otherwise
    // The first 40 texts are at most 80 characters long; the last 5 reach up to 600 and push
    // toward the larger sizes.
    for (int n = 0; n < 45; ++n) {
        const std::u16string text = generatedText(rng, n < 40 ? 80 : 600);
        for (TEncoding encoding : {TEncoding::E_ASCII, TEncoding::E_C40, TEncoding::E_TEXT, TEncoding::E_BASE256,
                                   TEncoding::E_AUTO}) {
            // A fresh control for each encodation, so no setting carries over from the previous
            // pass.
            TDatamatrix c;
            c.Code = text;
            c.Encoding = encoding;
            c.PixelsDot = 3;
            const auto image = testing::render(c);
            const auto z = testing::decode(*image, hints);
            ASSERT_TRUE(z.has_value()) << toUtf8(text) << " / " << static_cast<int>(encoding);
            ASSERT_EQ(z->text, toUtf8(text)) << static_cast<int>(encoding);
            if (text.size() > 1) { // see DatamatrixDecode for the lone C40 character
                const auto d = testing::dmtxDecode(*image);
                ASSERT_TRUE(d.has_value()) << toUtf8(text) << " / " << static_cast<int>(encoding);
                // Narrowing each char16_t to a char gives the Latin-1 bytes that libdmtx returns;
                // every generated character is at most 0xFF.
                ASSERT_EQ(*d, std::string(text.begin(), text.end())) << static_cast<int>(encoding);
            }
        }
    }
}

TEST(DatamatrixRandom, EscapesAndSizesNeverDoMoreThanRaise)
{
    std::mt19937 rng(4711);
    // Four tildes among the characters make escapes frequent, and the digits, d, D and letters
    // after them form escape arguments, both valid and malformed.
    const std::u16string alphabet = u"~~~~1234567dD@AZ2abcXYZ\u00E9 0";
    int built = 0;
    for (int n = 0; n < 2000; ++n) {
        std::u16string code;
        // The length may be 0; such inputs are skipped below rather than encoded.
        const int length = std::uniform_int_distribution<int>(0, 40)(rng);
        for (int i = 0; i < length; ++i)
            code += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        // Cycles through the encoding values 0 to 5 in turn.
        const auto encoding = static_cast<TEncoding>(n % 6);
        const auto preferred = static_cast<TDatamatrix::TFormat>(std::uniform_int_distribution<int>(0, 30)(rng));
        try {
            const datamatrix::InputText text = datamatrix::readInput(code, true);
            // Empty input is skipped and counts neither as built nor as refused.
            if (text.empty())
                continue;
            const datamatrix::EncodedSymbol symbol = datamatrix::encodeSymbol(text, encoding, preferred);
            ASSERT_GT(symbol.modules.width(), 0);
            ++built;
        } catch (const Exception&) {
            // refused with a message: fine
        }
    }
    // More than half of the 2000 inputs must yield a symbol, so the test cannot pass merely
    // because everything is refused.
    EXPECT_GT(built, 1000);
}

} // namespace
} // namespace quenzo
