// Check characters, human-readable texts and the errors of the symbologies
// beyond Code 39 and Code 128, through the control.
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// Settings applied by configure. check defaults to true and both add-on flags to false, so cases
// list only what differs, in field order.
struct Symbol {
    TSymbology type;
    std::u16string code;
    bool check = true;
    bool supplement2 = false;
    bool supplement5 = false;
    std::u16string supplement = {};
};

// Copies every Symbol field into the control, including an empty supplement. Each case therefore
// starts from the control's defaults for everything else, such as X, ProcessTilde and UPCESytem.
void configure(TBarcode1D& c, const Symbol& s)
{
    c.barType = s.type;
    c.Code = s.code;
    c.checkCharacter = s.check;
    c.UPCEANSupplement2 = s.supplement2;
    c.UPCEANSupplement5 = s.supplement5;
    c.supplement = s.supplement;
}

// codeText is read after paintBarcode, the call that fills it; it holds the shown text, not the
// encoded bars. UPC-E shows only six compressed digits: 01200000345 splits into manufacturer 12000
// and item 00345, giving 12, 345, 0, i.e. 123450. Interleaved 2 of 5 12345 gains 7
// (5·3+4+3·3+2+1·3 = 33).
TEST(LinearSymbologies, CheckCharactersAndTexts)
{
    struct Case {
        Symbol setup;
        const char16_t* codeText;
    };
    const Case cases[] = {
        {{TSymbology::UPCA, u"01234567890"}, u"012345678905"},
        {{TSymbology::EAN13, u"400638133393"}, u"4006381333931"},
        {{TSymbology::EAN8, u"9638507"}, u"96385074"},
        {{TSymbology::UPCE, u"01200000345"}, u"123450"},
        {{TSymbology::UPCE, u"01234000005"}, u"123454"},
        {{TSymbology::INTERLEAVED25, u"12345"}, u"123457"},
        {{TSymbology::INTERLEAVED25, u"1234", false}, u"1234"},
        {{TSymbology::INTERLEAVED25, u"1234"}, u"012348"}, // a leading zero, then the check digit
        {{TSymbology::IND25, u"12345"}, u"12345"},
        {{TSymbology::MAT25, u"12345"}, u"12345"},
        {{TSymbology::CODE11, u"123-45"}, u"123-455"},
        {{TSymbology::CODE11, u"12345678901"}, u"123456789014-"}, // C 4 and K 10
        {{TSymbology::CODABAR, u"1234"}, u"12345"},
        {{TSymbology::MSI, u"1234"}, u"12344"},
        {{TSymbology::CODE93, u"CODE 93"}, u"CODE 93E0"},
        {{TSymbology::CODE93EXT, u"a"}, u"a8P"}, // (+) A, then C 8 and K 25
        {{TSymbology::CODE93EXT, u"$"}, u"$9T"}, // (/) D, then C 9 and K 29
        {{TSymbology::CODE93EXT, u"A%+/"}, u"A%+/C$"}, // A (/)E (/)K (/)O: C 764 mod 47 = 12, K 979 mod 47 = 39
        {{TSymbology::POSTNET, u"12345"}, u"12345"},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        configure(c, k.setup);
        TBitmap image(600, 200);
        c.paintBarcode(image.Canvas());
        EXPECT_EQ(c.codeText, k.codeText) << symbologyNames[static_cast<int>(k.setup.type)] << " " << toUtf8(k.setup.code);
    }
}

// Counts rising edges along two rows: row 39 crosses every bar and row 21 only the tall ones.
// 12345 plus its check digit makes six digits, so there are 2 frame bars plus 6·5 = 32 bars, of
// which 2 + 2·6 are tall. CurrentX ends three pixels per bar past the left margin.
TEST(LinearSymbologies, PostnetHasFrameBarsAndFiveBarsPerDigit)
{
    TBarcode1D c;
    configure(c, {TSymbology::POSTNET, u"12345"});
    // The font is dropped so nothing but bars stands in the scanned rows.
    c.Font.reset();
    TBitmap image(600, 200);
    c.paintBarcode(image.Canvas());
    int bars = 0, tall = 0;
    for (int x = 0; x < 600; ++x) {
        bars += image.pixel(x, 39) == clBlack && image.pixel(x - 1, 39) != clBlack;
        tall += image.pixel(x, 21) == clBlack && image.pixel(x - 1, 21) != clBlack;
    }
    EXPECT_EQ(bars, 32);
    EXPECT_EQ(tall, 2 + 2 * 6);
    EXPECT_EQ(image.pixel(20, 40), clBlack); // tall and short bars end at TopMargin + tall height
    EXPECT_EQ(image.pixel(20, 41), clWhite);
    EXPECT_EQ(c.CurrentX(), 20 + 32 * 3);
}

