// GS1 data in brackets, read back by zxing-cpp: the reader must report the
// GS1 symbology identifier and the element string with a group separator
// after each element that needs one, exactly as GS1 writes it.
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/qr/QRCode.h"
#include "support/Decode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quenzo {
namespace {

// Each bracketed GS1 message is drawn by each of four carriers and read back by zxing-cpp. The
// reading must equal the carried element string, and the carrier's symbology identifier must come
// with it. Gs1Case pairs an input with that expected reading. Carrier holds a factory that builds
// a gs1 control, the format the reader looks for and the identifier it should report. Two further
// tests check that the linear text shows parentheses for square brackets, that a wrong check digit
// is refused by every carrier with one message, and that gs1 on plain Code 128 is refused.
struct Gs1Case {
    const char* bracketed;
    // The '|' marks are turned into GS (29) before the comparison.
    const char* carried; // '|' for the group separator
};

// The first two cases differ only in bracket style and expect the same reading. A separator
// follows a variable-length element that is not last, as after (10) in "10AB-123|17261231", but
// never a fixed one such as (01). "X\\(1\\)" escapes the data's parentheses, which are read as
// X(1).
const Gs1Case messages[] = {
    {"(01)09501101530003(17)261231(10)AB-123", "010950110153000317261231" "10AB-123"},
    {"[01]09501101530003[17]261231[10]AB-123", "010950110153000317261231" "10AB-123"},
    {"(10)AB-123(17)261231", "10AB-123|17261231"},
    {"(00)095011010000000018", "00095011010000000018"},
    {"(21)12345(10)X\\(1\\)(3103)000750", "2112345|10X(1)|3103000750"},
    {"(01)09501101530003(3922)1299(8200)http://example.com/a%2Fb", "01095011015300033922" "1299|8200http://example.com/a%2Fb"},
    {"(90)abc(91)1234567890(92)z", "90abc|911234567890|92z"},
    // '%' stands for FNC1 in QR Code's alphanumeric mode, so the data's '%' is
    // written "%%". (zxing-cpp 1.4 drops the rest of a segment after "%%", so
    // the case ends its segments there.)
    {"(90)AB-50%(91)X%", "90AB-50%|91X%"},
};

struct Carrier {
    const char* name;
    // Takes the bracketed data as UTF-16 and returns a control with gs1 set; QR Code's data field
    // is named code, the others Code.
    std::function<std::unique_ptr<TSymbolControl>(const std::u16string&)> make;
    ZXing::BarcodeFormat format;
    const char* identifier;
};

const Carrier carriers[] = {
    {"EAN-128",
     [](const std::u16string& data) {
         auto c = std::make_unique<TBarcode1D>();
         c->barType = TSymbology::EAN128;
         c->gs1 = true;
         c->Code = data;
         return c;
     },
     ZXing::BarcodeFormat::Code128, "]C1"},
    {"Data Matrix",
     [](const std::u16string& data) {
         auto c = std::make_unique<TDatamatrix>();
         c->gs1 = true;
         c->Code = data;
         return c;
     },
     ZXing::BarcodeFormat::DataMatrix, "]d2"},
    {"QR Code",
     [](const std::u16string& data) {
         auto c = std::make_unique<TQRCode>();
         c->gs1 = true;
         c->code = data;
         return c;
     },
     ZXing::BarcodeFormat::QRCode, "]Q3"},
    {"Aztec Code",
     [](const std::u16string& data) {
         auto c = std::make_unique<TAztecCode>();
         c->gs1 = true;
         c->Code = data;
         return c;
     },
     ZXing::BarcodeFormat::Aztec, "]z1"},
};

TEST(Gs1RoundTrip, ReadersSeeTheGs1IdentifierAndTheSeparators)
{
    // Eight messages over four carriers give 32 symbols.
    for (const Carrier& carrier : carriers)
        for (const Gs1Case& m : messages) {
            const auto control = carrier.make(fromUtf8(m.bracketed));
            const auto image = testing::render(*control);
            ZXing::DecodeHints hints;
            hints.setFormats(carrier.format);
            const auto decoded = testing::decode(*image, hints);
            // ASSERT stops the whole test at the first unread symbol, naming carrier and message.
            ASSERT_TRUE(decoded) << carrier.name << " " << m.bracketed;
            std::string expected = m.carried;
            for (char& c : expected)
                if (c == '|')
                    c = '\x1d';
            EXPECT_EQ(decoded->text, expected) << carrier.name << " " << m.bracketed;
            EXPECT_EQ(decoded->symbologyIdentifier, carrier.identifier) << carrier.name << " " << m.bracketed;
        }
}

TEST(Gs1RoundTrip, TheLinearTextShowsTheBracketedForm)
{
    TBarcode1D c;
    c.barType = TSymbology::EAN128;
    c.gs1 = true;
    c.Code = u"[01]09501101530003[10]AB-123";
    // codeText is only compared after rendering.
    testing::render(c);
    EXPECT_EQ(c.codeText, u"(01)09501101530003(10)AB-123");
}

TEST(Gs1RoundTrip, InvalidDataIsRefusedByEveryCarrier)
{
    for (const Carrier& carrier : carriers) {
        // The correct check digit of this number is 3, so 4 must be refused.
        const auto control = carrier.make(u"(01)09501101530004");
        try {
            testing::render(*control);
            // Reached only when render returns without throwing.
            ADD_FAILURE() << carrier.name << " drew a symbol with a wrong check digit";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "AI (01): invalid check digit '4' in 09501101530004, expecting '3'") << carrier.name;
        }
    }
    TBarcode1D code128;
    code128.barType = TSymbology::CODE128;
    code128.gs1 = true;
    code128.Code = u"(01)09501101530003";
    try {
        testing::render(code128);
        ADD_FAILURE() << "Code 128 took gs1";
    } catch (const Exception& e) {
        // Only a substring is required, so the message may carry more text around it.
        EXPECT_NE(std::string(e.what()).find("gs1 needs barType EAN128"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace quenzo
