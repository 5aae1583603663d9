// The shared encoding stages: Reed-Solomon over GF(929), text, numeric and
// byte compaction and the Macro PDF417 control block.
#include "CodewordDecoder.h"
#include "pdf417/ByteCompaction.h"
#include "pdf417/ControlBlock.h"
#include "pdf417/NumericCompaction.h"
#include "pdf417/ReedSolomon.h"
#include "pdf417/TextCompaction.h"
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

#include <random>

namespace quenzo::pdf417 {
namespace {

using testing::decodeCodewords;
using testing::syndromesAreZero;

TEST(ReedSolomon929, GeneratorsMatchTheStandardsTables)
{
    // For k = 2 the coefficients are constant first: x^2 + 917x + 27 equals (x - 3)(x - 9) mod
    // 929, because -12 is 917 and 3 times 9 is 27.
    EXPECT_EQ(std::vector<int>(generatorCoefficients(2).begin(), generatorCoefficients(2).end()),
              (std::vector<int>{27, 917}));
    EXPECT_EQ(std::vector<int>(generatorCoefficients(4).begin(), generatorCoefficients(4).end()),
              (std::vector<int>{522, 568, 723, 809}));
    EXPECT_EQ(std::vector<int>(generatorCoefficients(8).begin(), generatorCoefficients(8).end()),
              (std::vector<int>{237, 308, 436, 284, 646, 653, 428, 379}));
}

// The generators are derived at start-up: each must vanish at 3^1 ... 3^k.
TEST(ReedSolomon929, EveryGeneratorHasTheRootsThreeToTheOneToK)
{
    // The list covers the powers of two and the other check codeword counts that are asked for.
    for (int k : {2, 4, 8, 16, 32, 64, 128, 256, 512, 7, 9, 10, 11, 12, 13, 14, 15, 18, 21, 26, 38, 44, 50}) {
        const std::span<const int> a = generatorCoefficients(k);
        ASSERT_EQ(a.size(), static_cast<std::size_t>(k));
        int root = 1;
        for (int i = 1; i <= k; ++i) {
            // The roots run 3, 9, 27, and so on, reduced mod 929. Every factor stays below 929, so
            // no product overflows an int.
            root = root * 3 % 929;
            int value = 1; // the leading coefficient, by Horner's rule downwards
            for (int j = k - 1; j >= 0; --j)
                value = (value * root + a[static_cast<std::size_t>(j)]) % 929;
            ASSERT_EQ(value, 0) << "k = " << k << ", root 3^" << i;
        }
    }
}

TEST(ReedSolomon929, CheckCodewordsMakeEverySyndromeZero)
{
    std::mt19937 random(417);
    std::uniform_int_distribution<int> value(0, 928);
    for (int k : {2, 4, 8, 16, 32, 64, 128, 256, 512, 7, 9, 10, 11, 12, 13, 14, 15, 18, 21, 26, 38, 44, 50}) {
        // For the largest counts, n is chosen so that data plus check codewords total 928; the
        // others use 40 data codewords.
        const int n = k >= 256 ? 928 - k : 40;
        std::vector<int> codewords(static_cast<std::size_t>(n + k));
        for (int i = 0; i < n; ++i)
            codewords[static_cast<std::size_t>(i)] = value(random);
        computeErrorCorrection(codewords, n, k);
        EXPECT_TRUE(syndromesAreZero(codewords, k)) << "k = " << k;
        // Changing a single data codeword must leave at least one nonzero syndrome.
        codewords[3] = (codewords[3] + 1) % 929;
        EXPECT_FALSE(syndromesAreZero(codewords, k)) << "k = " << k;
    }
}

// Every character must be accepted; a rejected one fails the test, printed with the failing
// character. The collected half-values are then packed into codewords.
TVector text(std::string_view s)
{
    TextCompactor compactor;
    HalfValues halves;
    for (char c : s)
        EXPECT_TRUE(compactor.add(static_cast<unsigned char>(c), halves)) << c;
    TVector out;
    appendTextCodewords(halves, out);
    return out;
}

// Unlike text(), this ignores rejections and returns the raw half-values, one or more per
// character.
HalfValues halvesOf(std::string_view s)
{
    TextCompactor compactor;
    HalfValues halves;
    for (char c : s)
        compactor.add(static_cast<unsigned char>(c), halves);
    return halves;
}

TEST(TextCompaction, SubModeLatchesAndShifts)
{
    // Half-values pack in pairs as 30 * first + second: 7 * 30 + 27 = 237. The 15 half-values are
    // odd in number, so the last pair is 3 and a pad of 29, giving 119.
    EXPECT_EQ(halvesOf("Hello World"), (HalfValues{7, 27, 4, 11, 11, 14, 28, 26, 28, 22, 27, 14, 17, 11, 3}));
    EXPECT_EQ(text("Hello World"), (TVector{237, 131, 344, 866, 862, 824, 521, 119}));
    // Trace: 27 * 30 + 0 = 810, then 27 * 30 + 1 = 811, then 2 * 30 + 29 = 89 with the pad.
    EXPECT_EQ(text("aBc"), (TVector{810, 811, 89}));      // lower latch, alpha shift, back in Lower
    EXPECT_EQ(halvesOf("A B"), (HalfValues{0, 28, 26, 28, 1})); // the space is always Mixed 26
    EXPECT_EQ(halvesOf("a;"), (HalfValues{27, 0, 29, 0}));      // punctuation shift keeps Lower
    EXPECT_EQ(halvesOf("1,"), (HalfValues{28, 1, 13}));         // comma from Mixed, not Punctuation
}

TEST(TextCompaction, EveryPrintableCharacterReadsBackAndNothingElseIsTaken)
{
    std::string all;
    // Builds all of printable ASCII, 32 to 126, as one string.
    for (int c = 32; c <= 126; ++c)
        all.push_back(static_cast<char>(c));
    for (const std::string& s : {all, std::string("zZ9 ~aA!b.B?c"), std::string("MixED case, 42 + 'quotes'!")})
        EXPECT_EQ(decodeCodewords(text(s)).data, s);

    TextCompactor compactor;
    HalfValues halves;
    // Tab, LF, CR, other controls, DEL, Latin-1 bytes and values above 255 are all refused. The
    // check after the loop shows a refusal appends no half-value.
    for (int c : {9, 10, 13, 31, 127, 128, 233, 255, 0x141})
        EXPECT_FALSE(compactor.add(c, halves)) << c;
    EXPECT_TRUE(halves.empty());
}

TEST(NumericCompaction, GroupsCarryALeadingOne)
{
    const auto group = [](std::string_view digits) {
        // numericGroup returns a fixed array and a count, so only the first count entries are
        // meaningful.
        const NumericGroup g = numericGroup({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()});
        return TVector(g.codewords.begin(), g.codewords.begin() + g.count);
    };
    EXPECT_EQ(group("000213298174000"), (TVector{1, 624, 434, 632, 282, 200})); // ISO/IEC 15438 example
    // An empty digit run still yields the single codeword of its leading 1.
    EXPECT_EQ(group(""), (TVector{1}));
    // With the leading 1 prepended, "00000" becomes 100000, which is 111 * 900 + 100.
    EXPECT_EQ(group("00000"), (TVector{111, 100}));
    // 44 digits is the longest group; with its leading 1 it needs 15 base-900 codewords.
    const std::string full(44, '9');
    EXPECT_EQ(group(full).size(), 15u);
    EXPECT_EQ(testing::decoder_detail::numericOf(group(full)), full);
    EXPECT_EQ(testing::decoder_detail::numericOf(group("0012345678901234567890")), "0012345678901234567890");
}

TEST(ByteCompaction, GroupsOfSixThenSingleBytes)
{
    const std::vector<std::uint8_t> seven{'A', 'B', 'C', 'D', 'E', 'F', 0xFF};
    TVector cw(20);
    // Writing starts at position 2 with capacity 20. The six-byte group takes positions 2 to 6,
    // the lone 0xFF goes to position 7 as itself, and next is 8; the latch is returned rather than
    // written.
    ByteCompaction r = compactBytes(seven, 0, cw, 2, 20, 0);
    EXPECT_EQ(r.latch, ByteLatch);
    EXPECT_EQ(r.next, 8);
    EXPECT_EQ(r.end, 7u);
    EXPECT_EQ(cw[7], 255);
    // Exactly six bytes select the other latch, and the five group codewords end at position 7.
    r = compactBytes(std::span(seven).first(6), 0, cw, 2, 20, 0);
    EXPECT_EQ(r.latch, ByteLatchSix);
    EXPECT_EQ(r.next, 7);
    // a group must end before the capacity (PDF417) or one codeword earlier (MicroPDF417)
    EXPECT_EQ(compactBytes(seven, 0, cw, 2, 7, 0).end, 6u);
    // With the stricter flag the group would have to end one codeword earlier and cannot. The
    // bytes then go singly into positions 2 to 6, so 5 are taken.
    EXPECT_EQ(compactBytes(seven, 0, cw, 2, 7, 1).end, 5u);
}

TEST(ControlBlock, SegmentIndexFileIdCountAndTerminator)
{
    MacroFields f;
    f.segment = 0;
    f.segmentCount = 3;
    f.fileId = u"AB";
    f.symbology = "PDF417";
    f.propertyPrefix = "PDFMacro";
    // Trace: 928 opens the block. 111, 100 is the segment index 0 as the digits "00000" behind a
    // leading 1 (100000). 65 and 66 are the file id. 923 then tag 1 introduces the segment count,
    // 100003, which is 111, 103.
    EXPECT_EQ(buildControlBlock(f), (TVector{928, 111, 100, 65, 66, 923, 1, 111, 103}));

    f.segment = 2;
    f.terminator = true;
    f.fileName = u"report.pdf";
    f.timeStamp = u"20260101"; // segment 0 only
    const TVector block = buildControlBlock(f);
    const auto decoded = decodeCodewords(block);
    EXPECT_EQ(decoded.segmentIndex, 2);
    EXPECT_EQ(decoded.fileId, (std::vector<int>{65, 66}));
    EXPECT_EQ(decoded.fileName, "report.pdf");
    EXPECT_EQ(decoded.segmentCount, 3);
    EXPECT_TRUE(decoded.timeStamp.empty());
    EXPECT_TRUE(decoded.terminator);

    // The fields added below appear only when the block is built for segment 0.
    f.segment = 0;
    f.sender = u"ACME Corp.";
    f.addressee = u"Jane Doe";
    f.fileSize = 123456;
    const auto first = decodeCodewords(buildControlBlock(f));
    EXPECT_EQ(first.timeStamp, "20260101");
    EXPECT_EQ(first.sender, "ACME Corp.");
    EXPECT_EQ(first.addressee, "Jane Doe");
    EXPECT_EQ(first.fileSize, "123456");

    // A negative segment means no structured append at all, so the block is empty.
    f.segment = -1;
    EXPECT_TRUE(buildControlBlock(f).empty());
}

TEST(ControlBlock, FieldsItCannotCarryRaise)
{
    // Each case expects buildControlBlock to throw, with the message beginning with the given
    // text.
    struct Case {
        std::u16string fileId, fileName, timeStamp;
        const char* message;
    };
    const Case cases[] = {
        {u"\u0384", u"", u"", "PDF417: PDFMacroFileId: character"},
        {u"", u"tab\there", u"", "PDF417: PDFMacroFileName: character U+0009 at position 4"},
        {u"", u"", u"2026-01-01", "PDF417: PDFMacroTimeStamp must be at most 18 decimal digits"},
        {u"", u"", u"1234567890123456789", "PDF417: PDFMacroTimeStamp must be at most 18 decimal digits"},
    };
    for (const Case& c : cases) {
        MacroFields f;
        f.segment = 0;
        f.fileId = c.fileId;
        f.fileName = c.fileName;
        f.timeStamp = c.timeStamp;
        f.symbology = "PDF417";
        f.propertyPrefix = "PDFMacro";
        try {
            buildControlBlock(f);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            // Calling rfind at position 0 only matches at the start, so this is a prefix test and
            // lets the messages carry further detail.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace quenzo::pdf417