// Each case must throw from paintBarcode with exactly this message. A paint that returns is
// reported together with the message it should have raised.
TEST(LinearSymbologies, DataTheSymbolCannotCarryRaises)
{
    struct Case {
        Symbol setup;
        const char* message;
    };
    // UPC-E suppression fails for 12345/67890 and for 12345/00004, where a manufacturer ending in
    // 5 allows only item digits 5 to 9; 01234500006 paints in a later test. Positions in the
    // messages count from 1, e.g. 'A' at 12 in 40063813339A.
    const Case cases[] = {
        {{TSymbology::EAN13, u"40063813339"}, "EAN-13: the data must be 12 digits (the check digit is appended) or 13 digits, not 11"},
        {{TSymbology::EAN13, u"400638133393", false}, "EAN-13: the data must be 13 digits, not 12"},
        {{TSymbology::EAN13, u"40063813339A"}, "EAN-13: character 'A' (U+0041) at position 12 is not in the character set (digits 0-9)"},
        // A number given in full is checked against its check digit, whether or not checkCharacter is set.
        {{TSymbology::EAN13, u"9780201379625"}, "EAN-13: invalid check digit '5' in 9780201379625, expecting '4'"},
        {{TSymbology::EAN13, u"9780201379625", false}, "EAN-13: invalid check digit '5' in 9780201379625, expecting '4'"},
        {{TSymbology::EAN8, u"96385070"}, "EAN-8: invalid check digit '0' in 96385070, expecting '4'"},
        {{TSymbology::UPCA, u"012345678909"}, "UPC-A: invalid check digit '9' in 012345678909, expecting '5'"},
        {{TSymbology::UPCE, u"012000003451"}, "UPC-E: invalid check digit '1' in 012000003451, expecting '5'"},
        {{TSymbology::EAN8, u"12345678901"}, "EAN-8: the data must be 7 digits (the check digit is appended) or 8 digits, not 11"},
        {{TSymbology::UPCA, u"1234567890123"}, "UPC-A: the data must be 11 digits (the check digit is appended) or 12 digits, not 13"},
        {{TSymbology::UPCE, u"01234567890"}, "UPC-E: 012345678905 cannot be zero-suppressed (manufacturer 12345, item 67890)"},
        {{TSymbology::UPCE, u"01234500004"}, "UPC-E: 012345000041 cannot be zero-suppressed (manufacturer 12345, item 00004)"},
        {{TSymbology::UPCE, u"11200000345"}, "UPC-E: the number system 1 of the data differs from number system 0 that UPCESytem \"1\" selects"},
        {{TSymbology::EAN13, u"400638133393", true, false, true}, "EAN-13: the 5-digit add-on needs exactly 5 digits, not \"0638\" (taken from the data; set supplement)"},
        {{TSymbology::UPCA, u"01234567890", true, true, false, u"123"}, "UPC-A: the 2-digit add-on needs exactly 2 digits, not \"123\""},
        {{TSymbology::UPCA, u"01234567890", true, true, false, u"1x"}, "UPC-A add-on: character 'x' (U+0078) at position 2 is not in the character set (digits 0-9)"},
        {{TSymbology::INTERLEAVED25, u"12A4"}, "Interleaved 2 of 5: character 'A' (U+0041) at position 3 is not in the character set (digits 0-9)"},
        {{TSymbology::IND25, u"1 2"}, "Industrial 2 of 5: character ' ' (U+0020) at position 2 is not in the character set (digits 0-9)"},
        {{TSymbology::MAT25, u"-1"}, "Matrix 2 of 5: character '-' (U+002D) at position 1 is not in the character set (digits 0-9)"},
        {{TSymbology::CODE11, u"12.3"}, "Code 11: character '.' (U+002E) at position 3 is not in the character set (0-9 and -)"},
        {{TSymbology::CODABAR, u"12A3"}, "Codabar: character 'A' (U+0041) at position 3 is not in the character set (0-9 and - $ : / . +)"},
        {{TSymbology::MSI, u"12345a"}, "MSI: character 'a' (U+0061) at position 6 is not in the character set (digits 0-9)"},
        {{TSymbology::CODE93, u"Code"}, "Code 93: character 'o' (U+006F) at position 2 is not in the character set (0-9, A-Z, space and - . $ / + %)"},
        {{TSymbology::CODE93EXT, u"\u00fc"}, "Code 93 full ASCII: character '\xc3\xbc' (U+00FC) at position 1 is not in the character set (ASCII 0 to 127)"},
        {{TSymbology::POSTNET, u"12345-6789"}, "POSTNET: character '-' (U+002D) at position 6 is not in the character set (digits 0-9)"},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        configure(c, k.setup);
        TBitmap image(600, 200);
        // Only Exception is caught; any other exception type escapes and fails the test as an
        // error.
        try {
            c.paintBarcode(image.Canvas());
            ADD_FAILURE() << "accepted: " << k.message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
    }
}

// paintBarcode rejects a start character outside A to D with the message below. It also rejects an
// empty stop character once the start is valid, so the stop is checked on its own.
TEST(LinearSymbologies, CodabarStartAndStopMustBeAToD)
{
    TBarcode1D c;
    c.barType = TSymbology::CODABAR;
    c.CODABARStartChar = u"1";
    TBitmap image(400, 200);
    try {
        c.paintBarcode(image.Canvas());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Codabar: CODABARStartChar must be one of A, B, C, D (is \"1\")");
    }
    c.CODABARStartChar = u"C";
    c.CODABARStopChar = u"";
    EXPECT_THROW(c.paintBarcode(image.Canvas()), Exception);
}

// The error messages above show that the default UPCESytem "1" selects number system 0, so
// 11200000345 fails until UPCESytem changes. With "0", number system 1 is accepted and the
// compressed digits are the same 123450 as for 01200000345.
TEST(LinearSymbologies, UpceSystemSelectsTheNumberSystemTheSymbolCarries)
{
    TBarcode1D c;
    configure(c, {TSymbology::UPCE, u"11200000345"});
    c.UPCESytem = u"0"; // any value but "1" selects number system 1
    TBitmap image(400, 200);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.codeText, u"123450");
}

