// MicroPDF417 symbols painted through the real paint path and read back with
// the test-side reader (row address patterns, clusters, Reed-Solomon
// syndromes) and codeword decoder, in every format and compaction.
#include "MicroReader.h"
#include "pdf417/MicroPdf417Encoder.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <random>

namespace quenzo {
namespace {

using Mode = pdf417::TEncoding;

// Makes length characters of one compaction kind: random bytes 0 to 255, text taken in steps of 7
// through a printable string, or random digits. The shared generator advances, so each call gives
// new content.
std::u16string sample(Mode mode, std::size_t length, std::mt19937& random)
{
    static const std::u16string text = u"MicroPDF417 label #17: Lot A-42/b, qty=3 (ok) @ 9:30; \"fragile\"! ";
    std::uniform_int_distribution<int> byte(0, 255);
    std::u16string s;
    for (std::size_t i = 0; i < length; ++i) {
        if (mode == Mode::PDF_BINARY)
            s.push_back(static_cast<char16_t>(byte(random)));
        else if (mode == Mode::PDF_TEXT)
            s.push_back(text[(i * 7) % text.size()]);
        else
            s.push_back(static_cast<char16_t>(u'0' + byte(random) % 10));
    }
    return s;
}

bool fits(const std::u16string& data, Mode mode, int format)
{
    pdf417::MicroOptions o;
    o.mode = mode;
    o.preferredFormat = format;
    o.autoConfigure = false;
    try {
        // Each char16_t is narrowed to one byte; the samples built here all stay within 0 to 255.
        pdf417::encodeMicroPdf417(std::vector<std::uint8_t>(data.begin(), data.end()), 0, {}, o);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Narrows each code unit to a byte. This matches the encoded bytes only for characters 0 to 255,
// which here includes the Latin-1 text in the cases.
std::string bytesOf(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(MicroPdf417Read, EveryFormatAndCompactionFilledToCapacityReadsBack)
{
    std::mt19937 random(24728);
    for (int format = 0; format < pdf417::MicroFormatCount; ++format) {
        for (Mode mode : {Mode::PDF_BINARY, Mode::PDF_TEXT, Mode::PDF_NUMERIC}) {
            // the longest data of this kind that the format holds
            std::u16string data;
            // Grows the length until the first size that does not fit, keeping the last one that
            // did. If even one character does not fit, data stays empty. Each length draws fresh
            // random content, so shorter samples are not prefixes of longer ones.
            for (std::size_t n = 1; n < 400; ++n) {
                std::u16string longer = sample(mode, n, random);
                if (!fits(longer, mode, format))
                    break;
                data = std::move(longer);
            }
            TMicroPDF417 c;
            c.Code = data;
            // Random bytes can include '~', and with escapes on a sequence like "~d065" would
            // change the bytes.
            c.ProcessTilde = false;
            c.PDFMode = mode;
            c.preferredFormat = static_cast<TMicroPDF417Formats>(format);
            c.Autoconfigurate = false;
            c.BarHeightPixels = 2;
            const auto image = testing::render(c);
            const std::string where = "format " + std::to_string(format) + " mode " + std::to_string(int(mode));
            try {
                // The reader is given the 10-pixel margins and module sizes that match the render:
                // bar width 1 by default and bar height 2.
                const auto reading = testing::readMicroPdf417(*image, 10, 10, 1, 2);
                EXPECT_EQ(reading.format, format) << where;
                EXPECT_EQ(testing::decodeMicroReading(reading).data, bytesOf(data)) << where;
            } catch (const std::runtime_error& e) {
                ADD_FAILURE() << where << ": " << e.what();
            }
        }
    }
}

TEST(MicroPdf417Read, AutoConfiguredSymbolsOfRealisticData)
{
    struct Case {
        std::u16string data;
        Mode mode;
        int barWidth;
    };
    // Automatic configuration and tilde processing keep their defaults here, so each case checks
    // the format chosen as well as the escapes.
    const Case cases[] = {
        {u"This is a Micro PDF417 Barcode", Mode::PDF_BINARY, 1},
        {u"Hello World", Mode::PDF_TEXT, 2},
        {u"aBc", Mode::PDF_TEXT, 1},
        {u"0123456789", Mode::PDF_NUMERIC, 3},
        {u"https://quenzo.example/t?k=v&n=1", Mode::PDF_TEXT, 1},
        {u"Grüße aus Köln ~d013~d010 zweite Zeile", Mode::PDF_BINARY, 1},
        {u"99999999999999999999999999999999999999999999999", Mode::PDF_NUMERIC, 1},
        {u"", Mode::PDF_BINARY, 1},
    };
    for (const Case& k : cases) {
        TMicroPDF417 c;
        c.Code = k.data;
        c.PDFMode = k.mode;
        c.BarWidthPixels = k.barWidth;
        c.BarHeightPixels = 3;
        const auto image = testing::render(c);
        const auto reading = testing::readMicroPdf417(*image, 10, 10, k.barWidth, 3);
        std::string expected = bytesOf(k.data);
        // Replaces the 10-character escape text with the CR LF it encodes.
        if (k.data.find(u"~d013") != std::u16string::npos)
            expected.replace(expected.find("~d013~d010"), 10, "\r\n");
        EXPECT_EQ(testing::decodeMicroReading(reading).data, expected);
        // After painting, PDFColumns and PDFRows report the format that automatic configuration
        // chose, which must match what the reader found.
        EXPECT_EQ(pdf417::microFormats[static_cast<std::size_t>(reading.format)].columns, c.PDFColumns());
        EXPECT_EQ(pdf417::microFormats[static_cast<std::size_t>(reading.format)].rows, c.PDFRows());
    }
}

// A 4 x 8 symbol of "Hello World 123 abc" made by another encoder (zint 2.11),
// module rows as text: the reader, and with it the round trips above, agree
// with an independent implementation of the row address patterns, clusters
// and check codewords.
TEST(MicroPdf417Read, TheReaderReadsASymbolFromAnotherEncoder)
{
    const char* rows[] = {
        "110011101010000110001100100111101100100111001000010110110100000100011001001000001101100011001110101",
        "111011101011100000101100010111000010110001001000010010111001101110001001101001111100111011101110101",
        "111001101010111111011100010101001100111110001000011010100111110110100001110101011111100011100110101",
        "111101101011101000110011110100001100011001001000111010100001100011001001000011000110010011110110101",
        "111100101010111111010110000101111110101100001000110010111111000110101101110001000011001011110010101",
        "111000101010011100010011000100111000100110001000100010110110010001111001100111110010010011100010101",
        "110000101011100111001000010100111001111011001001100010110100100011000001010111100111100011000010101",
        "110001101011100001000011010101111100101110001001110010100111110100011101100011011110100011000110101",
    };
    // Adds a 10-pixel white border on every side and paints each module 1 pixel wide and 2 pixels
    // tall.
    TBitmap image(99 + 20, 8 * 2 + 20);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 99; ++x)
            if (rows[y][x] == '1')
                for (int dy = 0; dy < 2; ++dy)
                    image.setPixel(10 + x, 10 + 2 * y + dy, clBlack);
    const auto reading = testing::readMicroPdf417(image, 10, 10, 1, 2);
    EXPECT_EQ(reading.format, static_cast<int>(TMicroPDF417Formats::FORMAT_4X8));
    EXPECT_EQ(testing::decodeMicroReading(reading).data, "Hello World 123 abc");
}

struct AppendCase {
    Mode mode;
    std::u16string data;
    TMicroPDF417Formats format;
};

class MicroPdf417Append : public ::testing::Test {
protected:
    // Sets everything except the segment number, which paintSegment sets, so one configuration
    // serves every segment.
    void configure(const AppendCase& k)
    {
        c.Code = k.data;
        c.PDFMode = k.mode;
        c.preferredFormat = k.format;
        c.Autoconfigurate = false;
        // The file id is given as characters 1, 2 and 3 and reads back as the codeword values 1, 2
        // and 3.
        c.PDFStructuredAppendFileId = u"\x01\x02\x03";
        c.PDFStructuredAppendFileName = u"data.bin";
        c.BarHeightPixels = 2;
    }
    testing::DecodedCodewords paintSegment(int segment)
    {
        c.PDFStructuredAppendSegment = segment;
        return testing::decodeMicroReading(testing::readMicroPdf417(*testing::render(c), 10, 10, 1, 2));
    }
    TMicroPDF417 c;
};

// The cases use each compaction mode, and the automatic one with CR LF, a long digit run and
// Latin-1 characters.
const AppendCase appendCases[] = {
    {Mode::PDF_BINARY, u"Structured append spreads one message over several MicroPDF417 symbols.",
     TMicroPDF417Formats::FORMAT_4X20},
    {Mode::PDF_TEXT, u"STRUCTURED APPEND, text compaction: several symbols, one message.",
     TMicroPDF417Formats::FORMAT_3X20},
    {Mode::PDF_NUMERIC, std::u16string(120, u'7'), TMicroPDF417Formats::FORMAT_4X20},
    {Mode::PDF_AUTO, u"Lot 4711-0815\r\nqty 000000012345678, \u00e9t\u00e9 2024; several symbols, one message.",
     TMicroPDF417Formats::FORMAT_3X20},
};

TEST_F(MicroPdf417Append, SegmentsCarryTheControlBlockAndJoinToTheData)
{
    for (const AppendCase& k : appendCases) {
        configure(k);
        c.resetStructuredAppendPDF();
        // Preparation splits the whole Code into segments; the segment count is read after it.
        // Before any preparation the count is -1.
        c.prepareStructuredAppendPDF();
        const int count = c.PDFStructuredAppendSegmentCount();
        EXPECT_GE(count, 2);
        std::string joined;
        for (int i = 0; i < count; ++i) {
            const auto decoded = paintSegment(i);
            EXPECT_EQ(decoded.segmentIndex, i);
            EXPECT_EQ(decoded.segmentCount, count);
            EXPECT_EQ(decoded.fileId, (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(decoded.fileName, "data.bin");
            // Only the last segment carries the terminator.
            EXPECT_EQ(decoded.terminator, i + 1 == count);
            joined += decoded.data;
        }
        EXPECT_EQ(joined, bytesOf(k.data));
    }
}

TEST_F(MicroPdf417Append, EachSegmentPaintedAfterItsOwnPreparationJoinsExactly)
{
    for (const AppendCase& k : appendCases) {
        configure(k);
        std::string joined;
        // Re-prepares before every segment and stops once i reaches the count, so the count must
        // come out the same after each preparation.
        for (int i = 0;; ++i) {
            c.resetStructuredAppendPDF();
            c.prepareStructuredAppendPDF();
            if (i == c.PDFStructuredAppendSegmentCount())
                break;
            joined += paintSegment(i).data;
        }
        EXPECT_EQ(joined, bytesOf(k.data));
    }
}

// The last segment gains the terminator when painted; whatever the length,
// it must still hold all the data that preparation left for it.
TEST_F(MicroPdf417Append, NoLengthLosesBytesInTheLastSegment)
{
    for (Mode mode : {Mode::PDF_BINARY, Mode::PDF_TEXT, Mode::PDF_AUTO}) {
        for (std::size_t length = 1; length <= 60; ++length) {
            // Uses a small format and lengths 1 to 60 so that the last segment lands at every fill
            // level. The empty file name keeps the control block small.
            configure({mode, std::u16string(length, u'Q'), TMicroPDF417Formats::FORMAT_2X14});
            c.PDFStructuredAppendFileName = u"";
            c.resetStructuredAppendPDF();
            c.prepareStructuredAppendPDF();
            std::string joined;
            for (int i = 0; i < c.PDFStructuredAppendSegmentCount(); ++i)
                joined += paintSegment(i).data;
            EXPECT_EQ(joined, std::string(length, 'Q')) << "mode " << int(mode) << " length " << length;
        }
    }
}

TEST_F(MicroPdf417Append, PreparationSplitsTheEscapedBytes)
{
    configure(appendCases[0]);
    c.ProcessTilde = true;
    // Three escapes decode to "ABC". The joined result shows the escape text was split as bytes,
    // never through an escape.
    c.Code = u"~d065~d066~d067" + std::u16string(60, u'z');
    c.preferredFormat = TMicroPDF417Formats::FORMAT_2X20;
    c.resetStructuredAppendPDF();
    c.prepareStructuredAppendPDF();
    std::string joined;
    for (int i = 0; i < c.PDFStructuredAppendSegmentCount(); ++i)
        joined += paintSegment(i).data;
    EXPECT_EQ(joined, "ABC" + std::string(60, 'z'));
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// Text beyond Latin-1 goes in as its UTF-8 bytes under ECI 26, designator
// first; every length up to 114 bytes, across many formats, checks that the two codewords of the
// designator are counted when the format is chosen.
TEST(MicroPdf417Read, TextBeyondLatin1ReadsBackUnderEci26)
{
    std::string words;
    // Each repetition holds Cyrillic and CJK letters written as UTF-8 in the source, giving
    // multi-byte characters of two and three bytes.
    for (int i = 0; i < 6; ++i)
        words += "Привет, 世界 ";
    for (const Mode mode : {Mode::PDF_BINARY, Mode::PDF_AUTO})
        for (std::size_t length = 1; length <= words.size(); ++length) {
            // UTF-8 continuation bytes have the top bits 10; a cut before one would split a
            // character.
            if (length < words.size() && (words[length] & 0xC0) == 0x80)
                continue; // inside a character
            const std::string text = words.substr(0, length);
            TMicroPDF417 c;
            c.PDFMode = mode;
            c.BarHeightPixels = 2;
            c.setText(text);
            const auto decoded = testing::decodeMicroReading(testing::readMicroPdf417(*testing::render(c), 10, 10, 1, 2));
            // Exactly one designator, ECI 26, at byte offset 0 of the data.
            const std::vector<std::pair<int, std::size_t>> eciFirst{{26, 0}};
            EXPECT_EQ(decoded.ecis, eciFirst) << text;
            EXPECT_EQ(decoded.data, text);
        }
}

TEST(MicroPdf417Read, Eci26OnlyForTheBytesSetTextWrote)
{
    // Renders the control and returns how many ECI designators the decoder found.
    const auto ecisOf = [](TMicroPDF417& c) {
        c.BarHeightPixels = 2;
        return testing::decodeMicroReading(testing::readMicroPdf417(*testing::render(c), 10, 10, 1, 2)).ecis.size();
    };
    TMicroPDF417 c;
    // Text that fits Latin-1 is stored as those characters; the check below reads back no ECI for
    // it.
    c.setText("Gr\xc3\xbc\xc3\x9f" "e"); // Latin-1: as it is, no ECI
    EXPECT_EQ(c.Code, u"Grüße");
    EXPECT_EQ(ecisOf(c), 0u);
    c.setText("\xd0\x96");
    EXPECT_EQ(ecisOf(c), 1u);
    // Assigning Code directly drops the UTF-8 marking that setText attached.
    c.Code = u"plain"; // replaced by other text: no ECI claims it is UTF-8
    EXPECT_EQ(ecisOf(c), 0u);
    c.setText("\xd0\x96");
    c.Eci = 3; // stored only
    EXPECT_EQ(ecisOf(c), 1u);
}

} // namespace
} // namespace quenzo
