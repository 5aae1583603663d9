// Aztec Code symbols painted by TAztecCode and read back in-process by
// zxing-cpp: compact and full-range sizes, forced and chosen, every kind of
// data and option the control offers.
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/frame/Text.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quenzo {
namespace {

// Renders the control, then decodes the image looking only for Aztec, with tryHarder on; the
// result is empty when nothing is read.
std::optional<ZXing::Result> read(TAztecCode& c)
{
    const auto image = testing::render(c);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Aztec);
    hints.setTryHarder(true);
    return testing::decodeResult(*image, hints);
}

// The raw decoded bytes are used wherever the data is bytes rather than text, so no character-set
// conversion affects the comparison.
std::string bytesOf(const ZXing::Result& r) { return std::string(r.bytes().begin(), r.bytes().end()); }

// Cuts each UTF-16 unit to one byte; this only round-trips for the U+0000 to U+00FF units that
// Code accepts.
std::string latin1(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s)
        out.push_back(static_cast<char>(c));
    return out;
}

// Deterministic text of `n` characters from `alphabet`.
std::u16string textOf(std::u16string_view alphabet, std::size_t n, unsigned seed = 7)
{
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i) {
        // A linear congruential step: the same seed always gives the same text, and bits 16 and up
        // choose the character.
        seed = seed * 1103515245u + 12345u;
        s.push_back(alphabet[(seed >> 16) % alphabet.size()]);
    }
    return s;
}

// Letters, digits, punctuation, space, CR, LF and tab mixed together, so the encoder has to change
// modes often.
constexpr std::u16string_view mixedAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ,.!?@#$%&*()-+/:;<=>[]{}_\r\n\t";

// Ordinal 0 is CONFIGURATION_NONE, so the loop starts at 1 and forces each real size in turn.
TEST(AztecDecode, EveryForcedConfigurationReadsBack)
{
    // Each size forced with AutoConfigurate off, filled to about half its capacity.
    for (int ordinal = 1; ordinal < aztecConfigurationCount; ++ordinal) {
        const auto configuration = static_cast<TAztecConfiguration>(ordinal);
        SCOPED_TRACE(std::string(aztecConfigurationNames[static_cast<std::size_t>(ordinal)]));
        TAztecCode c;
        c.ModuleSize = ordinal > 20 ? 2 : 3;
        c.PreferredConfiguration = configuration;
        c.AutoConfigurate = false;
        // About five bits a character for this text.
        static const int capacity[] = {0,    102,  126,  240,  288,  408,  480,  608,   704,   960,
                                       1248, 1568, 1920, 2300, 2720, 3160, 3640, 4160,  4700,  5280,
                                       5880, 6520, 7200, 7900, 8640, 9400, 10200, 11040, 11904, 12792,
                                       13728, 14688, 15672, 16704, 17760, 18840, 19968};
        // The character count is capacity / 12 with integer division: ordinal 1 gets 102 / 12 = 8
        // characters.
        c.Code = textOf(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", static_cast<std::size_t>(capacity[ordinal] / 12));
        const auto r = read(c);
        ASSERT_TRUE(r);
        // With AutoConfigurate off, the forced size is the one selected, even when the text would
        // fit a smaller one.
        EXPECT_EQ(c.selectedConfiguration(), configuration);
        EXPECT_EQ(r->text(), toUtf8(c.Code));
    }
}

// The last codeword is padded with ones. zxing-cpp takes five or more of
// them after a text for a binary shift and reports bytes that were never
// written, so the encoder fills such room with latches first; every length
// of each mode's characters meets every amount of padding.
TEST(AztecDecode, PaddingAddsNothingToTheText)
{
    for (const char* configuration : {"CONFIGURATION_15X15_COMPACT", "CONFIGURATION_23X23_COMPACT", "CONFIGURATION_53X53",
                                      "CONFIGURATION_113X113"})
        for (const char16_t* prefix : {u"", u"A", u"a", u"@"})
            for (const char16_t unit : {u'A', u'1', u'a', u'@', u'\xe9'})
                for (std::size_t n = 1; n <= 12; ++n) {
                    TAztecCode c;
                    c.ModuleSize = 2;
                    setProperty(c, c.properties(), "PreferredConfiguration", configuration);
                    c.AutoConfigurate = false;
                    // The prefix sets the mode the run starts in; n then varies the run length,
                    // and with it the amount of padding left at the end.
                    c.Code = prefix + std::u16string(n, unit);
                    SCOPED_TRACE(std::string(configuration) + " " + toUtf8(c.Code));
                    try {
                        // Builds before reading, so that a message too long for the symbol ends up
                        // in the catch instead of failing the read.
                        c.buildSymbol();
                    } catch (const Exception& e) {
                        // The longer texts outgrow the 15 x 15 symbol.
                        EXPECT_TRUE(std::string_view(configuration).ends_with("15X15_COMPACT") && n > 3) << e.what();
                        continue;
                    }
                    const auto r = read(c);
                    ASSERT_TRUE(r);
                    // Comparing bytes rather than text catches any byte that the padding adds
                    // after the data.
                    EXPECT_EQ(bytesOf(*r), latin1(c.Code));
                }
}

TEST(AztecDecode, AutomaticSizesAndCorrectionLevels)
{
    // The longest texts that the largest symbol holds at each level (about
    // nine bits a character of this mixed text).
    const struct {
        int level;
        std::size_t longest;
    } levels[] = {{5, 1900}, {23, 1500}, {50, 1000}, {90, 200}};
    for (const auto& [level, longest] : levels)
        for (std::size_t length : {1u, 12u, 40u, 100u, 200u, 300u, 800u, 1000u, 1500u, 1900u}) {
            // Lengths over the level's longest would not fit the largest symbol.
            if (length > longest)
                continue;
            TAztecCode c;
            c.ModuleSize = 2;
            c.CorrectionLevel = level;
            // Seeding with length + level gives each case a different text.
            c.Code = textOf(mixedAlphabet, length, static_cast<unsigned>(length + level));
            SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(length) + " characters");
            const auto r = read(c);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->text(), toUtf8(c.Code));
        }
}

