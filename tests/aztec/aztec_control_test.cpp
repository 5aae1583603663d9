// The TAztecCode control: defaults and properties, the checks before a
// paint, painting and its extent, rebuild and Runes.
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/frame/Exception.h"
#include "support/PaintError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenzo {
namespace {

using testing::paintError;

// Before any paint nothing is built, so selectedConfiguration is CONFIGURATION_NONE, bitmap() is
// null and CurrentX is still 0.
TEST(AztecCode, NewControlHasTheDocumentedDefaults)
{
    TAztecCode c;
    EXPECT_EQ(c.Code, u"This is a test of the barcode Aztec code");
    EXPECT_FALSE(c.ProcessTilde);
    EXPECT_EQ(c.Encoding, TAztecEncoding::NORMAL);
    EXPECT_EQ(c.PreferredConfiguration, TAztecConfiguration::CONFIGURATION_15X15_COMPACT);
    EXPECT_EQ(c.ConfigurationType, TAztecConfigurationType::CONFIGURATION_ANY);
    EXPECT_TRUE(c.AutoConfigurate);
    EXPECT_EQ(c.CorrectionLevel, 23);
    EXPECT_EQ(c.Rune, -1);
    EXPECT_FALSE(c.structuredAppend);
    EXPECT_EQ(c.structuredAppendIndex, 0);
    EXPECT_EQ(c.structuredAppendCounter, 0);
    EXPECT_EQ(c.FileID, u"");
    EXPECT_FALSE(c.readerInitialization);
    EXPECT_EQ(c.ModuleSize, 4);
    EXPECT_EQ(c.Margin, 30);
    EXPECT_EQ(c.offsetX, 0);
    EXPECT_TRUE(c.autoFit);
    EXPECT_EQ(c.BackColor, clWhite);
    EXPECT_EQ(c.BarColor, clBlack);
    EXPECT_TRUE(c.rebuild);
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.selectedConfiguration(), TAztecConfiguration::CONFIGURATION_NONE);
    EXPECT_EQ(c.bitmap(), nullptr);
}

TEST(AztecCode, PropertiesByName)
{
    TAztecCode c;
    // properties() lists the published properties in declaration order, and setProperty looks one
    // up by that name and takes the enumerator name as text.
    const PropertyTable table = c.properties();
    std::vector<std::string> names;
    for (const PropertyInfo& p : table)
        names.emplace_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Code", "ProcessTilde", "gs1", "Encoding", "PreferredConfiguration", "ConfigurationType",
                         "AutoConfigurate", "CorrectionLevel", "Rune", "structuredAppend", "structuredAppendIndex",
                         "structuredAppendCounter", "FileID", "readerInitialization", "ModuleSize", "Margin", "offsetX",
                         "offsetY", "autoFit", "BackColor", "BarColor", "rebuild", "Width", "Height", "CurrentX",
                         "CurrentY"}));
    setProperty(c, table, "PreferredConfiguration", "CONFIGURATION_151X151");
    setProperty(c, table, "ConfigurationType", "CONFIGURATION_FULL");
    setProperty(c, table, "Encoding", "BINARY");
    EXPECT_EQ(c.PreferredConfiguration, TAztecConfiguration::CONFIGURATION_151X151);
    // CONFIGURATION_151X151 is ordinal 36, the upper bound that the ordinal check in
    // InvalidPropertiesAndDataAreRefused enforces.
    EXPECT_EQ(static_cast<int>(c.PreferredConfiguration), 36);
    EXPECT_EQ(c.ConfigurationType, TAztecConfigurationType::CONFIGURATION_FULL);
    EXPECT_EQ(c.Encoding, TAztecEncoding::BINARY);
    // "TEXT" is not an enumerator name of TAztecEncoding, so the lookup throws instead of keeping
    // the old value.
    EXPECT_THROW(setProperty(c, table, "Encoding", "TEXT"), Exception);
    // The compact configurations are the ordinals 1, 3, 5 and 7.
    for (int k : {1, 3, 5, 7})
        EXPECT_NE(aztecConfigurationNames[static_cast<std::size_t>(k)].find("COMPACT"), std::string_view::npos);
}