// EAN128 with 16 digits and no tilde processing. After painting, Code128Set holds the "C" chosen
// for the all-digit data, and codeText puts the application identifier 01 in brackets before the
// rest.
TEST(LinearSymbologies, Ean128WritesTheStartSetItChose)
{
    TBarcode1D c;
    c.barType = TSymbology::EAN128;
    c.Code = u"0112345678901234";
    TBitmap image(600, 200);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.Code128Set, u"C");
    EXPECT_EQ(c.codeText, u"(01)12345678901234");
    EXPECT_EQ(c.L, 11 * 17 + 35); // measured with the set before the paint
}

// The expected gap is the larger of supSeparation and a module minimum times X. UPC-A at X 3 needs
// 9·3 = 27 and the others at X 3 need 7·3 = 21; EAN-8 and UPC-E at X 2 need 14. supSeparation 10
// wins at X 1, 30 beats 14, and −5 yields 9·2 = 18.
TEST(LinearSymbologies, TheAddOnGapIsAtLeastTheStandardsMinimumInModules)
{
    // Gap = CurrentX - left margin - main symbol - add-on (a 2-digit add-on is 20 modules).
    struct Case {
        TSymbology type;
        const char16_t* data;
        int X;
        int supSeparation;
        int mainModules;
        int gap;
    };
    const Case cases[] = {
        {TSymbology::UPCA, u"03600029145", 1, 10, 95, 10},
        {TSymbology::UPCA, u"03600029145", 3, 10, 95, 27}, // 9 modules after UPC-A
        {TSymbology::EAN13, u"978316148410", 1, 10, 95, 10},
        {TSymbology::EAN13, u"978316148410", 3, 10, 95, 21}, // 7 modules after the others
        {TSymbology::EAN8, u"9638507", 2, 10, 67, 14},
        {TSymbology::UPCE, u"01200000345", 2, 10, 51, 14},
        {TSymbology::EAN8, u"9638507", 2, 30, 67, 30}, // a wider supSeparation stays
        {TSymbology::UPCA, u"03600029145", 2, -5, 95, 18},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        configure(c, {k.type, k.data, true, true, false, u"12"});
        c.X = k.X;
        c.supSeparation = k.supSeparation;
        TBitmap image(900, 300);
        c.paintBarcode(image.Canvas());
        // The 20 subtracted is the left edge where the main symbol starts. mainModules is 95 for
        // EAN-13 and UPC-A, 67 for EAN-8 and 51 for UPC-E.
        EXPECT_EQ(c.CurrentX() - 20 - (k.mainModules + 20) * k.X, k.gap) << toUtf8(k.data) << " at X " << k.X;
    }
}

