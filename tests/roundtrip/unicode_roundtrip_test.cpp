// Text beyond Latin-1 through the UTF-8 entry point: symbologies with ECI
// carry it as UTF-8 under ECI 26 and readers give back the same text; the
// others refuse it, naming the character.
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/maxicode/Maxicode.h"
#include "support/Decode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quenzo {
namespace {

// Every text except the Latin-1 and ASCII lines holds characters beyond U+00FF. Each text goes to
// every carrier.
const char* const texts[] = {
    "Привет, 世界",
    "Grüße aus Köln",          // Latin-1 only: no ECI needed
    "ascii ~ tilde ~~ 100%",   // tildes stay text
    "東京都千代田区丸の内1-9-1",
    "emoji 😀 and ∑ symbols",
    "Ελληνικά & עברית",
};

// `name` labels failure messages, `make` builds a new control for each text, and `format` limits
// the decoder to the one symbology.
struct Carrier {
    const char* name;
    std::function<std::unique_ptr<TSymbolControl>()> make;
    ZXing::BarcodeFormat format;
};

const Carrier carriers[] = {
    {"QR Code", [] { return std::make_unique<TQRCode>(); }, ZXing::BarcodeFormat::QRCode},
    {"Data Matrix", [] { return std::make_unique<TDatamatrix>(); }, ZXing::BarcodeFormat::DataMatrix},
    {"Aztec Code", [] { return std::make_unique<TAztecCode>(); }, ZXing::BarcodeFormat::Aztec},
    {"PDF417", [] { return std::make_unique<TPDF417>(); }, ZXing::BarcodeFormat::PDF417},
    {"PDF417 automatic compaction",
     [] {
         auto c = std::make_unique<TPDF417>();
         c->PDFMode = pdf417::TEncoding::PDF_AUTO;
         // Level -1 asks for the recommended error correction level.
         c->PDFECLevel = -1;
         return c;
     },
     ZXing::BarcodeFormat::PDF417},
    {"MaxiCode",
     [] {
         auto c = std::make_unique<TMaxicode>();
         c->processTilde = false; // the texts' tildes are text
         c->setResolution(300);
         return c;
     },
     ZXing::BarcodeFormat::MaxiCode},
};

TEST(UnicodeRoundTrip, TextBeyondLatin1ReadsBackTheSame)
{
    for (const Carrier& carrier : carriers)
        for (const char* text : texts) {
            // A new control for each text keeps state set by an earlier text, such as an ECI, from
            // carrying over.
            const auto control = carrier.make();
            control->setText(text);
            const auto image = testing::render(*control);
            ZXing::DecodeHints hints;
            hints.setFormats(carrier.format);
            const auto decoded = testing::decode(*image, hints);
            ASSERT_TRUE(decoded) << carrier.name << ": " << text;
            // The decoded text must equal the UTF-8 input byte for byte.
            EXPECT_EQ(decoded->text, text) << carrier.name;
        }
}

TEST(UnicodeRoundTrip, Latin1TextIsTakenAsItIs)
{
    TQRCode qr;
    // "Grüße" fits Latin-1, so it is stored one unit per character and no ECI is set.
    qr.setText("Gr\xc3\xbc\xc3\x9f" "e");
    EXPECT_EQ(qr.code, u"Grüße");
    EXPECT_EQ(qr.eci, -1);
    // U+0416 is beyond Latin-1, so the control switches to ECI 26.
    qr.setText("\xd0\x96");
    EXPECT_EQ(qr.eci, 26);
    // Under ECI 26 Latin-1 text is UTF-8 too, or a reader would see other characters.
    qr.setText("\xc3\xbc");
    // The ü is stored as its two UTF-8 bytes, one unit each, not as 0xFC.
    EXPECT_EQ(qr.code, (std::u16string{0xC3, 0xBC}));

    TDatamatrix dm;
    dm.setText("a~b\xe2\x82\xac");
    EXPECT_TRUE(dm.ProcessTilde);
    // The € sign turns escapes on. The code then starts with ~7 followed by 000026, the literal
    // tilde is doubled to ~~, and € becomes its UTF-8 bytes E2 82 AC.
    EXPECT_EQ(dm.Code, (std::u16string{u'~', u'7', u'0', u'0', u'0', u'0', u'2', u'6', u'a', u'~', u'~', u'b', 0xE2, 0x82, 0xAC}));
}

TEST(UnicodeRoundTrip, SymbologiesWithoutEciNameTheCharacter)
{
    TBarcode1D linear;
    linear.barType = TSymbology::CODE128;
    struct Case {
        TSymbolControl* control;
        const char* text;
        const char* message;
    };
    TMicroQRCode microQr;
    // Positions count characters from 1, not bytes. The emoji is at position 2 although "x" plus
    // the emoji take five bytes, and the invalid 0xFF byte is at position 3.
    const Case cases[] = {
        {&microQr, "\xe4\xb8\x96", "cannot encode '\xe4\xb8\x96' (U+4E16) at position 1: it takes characters U+0000 to U+00FF only"},
        {&linear, "ab\xd0\x96", ": cannot encode '\xd0\x96' (U+0416) at position 3: it takes characters U+0000 to U+00FF only"},
        {&linear, "x\xf0\x9f\x98\x80", ": cannot encode '\xf0\x9f\x98\x80' (U+1F600) at position 2: it takes characters U+0000 to U+00FF only"},
        {&linear, "ab\xff", "the data is not valid UTF-8: byte 0xFF at position 3"},
    };
    for (const Case& c : cases) {
        try {
            c.control->setText(c.text);
            // Reaching this line means the text was accepted when it should have been refused.
            ADD_FAILURE() << c.text << " was taken";
        } catch (const Exception& e) {
            const std::string message = e.what();
            // Only a substring has to match, so any prefix in front of the message is allowed.
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
    // "é" (U+00E9) is within Latin-1, so linear symbologies accept it as one unit.
    linear.setText("caf\xc3\xa9");
    EXPECT_EQ(linear.Code, u"café");
}

} // namespace
} // namespace quenzo