// Each case changes one thing on a fresh default control; paintError returns the message thrown
// during the paint, and the checks run before any symbol is built.
TEST(AztecCode, InvalidPropertiesAndDataAreRefused)
{
    const struct {
        const char* what;
        std::function<void(TAztecCode&)> set;
        std::string message;
    } cases[] = {
        {"level 100", [](TAztecCode& c) { c.CorrectionLevel = 100; },
         "Aztec Code: CorrectionLevel must be between 0 and 99 (is 100)"},
        {"level -1", [](TAztecCode& c) { c.CorrectionLevel = -1; },
         "Aztec Code: CorrectionLevel must be between 0 and 99 (is -1)"},
        {"Rune 256", [](TAztecCode& c) { c.Rune = 256; },
         "Aztec Code: Rune must be at most 255, or negative for a symbol of Code (is 256)"},
        {"index 0",
         [](TAztecCode& c) {
             // The index keeps its default 0, so it fails the range 1 to structuredAppendCounter,
             // here 1 to 3.
             c.structuredAppend = true;
             c.structuredAppendCounter = 3;
         },
         "Aztec Code: structuredAppendIndex must be between 1 and 3 (is 0)"},
        {"counter 27",
         [](TAztecCode& c) {
             c.structuredAppend = true;
             c.structuredAppendIndex = 1;
             // Twenty-six is the largest counter accepted; the index of 1 is valid, so only the
             // counter is reported.
             c.structuredAppendCounter = 27;
         },
         "Aztec Code: structuredAppendCounter must be between 1 and 26 (is 27)"},
        {"index beyond counter",
         [](TAztecCode& c) {
             c.structuredAppend = true;
             c.structuredAppendIndex = 4;
             c.structuredAppendCounter = 3;
         },
         "Aztec Code: structuredAppendIndex must be between 1 and 3 (is 4)"},
        {"FileID with a space",
         [](TAztecCode& c) {
             c.structuredAppend = true;
             c.structuredAppendIndex = c.structuredAppendCounter = 1;
             // Positions count from 1: 'A' is 1 and the space is 2.
             c.FileID = u"A B";
         },
         "Aztec Code: FileID may not contain spaces, which end the message identifier (space at position 2)"},
        {"FileID beyond bytes",
         [](TAztecCode& c) {
             c.structuredAppend = true;
             c.structuredAppendIndex = c.structuredAppendCounter = 1;
             // FileID is held to the same U+0000 to U+00FF range as Code.
             c.FileID = u"\u20ac";
         },
         "Aztec Code: character '\u20ac' (U+20AC) at position 1 of FileID is outside the supported range U+0000 to U+00FF"},
        {"code unit above 255", [](TAztecCode& c) { c.Code = u"abc\u0416"; },
         "Aztec Code: character '\u0416' (U+0416) at position 4 of Code is outside the supported range U+0000 to U+00FF"},
        {"empty", [](TAztecCode& c) { c.Code.clear(); },
         "Aztec Code: the message is empty: a symbol needs at least one data codeword"},
        {"forced size too small",
         [](TAztecCode& c) {
             c.AutoConfigurate = false;
             // With AutoConfigurate off the preferred 15 x 15 compact size is not grown, so a
             // message over its 17 codewords is refused rather than moved to a larger symbol.
             c.Code = u"This text is longer than 15 x 15 modules hold";
         },
         "Aztec Code: the message does not fit CONFIGURATION_15X15_COMPACT (AutoConfigurate is off): it needs 42 data "
         "codewords of 6 bits, more than the 17 codewords of its layers"},
        {"module size", [](TAztecCode& c) { c.ModuleSize = 0; },
         "Aztec Code: ModuleSize must be between 1 and 1000 (is 0)"},
        {"configuration ordinal", [](TAztecCode& c) { c.PreferredConfiguration = static_cast<TAztecConfiguration>(37); },
         "Aztec Code: PreferredConfiguration must be between 0 and 36 (is 37)"},
    };
    for (const auto& k : cases) {
        TAztecCode c;
        k.set(c);
        EXPECT_EQ(paintError(c), k.message) << k.what;
        // A failed check leaves no symbol behind.
        EXPECT_EQ(c.bitmap(), nullptr) << k.what;
    }
    // Structured-append values are only checked when it is on; a Rune ignores Code.
    TAztecCode off;
    // structuredAppend is off, so the index of 99 is never checked.
    off.structuredAppendIndex = 99;
    off.Code = u"\u0416";
    // With a Rune of 7, Code is not encoded, so its character above U+00FF is not refused either.
    off.Rune = 7;
    EXPECT_EQ(paintError(off), "(no exception)");
}