// After each paint codeSup follows the add-on digits while the control is the one setting it. A
// text the caller writes there is kept over later digit changes until it is cleared, and the
// digits then take over again.
TEST(LinearSymbologies, AddOnTextFollowsNewDigitsUnlessTheCallerSetIt)
{
    // What stands above the add-on after each paint.
    const auto addOnText = [](TBarcode1D& c) {
        // The recording canvas keeps every text call. Four are expected: the add-on text first,
        // then the three EAN-13 groups.
        testing::RecordingCanvas canvas(600, 200);
        c.paintBarcode(canvas);
        EXPECT_EQ(canvas.texts.size(), 4u);
        // The empty check keeps the index valid when the size expectation above has already
        // failed.
        return canvas.texts.empty() ? std::u16string() : canvas.texts[0].text;
    };
    TBarcode1D c;
    configure(c, {TSymbology::EAN13, u"978316148410", true, true, false, u"12"});
    EXPECT_EQ(addOnText(c), u"12");
    EXPECT_EQ(c.codeSup, u"12");
    c.supplement = u"34";
    EXPECT_EQ(addOnText(c), u"34");
    EXPECT_EQ(c.codeSup, u"34");
    c.supplement.clear(); // the add-on digits from the data
    EXPECT_EQ(addOnText(c), u"83");

    c.codeSup = u"ISSUE 12"; // the caller's text stays through new add-on digits
    EXPECT_EQ(addOnText(c), u"ISSUE 12");
    c.supplement = u"56";
    EXPECT_EQ(addOnText(c), u"ISSUE 12");
    c.codeSup.clear();
    EXPECT_EQ(addOnText(c), u"56");
}

// barType is set by its name through the property table, so each name must parse to a symbology.
// Every symbology must paint some text and end more than 60 pixels to the right.
TEST(LinearSymbologies, EverySymbologyPaintsFromTheCommandLineNames)
{
    // Data every symbology can carry; the text is drawn in each.
    struct Case {
        const char* name;
        const char16_t* data;
    };
    const Case cases[] = {
        {"CODE39", u"123456789012"}, {"CODE39EXT", u"123456789012"}, {"INTERLEAVED25", u"123456789012"},
        {"CODE11", u"123456789012"}, {"CODABAR", u"123456789012"}, {"MSI", u"123456789012"},
        {"UPCA", u"12345678901"},   {"IND25", u"123456789012"},  {"MAT25", u"123456789012"},
        {"CODE93", u"123456789012"}, {"EAN13", u"123456789012"}, {"EAN8", u"1234567"},
        {"UPCE", u"01234500006"},   {"CODE128", u"123456789012"}, {"CODE93EXT", u"123456789012"},
        {"POSTNET", u"123456789012"}, {"EAN128", u"0112345678901231"},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        setProperty(c, c.properties(), "barType", k.name);
        c.Code = k.data;
        testing::RecordingCanvas canvas(600, 300);
        c.paintBarcode(canvas);
        EXPECT_FALSE(canvas.texts.empty()) << k.name;
        EXPECT_GT(c.CurrentX(), 60) << k.name;
    }
}

TEST(LinearSymbologies, TheDemonstrationDataPaintsOrRaisesClearly)
{
    // 123456789012, the demonstration form's default, in every symbology.
    const std::pair<TSymbology, const char*> cases[] = {
        {TSymbology::EAN8, "EAN-8: the data must be 7 digits (the check digit is appended) or 8 digits, not 12"},
        {TSymbology::UPCE, "UPC-E: the number system 1 of the data differs from number system 0 that UPCESytem \"1\" selects"},
    };
    // Casting each index of symbologyNames to TSymbology relies on the enumeration matching that
    // table from 0. Only EAN-8 and UPC-E may raise, and only with the listed messages.
    for (std::size_t t = 0; t < symbologyNames.size(); ++t) {
        TBarcode1D c;
        c.barType = static_cast<TSymbology>(t);
        c.ProcessTilde = true;
        c.Code = u"123456789012";
        TBitmap image(600, 250);
        const char* expected = nullptr;
        for (const auto& [type, message] : cases)
            if (type == c.barType)
                expected = message;
        try {
            c.paintBarcode(image.Canvas());
            // A symbology with a listed message that paints anyway fails here, because expected is
            // not null.
            EXPECT_EQ(expected, nullptr) << symbologyNames[t];
        } catch (const Exception& e) {
            // EXPECT_STREQ also fails when a symbology without an entry raises, since expected is
            // then null.
            EXPECT_STREQ(e.what(), expected) << symbologyNames[t];
        }
    }
}

} // namespace
} // namespace quenzo
