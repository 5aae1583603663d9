// PDF417 codeword sequences, row sizing, row indicators and the failures of
// the encoder.
#include "CodewordDecoder.h"
#include "pdf417/PatternTable.h"
#include "pdf417/Pdf417Encoder.h"
#include "pdf417/Pdf417Matrix.h"
#include "quenzo/frame/Exception.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace quenzo::pdf417 {
namespace {

using testing::errorOf;

using testing::decodeCodewords;
using testing::syndromesAreZero;

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Encodes from data offset 0; block is an optional Macro PDF417 control block.
Pdf417Codewords encode(std::string_view data, Pdf417Options o = {}, std::span<const int> block = {})
{
    return encodePdf417(bytes(data), 0, block, o);
}

// The data codewords between the length descriptor and the check codewords.
std::span<const int> dataOf(const Pdf417Codewords& s) { return std::span(s.codewords).subspan(1, s.codewords[0] - 1); }

TEST(Pdf417Encoder, DefaultTextInByteCompaction)
{
    const Pdf417Codewords s = encode("This is a PDF417 Barcode");
    ASSERT_EQ(s.rows, 3);
    ASSERT_EQ(s.codewords.size(), 30u);
    // 24 bytes are latch 924 plus four groups of five = 21, plus the length descriptor = 22,
    // padded with 900 at positions 22..27; 30 = 3 rows x 10 columns less 2 check codewords gives
    // 28.
    EXPECT_EQ(s.codewords[0], 28);
    EXPECT_EQ(s.codewords[1], 924);
    for (int i = 22; i < 28; ++i)
        EXPECT_EQ(s.codewords[static_cast<std::size_t>(i)], 900) << i;
    EXPECT_TRUE(syndromesAreZero(s.codewords, 2));
    EXPECT_EQ(decodeCodewords(dataOf(s)).data, "This is a PDF417 Barcode");
    // end is the offset just past the last byte encoded: all 24 bytes fit.
    EXPECT_EQ(s.end, 24u);
}

TEST(Pdf417Encoder, RowsFollowTheDataTheLevelAndTheBounds)
{
    struct Case {
        std::string data;
        Pdf417Options options;
        int rows;
    };
    Pdf417Options level8;
    level8.ecLevel = 8;
    Pdf417Options fiveRows;
    fiveRows.rows = 5;
    Pdf417Options textMode;
    textMode.mode = TEncoding::PDF_TEXT;
    Pdf417Options numeric;
    numeric.mode = TEncoding::PDF_NUMERIC;
    numeric.columns = 2;
    const Case cases[] = {
        {"This is a PDF417 Barcode", level8, 54}, // 20 + 2 + 512 codewords
        {"", {}, 3},
        {"ABC", fiveRows, 5},
        {"Hello World", textMode, 3},
        {std::string(200, 'x'), textMode, 11},    // 101 + 1 + 2 = 104 codewords
        {std::string(88, '7'), numeric, 17},      // 2 x 15 + 2 + 2 = 34 codewords
    };
    for (const Case& c : cases) {
        const Pdf417Codewords s = encode(c.data, c.options);
        EXPECT_EQ(s.rows, c.rows) << c.data;
        // Rows times columns is the whole symbol, padding and check codewords included.
        EXPECT_EQ(s.codewords.size(), static_cast<std::size_t>(c.rows * c.options.columns));
        EXPECT_TRUE(syndromesAreZero(s.codewords, checkCodewordCount(c.options.ecLevel)));
        EXPECT_EQ(decodeCodewords(dataOf(s)).data, c.data);
    }
}

TEST(Pdf417Encoder, LatchesOfTheThreeModes)
{
    EXPECT_EQ(encode("1234567").codewords[1], 901); // a group of six and one single byte
    EXPECT_EQ(encode("123456").codewords[1], 924);
    Pdf417Options numeric;
    numeric.mode = TEncoding::PDF_NUMERIC;
    EXPECT_EQ(encode("000213298174000", numeric).codewords[1], 902);
    Pdf417Options text;
    text.mode = TEncoding::PDF_TEXT;
    const Pdf417Codewords hello = encode("Hello World", text);
    // Text compaction is in force at the start of the data, so no latch precedes it: H (7) with
    // the lower latch (27) gives 7 * 30 + 27 = 237.
    EXPECT_EQ(TVector(hello.codewords.begin() + 1, hello.codewords.begin() + 9),
              (TVector{237, 131, 344, 866, 862, 824, 521, 119}));
}

TEST(Pdf417Encoder, ConfigurationMessages)
{
    Pdf417Options oneColumn;
    oneColumn.columns = 1;
    oneColumn.ecLevel = 8;
    EXPECT_EQ(errorOf([&] { encode("This is a PDF417 Barcode", oneColumn); }), "Configuration not posible, rows= 534");

    Pdf417Options tooMany;
    tooMany.columns = 30;
    tooMany.rows = 40;
    // 30 columns x 40 rows = 1200 codewords, above the 928 a symbol can hold.
    EXPECT_EQ(errorOf([&] { encode("This is a PDF417 Barcode", tooMany); }), "Configuration not posible, length=1200");

    Pdf417Options macro;
    macro.columns = 1;
    macro.macro = true;
    macro.reserved = 1;
    const TVector block{928, 111, 100, 923, 1, 111, 100};
    // One column with a 7-codeword control block and one reserved codeword leaves nothing for the
    // data.
    EXPECT_EQ(errorOf([&] { encode("This is a PDF417 Barcode", macro, block); }),
              "Configuration not posible, no place for data, increase number of rows or columns");

    // text and numeric compaction raise the same messages
    Pdf417Options text;
    text.mode = TEncoding::PDF_TEXT;
    text.columns = 1;
    // 200 lower-case letters plus the lower latch are 201 values, 101 codewords; with the length
    // descriptor and 2 check codewords that is 104, one row each.
    EXPECT_EQ(errorOf([&] { encode(std::string(200, 'a'), text); }), "Configuration not posible, rows= 104");
    Pdf417Options numeric;
    numeric.mode = TEncoding::PDF_NUMERIC;
    numeric.columns = 30;
    // 2700 digits are 61 groups of 44 (915 codewords) and 16 digits (6), plus latch, length
    // descriptor and 2 check codewords = 925, rounded up to 31 rows of 30 = 930.
    EXPECT_EQ(errorOf([&] { encode(std::string(2700, '1'), numeric); }), "Configuration not posible, length=930");
}

// Symbols whose rows x columns leave one codeword before the check codewords:
// room for the length descriptor but not for the byte latch.
TEST(Pdf417Encoder, NoRoomForTheByteLatchRaisesInsteadOfWritingPastTheSymbol)
{
    struct Case {
        int columns, maxRows, ecLevel;
    };
    for (const Case k : {Case{1, 3, 0}, Case{1, 5, 1}, Case{3, 2, 2}}) {
        // The empty string raises too: the byte latch is needed even without data.
        for (const std::string data : {"", "x", "This is a PDF417 Barcode"}) {
            Pdf417Options o;
            o.columns = k.columns;
            o.ecLevel = k.ecLevel;
            // 1 x 3 at level 0 leaves 3 - 2 = 1 codeword and 1 x 5 at level 1 leaves 5 - 4 = 1:
            // only the length descriptor fits.
            o.capacityLimit = k.columns * k.maxRows;
            EXPECT_EQ(errorOf([&] { encode(data, o); }),
                      "Configuration not posible, no place for data, increase number of rows or columns")
                << k.columns << " x " << k.maxRows << " at level " << k.ecLevel << ", data '" << data << "'";
        }
    }
}

// Six upper-case letters are three text codewords: with the length
// descriptor and two check codewords they fill a 2 x 3 symbol exactly.
TEST(Pdf417Encoder, TextThatExactlyFillsTheSymbolFits)
{
    Pdf417Options o;
    o.mode = TEncoding::PDF_TEXT;
    o.columns = 2;
    // 6 = 2 columns x 3 rows.
    o.capacityLimit = 6;
    const Pdf417Codewords s = encode("ABCDEF", o);
    EXPECT_EQ(s.rows, 3);
    EXPECT_EQ(s.end, 6u);
    // 4 = 6 codewords less the 2 check codewords.
    EXPECT_EQ(s.codewords[0], 4);
    // A seventh letter needs a fourth text codeword, one more than the 6 allow.
    EXPECT_NE(errorOf([&] { encode("ABCDEFG", o); }).find("6 of 7 input characters fit"), std::string::npos);
}

TEST(Pdf417Encoder, APlainSymbolNeverDropsData)
{
    Pdf417Options limited;
    limited.capacityLimit = 50;
    // 50 codewords less 2 check, the length descriptor and the latch leave 46: nine groups of five
    // (54 bytes) and one single byte, hence 55.
    EXPECT_EQ(errorOf([&] { encode(std::string(100, 'x'), limited); }),
              "PDF417: the data does not fit in the symbol: 55 of 100 input characters fit in at most 50 codewords "
              "with 10 columns (raise PDFMaxRows or PDFColumns, lower PDFECLevel, or use Macro PDF417)");
    Pdf417Options text = limited;
    text.mode = TEncoding::PDF_TEXT;
    // Text compaction likewise raises instead of cutting the data short.
    EXPECT_NE(errorOf([&] { encode(std::string(200, 'x'), text); }).find("does not fit"), std::string::npos);
}

TEST(Pdf417Encoder, CharactersAModeCannotCarryRaise)
{
    Pdf417Options text;
    text.mode = TEncoding::PDF_TEXT;
    // Positions in the messages count from 1: the line feed is the fifth character.
    EXPECT_EQ(errorOf([&] { encode("line\nbreak", text); }),
              "PDF417: character U+000A at position 5 is not in the text compaction set (printable ASCII 32 to 126)");
    EXPECT_EQ(errorOf([&] { encode("caf\xe9", text); }),
              "PDF417: character '\xc3\xa9' (U+00E9) at position 4 is not in the text compaction set (printable ASCII 32 "
              "to 126)");
    Pdf417Options numeric;
    numeric.mode = TEncoding::PDF_NUMERIC;
    EXPECT_EQ(errorOf([&] { encode("12a4", numeric); }),
              "PDF417: numeric compaction takes only the digits 0 to 9, not 'a' (U+0061) at position 3");
}

TEST(Pdf417Encoder, MacroSegmentsSplitTheDataAndCarryTheControlBlock)
{
    Pdf417Options o;
    o.columns = 5;
    o.rows = 6;
    o.macro = true;
    o.reserved = 1;
    const TVector block{928, 111, 100, 65, 66, 923, 1, 111, 100};
    const std::string data(100, 'q');
    const Pdf417Codewords s = encodePdf417(bytes(data), 0, block, o);
    EXPECT_EQ(s.rows, 6);
    // 30 - 2 check - 9 block - 1 reserved = 18 positions: latch, 3 groups, 1 single byte
    EXPECT_EQ(s.end, 19u);
    // The control block follows 1 length descriptor and 18 data positions (19..27), just before
    // the 2 check codewords.
    EXPECT_EQ(TVector(s.codewords.begin() + 19, s.codewords.begin() + 28), block);
    const auto decoded = decodeCodewords(dataOf(s));
    EXPECT_EQ(decoded.data, data.substr(0, 19));
    EXPECT_EQ(decoded.segmentIndex, 0);

    // The second segment starts where the first stopped and takes the next 19 bytes.
    const Pdf417Codewords second = encodePdf417(bytes(data), s.end, block, o);
    EXPECT_EQ(decodeCodewords(dataOf(second)).data, data.substr(19, 19));
}

TEST(Pdf417Layout, RowIndicatorsOfThreeRowsTenColumnsLevelZero)
{
    // Row r uses cluster r mod 3: cluster 0 holds (rows-1)/3 and columns-1, cluster 1 holds 3 x
    // level + (rows-1)%3 and (rows-1)/3, cluster 2 holds columns-1 and 3 x level + (rows-1)%3; for
    // 3 rows and 10 columns that gives 0/9, 2/0, 9/2.
    const RowIndicators expected[] = {{0, 9}, {2, 0}, {9, 2}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rowIndicators(r, 3, 10, 0).left, expected[r].left) << r;
        EXPECT_EQ(rowIndicators(r, 3, 10, 0).right, expected[r].right) << r;
    }
    // row 4 of 10 rows, 5 columns, level 2: cluster 1, group 1
    EXPECT_EQ(rowIndicators(4, 10, 5, 2).left, 30 + 3 * 2 + 9 % 3);
    // Group 1 adds 30 to every indicator.
    EXPECT_EQ(rowIndicators(4, 10, 5, 2).right, 30 + 9 / 3);
}

