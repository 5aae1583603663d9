// Property ranges are declared in the property tables: every control refuses
// a value just outside a declared range with the one message and accepts the
// limits themselves. The rows every control shares come from one place.
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/maxicode/Maxicode.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/aztec/AztecCode.h"
#include "support/PaintError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quenzo {
namespace {

using testing::paintError;

// Each call builds fresh controls of every kind, so a test can make as many independent copies as
// it needs. QRCode and MicroQRCode get short data here because the shared-rows test expects their
// default paint to give "(no exception)".
std::vector<std::function<std::unique_ptr<TSymbolControl>()>> controls()
{
    return {
        [] {
            auto c = std::make_unique<TBarcode1D>();
            c->Font.reset();
            return c;
        },
        [] { return std::make_unique<TPDF417>(); },
        [] { return std::make_unique<TMicroPDF417>(); },
        [] { return std::make_unique<TDatamatrix>(); },
        [] {
            auto c = std::make_unique<TQRCode>();
            c->code = u"QUENZO";
            return c;
        },
        [] { return std::make_unique<TMaxicode>(); },
        [] {
            auto c = std::make_unique<TMicroQRCode>();
            c->code = u"12345";
            return c;
        },
        [] { return std::make_unique<TAztecCode>(); },
    };
}

// A range error is recognised by the phrase every range message contains, so a limit value that
// fails for some other reason is not taken for a range error.
bool isRangeError(const std::string& message) { return message.find(" must be between ") != std::string::npos; }

TEST(PropertyRanges, EveryRangedIntegerIsCheckedAtItsLimits)
{
    for (const auto& make : controls()) {
        const auto probe = make();
        const std::string symbology(probe->frameLayout().symbology);
        int ranged = 0;
        for (const PropertyInfo& p : probe->properties()) {
            // Only integer rows that declare a range are probed here; ranged enumerations are
            // checked by the next test.
            if (!p.range || p.type != PropertyType::Integer)
                continue;
            ++ranged;
            const std::string name(p.name);
            const int low = p.range->low;
            const int high = p.range->high;
            ASSERT_LT(low, high) << symbology << ' ' << name;
            // These keep low - 1 and high + 1 inside int, so the probes below cannot overflow.
            ASSERT_GT(low, INT_MIN) << symbology << ' ' << name;
            ASSERT_LT(high, INT_MAX) << symbology << ' ' << name;
            const std::string allowed = " must be between " + std::to_string(low) + " and " + std::to_string(high);
            for (int outside : {low - 1, high + 1}) {
                auto c = make();
                // setProperty accepts a value outside the range without complaint. The range is
                // only checked when the control paints, which is where the message appears. With
                // X, ranged 1 to 1000, setting 1001 makes the paint fail with the symbology
                // followed by ": X must be between 1 and 1000 (is 1001)".
                setProperty(*c, c->properties(), name, std::to_string(outside));
                EXPECT_EQ(paintError(*c, 10, 10),
                          symbology + ": " + name + allowed + " (is " + std::to_string(outside) + ")");
            }
            // Each probe uses a fresh control, so a value set by one probe cannot carry over into
            // the next.
            for (int limit : {low, high}) {
                auto c = make();
                setProperty(*c, c->properties(), name, std::to_string(limit));
                // At a limit the paint may still fail for another reason, but never with a range
                // message.
                EXPECT_FALSE(isRangeError(paintError(*c, 10, 10))) << symbology << ' ' << name << '=' << limit;
            }
        }
        // Each control must declare at least five ranged integer rows, so a table that lost its
        // ranges fails here.
        EXPECT_GE(ranged, 5) << symbology;
    }
}

TEST(PropertyRanges, EnumerationOrdinalsOutsideTheirNamesAreRefused)
{
    // A ranged enumeration allows exactly the ordinals that have names.
    for (const auto& make : controls()) {
        const auto c = make();
        for (const PropertyInfo& p : c->properties())
            if (p.range && p.type == PropertyType::Enumeration) {
                // A ranged enumeration has low 0 and a high one less than its count of names.
                EXPECT_EQ(p.range->low, 0) << p.name;
                EXPECT_EQ(p.range->high + 1, static_cast<int>(p.enumNames.size())) << p.name;
            }
    }
    TMicroPDF417 c;
    // The ordinal is assigned directly, bypassing setProperty, and is still caught at paint. By
    // the check above, the 33 in the message means preferredFormat has 34 names.
    c.preferredFormat = static_cast<TMicroPDF417Formats>(-1);
    EXPECT_EQ(paintError(c), "MicroPDF417: preferredFormat must be between 0 and 33 (is -1)");
}

// The rows every control shares are listed once each and reach the
// control's own offsets, area and extent.
TEST(FrameProperties, EveryControlListsTheSharedRowsOnce)
{
    for (const auto& make : controls()) {
        auto c = make();
        const PropertyTable table = c->properties();
        const std::string symbology(c->frameLayout().symbology);
        for (const char* name : {"offsetX", "offsetY", "Width", "Height", "CurrentX", "CurrentY"}) {
            // The rows are counted over the whole table, so a shared row that a control also lists
            // itself shows up as a count of 2.
            const auto count =
                std::count_if(table.begin(), table.end(), [&](const PropertyInfo& p) { return p.name == name; });
            EXPECT_EQ(count, 1) << symbology << ' ' << name;
        }
        for (const char* name : {"offsetX", "offsetY", "Width", "Height"}) {
            const auto r = propertyRange(table, name);
            ASSERT_TRUE(r) << symbology << ' ' << name;
            // All four shared rows carry the same symmetric bound.
            EXPECT_EQ(r->low, -268435456) << symbology << ' ' << name;
            EXPECT_EQ(r->high, 268435456) << symbology << ' ' << name;
        }
        setProperty(*c, table, "offsetX", "3");
        setProperty(*c, table, "offsetY", "-4");
        setProperty(*c, table, "Width", "50");
        setProperty(*c, table, "Height", "60");
        EXPECT_EQ(c->offsetX, 3) << symbology;
        EXPECT_EQ(c->offsetY, -4) << symbology;
        EXPECT_EQ(c->Width, 50) << symbology;
        EXPECT_EQ(c->Height, 60) << symbology;
        // With these four values set, every control paints without an exception.
        EXPECT_EQ(paintError(*c), "(no exception)") << symbology;
        // The read-only rows report the extent the paint just left, so their text matches
        // CurrentX() and CurrentY().
        EXPECT_EQ(getProperty(*c, table, "CurrentX"), std::to_string(c->CurrentX())) << symbology;
        EXPECT_EQ(getProperty(*c, table, "CurrentY"), std::to_string(c->CurrentY())) << symbology;
        // After a successful paint, CurrentX is no longer 0 for any control.
        EXPECT_NE(c->CurrentX(), 0) << symbology;
        EXPECT_TRUE(findProperty(table, "CurrentX")->readOnly()) << symbology;
        EXPECT_TRUE(findProperty(table, "CurrentY")->readOnly()) << symbology;
    }
}

TEST(PropertyRanges, ARangeIsFoundByName)
{
    TBarcode1D c;
    const auto x = propertyRange(c.properties(), "X");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->low, 1);
    EXPECT_EQ(x->high, 1000);
    // propertyRange gives an empty result instead of throwing, both for a row with no range and
    // for a name no row has.
    EXPECT_FALSE(propertyRange(c.properties(), "Code"));
    EXPECT_FALSE(propertyRange(c.properties(), "Nope"));
}

} // namespace
} // namespace quenzo