// Covers a compact-only type with no preferred size, a full-only type that overrides a compact
// preference, and a 3-character text that still gets a full symbol because 45 x 45 is preferred.
TEST(AztecDecode, CompactOrFullOnlyAndPreferredStart)
{
    const struct {
        TAztecConfigurationType type;
        TAztecConfiguration preferred;
        std::size_t length;
        bool compact;
    } cases[] = {
        {TAztecConfigurationType::CONFIGURATION_COMPACT, TAztecConfiguration::CONFIGURATION_NONE, 40, true},
        {TAztecConfigurationType::CONFIGURATION_FULL, TAztecConfiguration::CONFIGURATION_15X15_COMPACT, 60, false},
        {TAztecConfigurationType::CONFIGURATION_ANY, TAztecConfiguration::CONFIGURATION_45X45, 3, false},
    };
    for (const auto& k : cases) {
        TAztecCode c;
        c.ModuleSize = 3;
        c.ConfigurationType = k.type;
        c.PreferredConfiguration = k.preferred;
        c.Code = textOf(mixedAlphabet, k.length);
        const auto r = read(c);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text(), toUtf8(c.Code));
        ASSERT_NE(c.bitmap(), nullptr);
        EXPECT_EQ(c.bitmap()->compact(), k.compact);
    }
}

TEST(AztecDecode, BinaryLatin1AndControlCharacters)
{
    std::u16string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char16_t>(b));
    const std::u16string texts[] = {all, u"Gr\u00fc\u00dfe aus K\u00f6ln \u00e0 \u00e9t\u00e9 \u00a9 \u00bd",
                                    std::u16string(u"\x00\x01\x0e\x1a\x7f\x80\xff tab\there", 16)};
    for (const TAztecEncoding encoding : {TAztecEncoding::NORMAL, TAztecEncoding::BINARY})
        for (const std::u16string& text : texts) {
            TAztecCode c;
            c.ModuleSize = 3;
            c.Encoding = encoding;
            c.Code = text;
            const auto r = read(c);
            ASSERT_TRUE(r);
            // Both encodings must give back exactly the Latin-1 bytes of the text.
            EXPECT_EQ(bytesOf(*r), latin1(text));
        }
}