TEST(Pdf417Layout, RowsAreStartIndicatorsDataIndicatorStop)
{
    TVector codewords(30, 900);
    codewords[0] = 0;
    // Everything is padding 900 except codeword 0, which is 0.
    const ModuleMatrix m = pdf417Matrix(codewords, 3, 10, 0, false);
    ASSERT_EQ(m.width(), 69 + 170);
    const std::string rows = m.toString();
    const std::string row0 = rows.substr(0, static_cast<std::size_t>(m.width()));
    EXPECT_EQ(row0.substr(0, 17), "11111111010101000");            // start
    // The left indicator here is codeword 0 in cluster 0, so it has the same pattern as data
    // codeword 0.
    EXPECT_EQ(row0.substr(17, 17), "11101010111000000");           // left indicator 0, cluster 0
    EXPECT_EQ(row0.substr(34, 17), "11101010111000000");           // data codeword 0
    EXPECT_EQ(row0.substr(row0.size() - 18), "111111101000101001"); // stop

    const ModuleMatrix truncated = pdf417Matrix(codewords, 3, 10, 0, true);
    ASSERT_EQ(truncated.width(), 35 + 170);
    // The truncated stop is a single bar module: black last, white before it.
    EXPECT_TRUE(truncated.get(truncated.width() - 1, 1));
    EXPECT_FALSE(truncated.get(truncated.width() - 2, 1));
}

} // namespace
} // namespace quenzo::pdf417

