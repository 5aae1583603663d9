/*
 * Sets and reads TBarcode1D and TQRCode fields by name through the table that properties()
 * returns, using setProperty, getProperty and findProperty. Values go in and come out as text.
 * Each test sets a row by name and then checks either the typed field or the text that getProperty
 * gives back. A refused value throws Exception with a message that names the property and the
 * problem. Enumeration values match in any letter case and without the prefix their names share.
 */
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/qr/QRCode.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(Properties, SetAndReadEveryKindByName)
{
    TBarcode1D c;
    // The table is taken once and reused for every call; each setProperty writes into c through
    // it.
    const PropertyTable t = c.properties();
    setProperty(c, t, "barType", "CODE128");
    setProperty(c, t, "X", "3");
    setProperty(c, t, "H", "0.5");
    setProperty(c, t, "AutoFit", "false");
    // Colours take #RRGGBB, which gives RGB(0xFF, 0x80, 0x00) here, or a plain decimal number that
    // is stored as given, so "255" becomes 255.
    setProperty(c, t, "BarColor", "#FF8000");
    setProperty(c, t, "BackColor", "255");
    // Code is given UTF-8 bytes, is stored as the UTF-16 text the check below compares with, and
    // reads back as the same UTF-8 bytes.
    setProperty(c, t, "Code", "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(c.barType, TSymbology::CODE128);
    EXPECT_EQ(c.X, 3);
    EXPECT_DOUBLE_EQ(c.H, 0.5);
    EXPECT_FALSE(c.AutoFit);
    EXPECT_EQ(c.BarColor, RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(c.BackColor, 255u);
    EXPECT_EQ(c.Code, u"\u00e9t\u00e9");
    EXPECT_EQ(getProperty(c, t, "barType"), "CODE128");
    EXPECT_EQ(getProperty(c, t, "H"), "0.5");
    EXPECT_EQ(getProperty(c, t, "Code"), "\xc3\xa9t\xc3\xa9");
    // CurrentX is read-only but still readable; this control has not been painted, and it reads
    // "0".
    EXPECT_EQ(getProperty(c, t, "CurrentX"), "0");
}

TEST(Properties, EnumerationsListTheirValueNamesInOrdinalOrder)
{
    TBarcode1D c;
    const PropertyInfo* p = findProperty(c.properties(), "barType");
    ASSERT_NE(p, nullptr);
    // There are 17 names, indexed by ordinal: POSTNET's ordinal finds its own name, and index 16,
    // the last, holds EAN128.
    ASSERT_EQ(p->enumNames.size(), 17u);
    EXPECT_EQ(p->enumNames[static_cast<int>(TSymbology::POSTNET)], "POSTNET");
    EXPECT_EQ(p->enumNames[16], "EAN128");
}

TEST(Properties, ErrorsNameThePropertyAndTheProblem)
{
    TBarcode1D c;
    const PropertyTable t = c.properties();
    struct Case {
        const char* name;
        const char* value;
        const char* message;
    };
    // Every case runs against the same control. Messages are compared whole, except in the last
    // case, where only the start of the list of allowed values is checked. A near miss adds a
    // hint: "barTyp" suggests barType, and "CODE12" suggests CODE11.
    const Case cases[] = {
        {"Nope", "1", "Unknown property \"Nope\""},
        {"barTyp", "CODE128", "Unknown property \"barTyp\"; did you mean \"barType\"?"},
        {"barType", "CODE12", "Property barType: invalid value \"CODE12\": expected one of CODE39, CODE39EXT, INTERLEAVED25, "
                              "CODE11, CODABAR, MSI, UPCA, IND25, MAT25, CODE93, EAN13, EAN8, UPCE, CODE128, CODE93EXT, "
                              "POSTNET, EAN128; did you mean \"CODE11\"?"},
        {"CurrentX", "1", "Property CurrentX is read-only"},
        {"X", "3a", "Property X: invalid value \"3a\": expected an integer"},
        {"X", "99999999999", "Property X: invalid value \"99999999999\": out of the integer range"},
        {"AutoFit", "yes", "Property AutoFit: invalid value \"yes\": expected true or false"},
        {"H", "nan", "Property H: invalid value \"nan\": expected a number"},
        {"BarColor", "#12345", "Property BarColor: invalid value \"#12345\": expected #RRGGBB or a decimal colour value"},
        {"barType", "CODE49", nullptr},
    };
    for (const Case& k : cases) {
        try {
            setProperty(c, t, k.name, k.value);
            ADD_FAILURE() << k.name << " accepted " << k.value;
        } catch (const Exception& e) {
            // A null message marks the case whose hint is not pinned down; only its list of values
            // is looked for.
            if (k.message)
                EXPECT_EQ(std::string(e.what()), k.message);
            else
                EXPECT_NE(std::string(e.what()).find("expected one of CODE39, CODE39EXT"), std::string::npos) << e.what();
        }
    }
    // None of the refused values, "3a" or "99999999999", reached X, so it still holds the 1 the
    // fresh control had.
    EXPECT_EQ(c.X, 1); // nothing changed
}

// Names and enumeration values as people type them: in any letter case, and
// enumeration values without the prefix all of them share.
TEST(Properties, NamesAndValuesInAnyLetterCase)
{
    TBarcode1D c;
    setProperty(c, c.properties(), "bartype", "code128");
    EXPECT_EQ(c.barType, TSymbology::CODE128);
    setProperty(c, c.properties(), "x", "3");
    EXPECT_EQ(c.X, 3);
    EXPECT_EQ(getProperty(c, c.properties(), "BARTYPE"), "CODE128");

    TQRCode q;
    // "M", "level_q" and "h" each reach their level: the LEVEL_ prefix may be left off, and letter
    // case does not matter.
    for (const auto& [given, level] : {std::pair{"M", TQRCodeECLevel::LEVEL_M}, std::pair{"level_q", TQRCodeECLevel::LEVEL_Q},
                                       std::pair{"h", TQRCodeECLevel::LEVEL_H}}) {
        setProperty(q, q.properties(), "correctionlevel", given);
        EXPECT_EQ(q.correctionLevel, level) << given;
    }
    // "auto" matches ENC_AUTO the same way, with the ENC_ prefix left off.
    setProperty(q, q.properties(), "encoding", "auto");
    EXPECT_EQ(q.encoding, TQRCodeEncoding::ENC_AUTO);
}

} // namespace
} // namespace quenzo
