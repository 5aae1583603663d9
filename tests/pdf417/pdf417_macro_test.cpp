// Macro PDF417: the data split over segments, each read back by zxing-cpp
// with its segment index, count and file ID.
#include "CodewordDecoder.h"
#include "ZXingRead.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "quenzo/pdf417/PDF417.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using Mode = pdf417::TEncoding;

std::u16string sampleText(std::size_t length)
{
    const std::u16string words = u"Macro PDF417 splits one file over several symbols. ";
    std::u16string s;
    while (s.size() < length)
        s += words;
    s.resize(length);
    return s;
}

std::string bytesOf(const std::u16string& s) { return std::string(s.begin(), s.end()); }

struct MacroCase {
    Mode mode;
    std::u16string data;
    int columns;
    int rows;    // PDFRows (byte compaction)
    int maxRows; // PDFMaxRows (text compaction)
    int segments;
};

class Pdf417Macro : public ::testing::Test {
protected:
    void configure(const MacroCase& m)
    {
        c.Code = m.data;
        c.PDFMode = m.mode;
        c.PDFColumns = m.columns;
        c.PDFRows = m.rows;
        c.PDFMaxRows = m.maxRows;
        c.PDFMacroFileId = u"AB";
        c.BarWidthPixels = 2;
        c.BarHeightPixels = 6;
    }
    testing::Pdf417Reading paintSegment(int segment)
    {
        c.PDFMacroSegment = segment;
        const auto read = testing::readPdf417(*testing::render(c));
        if (!read)
            ADD_FAILURE() << "segment " << segment << " not read";
        return read.value_or(testing::Pdf417Reading{});
    }
    TPDF417 c;
};

const MacroCase macroCases[] = {
    {Mode::PDF_BINARY, sampleText(400), 6, 10, 0, 8},
    {Mode::PDF_BINARY, sampleText(61), 8, 0, 0, 6}, // 3 rows: two groups of six bytes per segment
    {Mode::PDF_TEXT, sampleText(300), 8, 0, 6, 6},
    {Mode::PDF_NUMERIC, u"31415926535897932384626433832795028841971693993751", 4, 0, 0, 1},
    {Mode::PDF_AUTO, sampleText(300) + u"\r\n0123456789012345678901234 \u00e9\u00e8\r\n" + sampleText(200), 8, 0, 6, 9},
};

TEST_F(Pdf417Macro, SegmentsPaintedInOrderReassembleTheData)
{
    for (const MacroCase& m : macroCases) {
        configure(m);
        c.resetMacroPDF();
        c.prepareMacroPDF();
        EXPECT_EQ(c.PDFMacroSegmentCount, m.segments) << toUtf8(m.data.substr(0, 20));
        std::string joined;
        for (int i = 0; i < m.segments; ++i) {
            const auto read = paintSegment(i);
            EXPECT_EQ(read.sequenceIndex, i);
            EXPECT_EQ(read.sequenceSize, m.segments);
            EXPECT_EQ(read.sequenceId, "065066");
            joined += read.bytes;
        }
        EXPECT_EQ(joined, bytesOf(m.data));
    }
}

// The way the demonstration form paints a segment: reset, prepare, then paint
// the wanted one. Segments painted this way, each after its own preparation,
// still join without a byte lost or repeated.
TEST_F(Pdf417Macro, EachSegmentPaintedAfterItsOwnPreparationJoinsExactly)
{
    for (const MacroCase& m : macroCases) {
        configure(m);
        std::string joined;
        for (int i = 0; i < m.segments; ++i) {
            c.resetMacroPDF();
            c.prepareMacroPDF();
            joined += paintSegment(i).bytes;
        }
        EXPECT_EQ(joined, bytesOf(m.data)) << toUtf8(m.data.substr(0, 20));
    }
}

// With the recommended level every segment chooses its own level for the
// data it carries; preparing and painting must still split alike.
TEST_F(Pdf417Macro, SegmentsAtTheRecommendedLevelJoinExactly)
{
    configure(macroCases[4]);
    c.PDFMaxRows = 20;
    c.PDFECLevel = -1;
    c.resetMacroPDF();
    c.prepareMacroPDF();
    const int count = c.PDFMacroSegmentCount;
    EXPECT_GE(count, 2);
    std::string joined;
    for (int i = 0; i < count; ++i) {
        joined += paintSegment(i).bytes;
        EXPECT_GE(c.PDFSelectedECLevel(), 2);
    }
    EXPECT_EQ(joined, bytesOf(macroCases[4].data));
}

TEST_F(Pdf417Macro, LastSegmentFlagAndOptionalFieldsAreEncoded)
{
    configure(macroCases[0]);
    c.PDFMacroSegment = 0;
    c.PDFMacroSegmentCount = -1; // no count field
    c.MacroPDFLastSegment = true;
    c.PDFMacroFileName = u"label.txt";
    c.PDFMacroSender = u"Quenzo";
    c.PDFMacroTimeStamp = u"1767225600";
    c.PDFMacroFileSize = 400;
    const auto read = testing::readPdf417(*testing::render(c));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sequenceIndex, 0);
    EXPECT_EQ(read->sequenceSize, 1); // no count, but the terminator: the last segment
    EXPECT_FALSE(read->bytes.empty());
    EXPECT_EQ(bytesOf(c.Code).rfind(read->bytes, 0), 0u); // the first part of the data
}

TEST_F(Pdf417Macro, PreparationThatCannotAdvanceRaises)
{
    configure(macroCases[0]);
    c.PDFColumns = 1;
    c.PDFRows = 0;
    c.resetMacroPDF();
    try {
        c.prepareMacroPDF();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Configuration not posible, no place for data, increase number of rows or columns");
    }

    // text compaction: the file name takes the room of every character
    configure(macroCases[2]);
    c.PDFColumns = 1;
    c.PDFMaxRows = 14;
    c.PDFMacroFileName = u"a-long-file-name.txt";
    c.resetMacroPDF();
    try {
        c.prepareMacroPDF();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "PDF417: segment 0 has no room for data; raise the rows or columns, or shorten the file fields");
    }
}

} // namespace
} // namespace quenzo