namespace quenzo::pdf417 {
namespace {

// An ECI designator goes right after the length descriptor, before the data,
// in every compaction; the data codewords after it are those without it.
TEST(Pdf417Encoder, EciDesignatorPrecedesTheData)
{
    EXPECT_EQ(eciCodewords(26), (TVector{927, 26}));
    EXPECT_EQ(eciCodewords(899), (TVector{927, 899}));
    // From 900 on the designator is 926 with n / 900 - 1 and n % 900: 810899 gives 899, 899.
    EXPECT_EQ(eciCodewords(900), (TVector{926, 0, 0}));
    EXPECT_EQ(eciCodewords(810899), (TVector{926, 899, 899}));
    // From 810900 on it is 925 with n - 810900, so 811799 gives 899.
    EXPECT_EQ(eciCodewords(810900), (TVector{925, 0}));
    EXPECT_EQ(eciCodewords(811799), (TVector{925, 899}));
    for (const TEncoding mode : {TEncoding::PDF_BINARY, TEncoding::PDF_TEXT, TEncoding::PDF_NUMERIC, TEncoding::PDF_AUTO}) {
        Pdf417Options plain;
        plain.mode = mode;
        Pdf417Options withEci = plain;
        withEci.prefix = eciCodewords(26);
        const std::string data = "12345678901234567890";
        const Pdf417Codewords a = encode(data, plain);
        const Pdf417Codewords b = encode(data, withEci);
        ASSERT_EQ(b.dataCodewords, a.dataCodewords + 2) << static_cast<int>(mode);
        EXPECT_EQ(b.codewords[1], 927);
        EXPECT_EQ(b.codewords[2], 26);
        // Apart from the two ECI codewords the data codewords are unchanged, only shifted by two
        // places.
        EXPECT_TRUE(std::equal(a.codewords.begin() + 1, a.codewords.begin() + a.dataCodewords, b.codewords.begin() + 3))
            << static_cast<int>(mode);
        EXPECT_TRUE(syndromesAreZero(b.codewords, checkCodewordCount(withEci.ecLevel)));
    }
}

} // namespace
} // namespace quenzo::pdf417