TEST(AztecCode, ModulesAndExtent)
{
    // 15 x 15 at ModuleSize 4 and Margin 30: modules at x = 30, 34, ..., 86;
    // CurrentX = 30 + 14 * 4, the left edge of the last column.
    TAztecCode c;
    c.Code = u"AB";
    c.BackColor = 0x00FF00;
    TBitmap image(200, 200);
    // "AB" fits the default preferred size, which is the one selected.
    c.paintBarcode(image.Canvas());
    ASSERT_NE(c.bitmap(), nullptr);
    EXPECT_EQ(c.selectedConfiguration(), TAztecConfiguration::CONFIGURATION_15X15_COMPACT);
    EXPECT_EQ(c.CurrentX(), 86);
    EXPECT_EQ(c.CurrentY(), 86);
    const TAztecMap& m = *c.bitmap();
    // The module map is addressed from its centre: a 15 x 15 symbol spans -7 to 7 on each axis.
    for (int y = -7; y <= 7; ++y)
        for (int x = -7; x <= 7; ++x) {
            const int v = m.getValueAt(x, y);
            // Map values 1 and 3 paint in BarColor; every other value leaves the background.
            const TColor expected = v == 1 || v == 3 ? clBlack : TColor{0x00FF00};
            // Module -7 starts at the margin, x = 30, and module 7 at 30 + 14 * 4 = 86.
            const int px = 30 + (x + 7) * 4, py = 30 + (y + 7) * 4;
            ASSERT_EQ(image.pixel(px, py), expected) << x << ", " << y;
            // px + 3 is the last pixel of a 4-pixel module, so each module is painted solid.
            ASSERT_EQ(image.pixel(px + 3, py + 3), expected) << x << ", " << y;
        }
    EXPECT_EQ(image.pixel(29, 29), TColor{0x00FF00});
    // Pixel 29 lies in the margin and 90 = 86 + 4 lies just past the last module, so neither is
    // painted dark.
    EXPECT_EQ(image.pixel(90, 90), TColor{0x00FF00});
    // The 1:1 image holds the whole symbol, also with a margin narrower than a module.
    c.Margin = 1;
    c.ModuleSize = 5;
    // measure() adds the margin to 15 modules of 5 pixels: 1 + 75 = 76.
    const TPoint size = c.measure();
    EXPECT_EQ(size.x, 1 + 14 * 5 + 5);
    c.offsetX = 10;
    c.offsetY = -3;
    TBitmap shifted(200, 200);
    c.paintBarcode(shifted.Canvas());
    // The offsets shift the painted position: 10 + 1 + 70 = 81 across and -3 + 1 + 70 = 68 down.
    EXPECT_EQ(c.CurrentX(), 10 + 1 + 14 * 5);
    EXPECT_EQ(c.CurrentY(), -3 + 1 + 14 * 5);
}

TEST(AztecCode, RebuildAndPaintingBeforeAnyBuild)
{
    TAztecCode c;
    // With rebuild off and no symbol built, paintBarcode builds nothing and fills only the
    // background.
    c.rebuild = false; // nothing built yet: the background alone
    c.BackColor = 0x123456;
    TBitmap image(120, 120);
    c.paintBarcode(image.Canvas());
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 120; x += 7)
            ASSERT_EQ(image.pixel(x, y), TColor{0x123456});
    // With no modules, CurrentX stops at the margin, 30.
    EXPECT_EQ(c.CurrentX(), 30);
    // A built symbol is painted again, unchanged, while rebuild is false.
    c.rebuild = true;
    c.Code = u"first";
    c.paintBarcode(image.Canvas());
    // The flag is left as set, so every later paint rebuilds until the caller clears it.
    EXPECT_TRUE(c.rebuild); // never cleared by the control
    const ModuleMatrix first = c.bitmap()->modules();
    c.rebuild = false;
    c.Code = u"second, and much longer than the first";
    c.paintBarcode(image.Canvas());
    // With rebuild off, the changed Code is ignored and the old modules are painted again.
    EXPECT_EQ(c.bitmap()->modules(), first);
    c.rebuild = true;
    c.paintBarcode(image.Canvas());
    // Turning rebuild back on encodes the new, longer Code.
    EXPECT_NE(c.bitmap()->modules(), first);
}

// A Rune is not one of the configurations: its map has MaxX 6, that is 13 modules from -6 to 6,
// and CurrentX is 5 + 12 * 3 = 41.
TEST(AztecCode, RunesPaintElevenModulesInAThirteenModuleArea)
{
    TAztecCode c;
    c.Rune = 0;
    c.ModuleSize = 3;
    c.Margin = 5;
    TBitmap image(100, 100);
    c.paintBarcode(image.Canvas());
    ASSERT_NE(c.bitmap(), nullptr);
    EXPECT_EQ(c.selectedConfiguration(), TAztecConfiguration::CONFIGURATION_NONE);
    EXPECT_EQ(c.bitmap()->MaxX(), 6);
    EXPECT_EQ(c.CurrentX(), 5 + 12 * 3);
    // The outer ring is light, the orientation corner at (-5, -5) dark.
    EXPECT_EQ(image.pixel(5, 5), clWhite);
    EXPECT_EQ(image.pixel(5 + 3, 5 + 3), clBlack);
}

} // namespace
} // namespace quenzo
