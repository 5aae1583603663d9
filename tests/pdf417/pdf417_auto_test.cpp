// Automatic compaction (PDF_AUTO) and the recommended error-correction level:
// symbols at most as large as zint makes them for the same realistic data,
// read back exactly by zxing-cpp (PDF417) and the test reader (MicroPDF417),
// never longer than any single compaction mode, and Macro PDF417 segments
// that join to the data.
#include "CodewordDecoder.h"
#include "MicroReader.h"
#include "RealisticMessages.h"
#include "ZXingRead.h"
#include "pdf417/MicroPdf417Encoder.h"
#include "pdf417/Pdf417Encoder.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "support/Render.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>

namespace quenzo {
namespace {

using Mode = pdf417::TEncoding;
using testing::Message;

std::u16string toCode(const std::string& bytes)
{
    std::u16string s;
    for (char c : bytes)
        s.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return s;
}

std::span<const std::uint8_t> span(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

struct ZintSize {
    int rows = 0;
    int columns = 0;
};

// zint's symbol for the bytes as they are (no ECI), or nothing when zint refuses.
std::optional<ZintSize> zintSymbol(int symbology, const std::string& bytes, int columns, int level)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = symbology;
    s->input_mode = DATA_MODE;
    s->option_1 = level;
    s->option_2 = columns;
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) >=
        ZINT_ERROR)
        return std::nullopt;
    const int width = s->width;
    const int dataColumns = symbology == BARCODE_PDF417 ? (width - 69) / 17
                            : width == 38                 ? 1
                            : width == 55                 ? 2
                            : width == 82                 ? 3
                                                          : 4;
    return ZintSize{s->rows, dataColumns};
}

struct Layout {
    int columns;
    int level;
};

TEST(Pdf417Auto, NoMoreRowsThanZintAndZxingReadsEveryMessageBack)
{
    const Layout layouts[] = {{12, 4}, {5, 2}, {20, 5}, {3, 1}, {8, 3}};
    for (const Message& m : testing::realisticMessages()) {
        for (const Layout& l : layouts) {
            const std::string where = m.name + ", " + std::to_string(l.columns) + " columns, level " +
                                      std::to_string(l.level);
            const std::optional<ZintSize> zint = zintSymbol(BARCODE_PDF417, m.bytes, l.columns, l.level);
            if (!zint || zint->columns != l.columns)
                continue; // zint has no symbol of these columns for the data
            TPDF417 c;
            c.Code = toCode(m.bytes);
            c.PDFMode = Mode::PDF_AUTO;
            c.PDFColumns = l.columns;
            c.PDFECLevel = l.level;
            c.BarWidthPixels = 2;
            c.BarHeightPixels = 4;
            std::unique_ptr<TBitmap> image;
            try {
                image = testing::render(c);
            } catch (const Exception& e) {
                ADD_FAILURE() << where << ": " << e.what() << " (zint: " << zint->rows << " rows)";
                continue;
            }
            EXPECT_LE(c.runtimeRows(), std::max(zint->rows, pdf417::MinRows)) << where;
            const auto read = testing::readPdf417(*image);
            ASSERT_TRUE(read.has_value()) << where;
            EXPECT_EQ(read->bytes, m.bytes) << where;
        }
    }
}

// The acceptance case of the command line, here through the control: 1,500
// characters of English with line breaks, 12 columns, level 4.
TEST(Pdf417Auto, FifteenHundredCharactersOfProseTakeNoMoreRowsThanZint)
{
    const std::string text = testing::prose(1500);
    const std::optional<ZintSize> zint = zintSymbol(BARCODE_PDF417, text, 12, 4);
    ASSERT_TRUE(zint.has_value());
    TPDF417 c;
    c.Code = toCode(text);
    c.PDFMode = Mode::PDF_AUTO;
    c.PDFColumns = 12;
    c.PDFECLevel = 4;
    const auto read = testing::readPdf417(*testing::render(c));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->bytes, text);
    EXPECT_LE(c.runtimeRows(), zint->rows);
}

TEST(MicroPdf417Auto, NoLargerFormatThanZintAndTheReaderReadsEveryMessageBack)
{
    for (const Message& m : testing::shortMessages()) {
        for (int columns = 1; columns <= 4; ++columns) {
            const std::string where = m.name + ", " + std::to_string(columns) + " columns";
            const std::optional<ZintSize> zint = zintSymbol(BARCODE_MICROPDF417, m.bytes, columns, 0);
            if (!zint || zint->columns != columns)
                continue;
            int first = 0;
            while (pdf417::microFormats[static_cast<std::size_t>(first)].columns != columns)
                ++first;
            TMicroPDF417 c;
            c.Code = toCode(m.bytes);
            c.ProcessTilde = false;
            c.PDFMode = Mode::PDF_AUTO;
            c.preferredFormat = static_cast<TMicroPDF417Formats>(first);
            c.BarHeightPixels = 2;
            const auto image = testing::render(c);
            EXPECT_EQ(c.PDFColumns(), columns) << where;
            EXPECT_LE(c.PDFRows(), zint->rows) << where;
            try {
                const auto reading = testing::readMicroPdf417(*image, 10, 10, 1, 2);
                EXPECT_EQ(testing::decodeMicroReading(reading).data, m.bytes) << where;
            } catch (const std::runtime_error& e) {
                ADD_FAILURE() << where << ": " << e.what();
            }
        }
    }
}

