// Random Data Matrix symbols in every encodation (but E_NONE, which writes
// the character values as codewords unencoded) and preferred size, with and
// without the ~~ and ~dNNN escapes, read back by zxing-cpp and by libdmtx.
//
// libdmtx gives its second opinion except on 144 x 144 symbols, whose
// interleaving it reads the other way (the layout zxing-cpp, zint and BWIPP
// share is drawn), and on data of one or two characters: a C40 or Text latch
// followed at once by the unlatch, valid and read by zxing-cpp, is misread by
// libdmtx (it reads a value pair before it looks for the unlatch). It also
// misses modules of 2 pixels, so the modules have 3 or 4, and its finder
// sometimes misses a symbol at one module size that it reads at the next
// (the 12 x 36 symbol of "-.DPCtN" at 4 pixels, read at 2, 3, 5 and 6): then
// it gets the same modules one pixel larger.
#include "RoundTrip.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Text.h"
#include "support/Decode.h"
#include "support/DmtxDecode.h"
#include "support/Render.h"

namespace quenzo::roundtrip {
namespace {

using TEncoding = TDatamatrix::TEncoding;
using TFormat = TDatamatrix::TFormat;

Case datamatrixCase(Random& random)
{
    static const TEncoding encodings[] = {TEncoding::E_ASCII, TEncoding::E_C40, TEncoding::E_TEXT,
                                          TEncoding::E_BASE256, TEncoding::E_AUTO};
    const TEncoding encoding = pick(random, encodings);
    const auto format = static_cast<TFormat>(chance(random, 0.5) ? 0 : uniform(random, 1, datamatrix::formatCount - 1));
    const bool tilde = chance(random, 0.3);
    const int dot = uniform(random, 3, 4);
    // Mostly the classes C40 and Text favour, sometimes bytes above 127,
    // which cost up to four values each in C40 and Text: the lengths keep
    // the data within the largest size.
    const bool highBytesToo = chance(random, 0.3);
    const std::string data =
        highBytesToo ? mixedText(random, length(random, 400), {upper, lower, digits, punctuation, controls, highBytes()})
                     : mixedText(random, length(random, 1000), {upper, lower, digits, " .-/"});
    const std::string code = tilde ? withTildes(random, data) : data;
    const std::string description = std::string(datamatrixEncodingNames[static_cast<int>(encoding)]) + ", " +
                                    std::string(datamatrixFormatNames[static_cast<int>(format)]) + ", " +
                                    std::to_string(data.size()) + " characters" + (tilde ? ", tilde" : "") + ", dot " +
                                    std::to_string(dot) + ": \"" + printable(code.substr(0, 60)) + "\"";
    return {data, description, [=]() -> Reading {
                TDatamatrix c;
                c.Code = units(code);
                c.ProcessTilde = tilde;
                c.Encoding = encoding;
                c.PreferredFormat = format;
                c.PixelsDot = dot;
                const auto image = testing::render(c);
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
                hints.setCharacterSet("ISO-8859-1");
                const auto z = testing::decode(*image, hints);
                if (!z)
                    return std::nullopt;
                if (z->text != toUtf8(units(data)))
                    return "(zxing-cpp read " + z->text + ")";
                if (c.CalculatedFormat() == TFormat::C144X144 || data.size() < 3)
                    return data;
                auto d = testing::dmtxDecode(*image);
                if (!d) {
                    c.PixelsDot = dot + 1;
                    d = testing::dmtxDecode(*testing::render(c));
                }
                return d ? *d : "(libdmtx read nothing)";
            }};
}

TEST(DatamatrixRoundTrip, EveryEncodationAndSize) { run("Data Matrix", 30'000'000, datamatrixCase); }

} // namespace
} // namespace quenzo::roundtrip