TEST(AztecDecode, Gs1AndEci)
{
    {
        TAztecCode c;
        c.ProcessTilde = true;
        // With ProcessTilde on, ~f is FNC1: the first one marks GS1 data, and the later one
        // decodes as the GS separator 0x1d.
        c.Code = u"~f0104012345012345~f10ABC123";
        const auto r = read(c);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->symbologyIdentifier(), "]z1"); // GS1 data: FNC1 first
        EXPECT_EQ(r->text(), "0104012345012345\x1d" "10ABC123");
    }
    for (const TAztecEncoding encoding : {TAztecEncoding::NORMAL, TAztecEncoding::BINARY}) {
        TAztecCode c;
        c.ProcessTilde = true;
        c.Encoding = encoding;
        // UTF-8 bytes of "Ελλάδα" after ECI 26.
        c.Code = u"~e000026" + fromUtf8("\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1").substr(0, 0);
        // Each UTF-8 byte is appended as its own code unit, which keeps Code inside U+0000 to
        // U+00FF.
        for (unsigned char b : std::string("\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1"))
            c.Code.push_back(b);
        const auto r = read(c);
        ASSERT_TRUE(r);
        // The decoder applies ECI 26, so its text is the UTF-8 string itself.
        EXPECT_EQ(r->text(), "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1");
    }
}

TEST(AztecDecode, BracketedGs1AndTextBeyondLatin1)
{
    {
        TAztecCode c;
        // With gs1 on, the brackets are removed; a GS follows the variable-length (10) field but
        // not the fixed-length (01) one.
        c.gs1 = true;
        c.Code = u"(01)09501101530003(10)AB-123(17)261231";
        const auto r = read(c);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->symbologyIdentifier(), "]z1");
        EXPECT_EQ(r->text(), "010950110153000310AB-123\x1d" "17261231");
    }
    for (const bool tilde : {false, true}) {
        TAztecCode c;
        c.ProcessTilde = tilde;
        // The UTF-8 input reaches beyond Latin-1, yet the text read back matches it.
        c.setText("Stra\xc3\x9f" "e ~ \xce\xb1\xce\xb2\xce\xb3 \xe6\xbc\xa2\xe5\xad\x97"); // Latin-1, Greek and CJK
        const auto r = read(c);
        ASSERT_TRUE(r);
        // With ProcessTilde already on, the text's tildes are the caller's escapes: "~ " is dropped.
        EXPECT_EQ(r->text(), tilde ? "Stra\xc3\x9f" "e  \xce\xb1\xce\xb2\xce\xb3 \xe6\xbc\xa2\xe5\xad\x97"
                                   : "Stra\xc3\x9f" "e ~ \xce\xb1\xce\xb2\xce\xb3 \xe6\xbc\xa2\xe5\xad\x97");
        // moduleMatrix() exposes the same modules as the built bitmap.
        ASSERT_TRUE(c.moduleMatrix());
        EXPECT_EQ(*c.moduleMatrix(), c.bitmap()->modules());
    }
    TAztecCode latin;
    // Text that fits Latin-1 is stored directly as code units, and ProcessTilde stays off.
    latin.setText("K\xc3\xb6ln");
    EXPECT_EQ(latin.Code, u"K\u00f6ln");
    EXPECT_FALSE(latin.ProcessTilde);
}

TEST(AztecDecode, StructuredAppendAndReaderInitialisation)
{
    for (const auto& [index, counter, id] :
         {std::tuple{1, 3, u""}, std::tuple{2, 3, u"MSG42"}, std::tuple{26, 26, u"x-y"}}) {
        TAztecCode c;
        c.ModuleSize = 3;
        c.structuredAppend = true;
        c.structuredAppendIndex = index;
        c.structuredAppendCounter = counter;
        c.FileID = id;
        c.Code = u"Part of a longer message";
        const auto r = read(c);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text(), "Part of a longer message");
        // The decoder counts parts from 0, while structuredAppendIndex counts them from 1.
        EXPECT_EQ(r->sequenceIndex(), index - 1);
        EXPECT_EQ(r->sequenceSize(), counter);
        EXPECT_EQ(r->sequenceId(), toUtf8(id));
    }
    // Reader initialisation is checked on both a short message and a long one.
    for (const std::size_t length : {5u, 200u}) {
        TAztecCode c;
        c.ModuleSize = 3;
        c.readerInitialization = true;
        c.Code = textOf(mixedAlphabet, length);
        const auto r = read(c);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text(), toUtf8(c.Code));
        EXPECT_TRUE(r->readerInit());
    }
}

} // namespace
} // namespace quenzo