// Any data a single mode takes, automatic compaction takes in as few
// codewords or fewer, and the test decoder reads its codewords back.
TEST(Pdf417Auto, NeverLongerThanAnySingleModeAndDecodesToTheData)
{
    std::mt19937 random(15438);
    const std::string alphabets[] = {
        "abcdefghij ABCDE 0123456789 .,;:!?-/\r\n\t",
        "0123456789",
        "0123456789 x",
        "HELLO world 42 ~{}|\"'@",
        std::string("\x00\x7f\x80\xe9\xff" "abc 1234567", 16),
    };
    for (const std::string& alphabet : alphabets) {
        for (int n = 0; n < 60; ++n) {
            std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
            std::uniform_int_distribution<std::size_t> length(0, 120);
            std::string data;
            for (std::size_t i = length(random); i > 0; --i)
                data.push_back(alphabet[pick(random)]);
            pdf417::Pdf417Options o;
            o.columns = 30;
            o.mode = Mode::PDF_AUTO;
            const pdf417::Pdf417Codewords automatic = pdf417::encodePdf417(span(data), 0, {}, o);
            const auto decoded = testing::decodeCodewords(
                std::span<const int>(automatic.codewords).subspan(1, static_cast<std::size_t>(automatic.codewords[0] - 1)));
            EXPECT_EQ(decoded.data, data);
            for (Mode single : {Mode::PDF_BINARY, Mode::PDF_TEXT, Mode::PDF_NUMERIC}) {
                o.mode = single;
                try {
                    const pdf417::Pdf417Codewords other = pdf417::encodePdf417(span(data), 0, {}, o);
                    EXPECT_LE(automatic.dataCodewords, other.dataCodewords) << data;
                } catch (const Exception&) {
                    // the mode cannot take this data
                }
            }
        }
    }
}

struct Shortest {
    std::string data;
    std::size_t codewords; // the fewest data codewords after the length descriptor
    int mark;              // a codeword the sequence must hold, 0 for none
};

TEST(Pdf417Auto, ChoosesTheShortSequencesOfTheStandardsTable)
{
    const Shortest cases[] = {
        {"ab cd", 3, 0},          // the space in Lower: LL a b sp c d
        {"A\r\nB", 3, 0},        // CR and LF by punctuation shifts, staying in Alpha
        {"aBc", 3, 0},            // an alpha shift in Lower: LL a AS B c
        {"AB\xe9" "CD", 4, 913},  // one byte inside text: byte shift, Alpha kept
        {"1234567890123", 6, 902}, // 13 digits: numeric compaction (latch and five codewords)
        // six bytes: one group of five codewords (or all twelve bytes in two groups)
        {"abc\x80\x81\x82\x83\x84\x85" "def", 11, 924},
        // numeric from the middle of text, then back to text for the line
        {"Tel. 0123456789012345678\nFax", 16, 902},
    };
    for (const Shortest& k : cases) {
        pdf417::Pdf417Options o;
        o.mode = Mode::PDF_AUTO;
        const pdf417::Pdf417Codewords s = pdf417::encodePdf417(span(k.data), 0, {}, o);
        const std::vector<int> data(s.codewords.begin() + 1, s.codewords.begin() + s.dataCodewords);
        EXPECT_EQ(data.size(), k.codewords) << k.data;
        if (k.mark != 0) {
            EXPECT_NE(std::find(data.begin(), data.end(), k.mark), data.end()) << k.data;
        }
        EXPECT_EQ(testing::decodeCodewords(data).data, k.data);
    }
}

TEST(Pdf417Auto, RecommendedLevelFollowsTheDataAndReadsBack)
{
    struct Case {
        int dataCodewords;
        int level;
    };
    for (const Case k : {Case{1, 2}, {40, 2}, {41, 3}, {160, 3}, {161, 4}, {320, 4}, {321, 5}, {863, 5}, {864, 6}})
        EXPECT_EQ(pdf417::recommendedEcLevel(k.dataCodewords), k.level) << k.dataCodewords;

    struct Symbol {
        std::size_t length;
        int level;
    };
    for (const Symbol k : {Symbol{10, 2}, {300, 3}, {500, 4}, {1500, 5}}) {
        TPDF417 c;
        c.Code = toCode(testing::prose(k.length));
        c.PDFMode = Mode::PDF_AUTO;
        c.PDFColumns = 16;
        c.PDFECLevel = pdf417::RecommendedEcLevel;
        EXPECT_EQ(c.PDFSelectedECLevel(), -1);
        const auto read = testing::readPdf417(*testing::render(c));
        ASSERT_TRUE(read.has_value()) << k.length;
        EXPECT_EQ(read->bytes, testing::prose(k.length));
        EXPECT_EQ(c.PDFSelectedECLevel(), k.level) << k.length;
        EXPECT_EQ(c.PDFECLevel, -1); // the property keeps asking for the recommendation
    }
    // When the recommended level leaves no room, the highest level that does.
    TPDF417 c;
    // 877 data codewords: 6 recommended; with 30 columns 3 is the highest
    // level whose symbol stays within 928 codewords
    c.Code = toCode(testing::binary(1050, 3));
    c.PDFColumns = 30;
    c.PDFECLevel = pdf417::RecommendedEcLevel;
    const auto read = testing::readPdf417(*testing::render(c));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->bytes, testing::binary(1050, 3));
    EXPECT_EQ(c.PDFSelectedECLevel(), 3);
}

} // namespace
} // namespace quenzo
