/*
 * Drives one symbol control from fuzzer input and aborts on any broken rule. It first sets the
 * data property, then a fuzz-chosen number of other properties with values from type-specific
 * generators, then measures and paints once or twice. Finally it reads every property back and
 * sets it again. All choices come, in call order, from one FuzzedDataProvider, so the same input
 * replays the same run, and QUENZO_FUZZ_TRACE shows it. Refusals through Exception are allowed,
 * but each must carry a non-empty, one-line message. Every other failure goes through fail.
 */
#include "ControlFuzzer.h"

#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SvgCanvas.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quenzo::fuzz {

namespace {

// Longest data text a run builds, in bytes of UTF-8: above every
// symbology's capacity, so that "too long" is reached as well.
constexpr std::size_t MaxDataBytes = 4000;
// exercise draws between 0 and this many property assignments per run.
constexpr int MaxPropertySets = 16;

// exercise keeps the last writable one of these names that the control has.
constexpr std::array<std::string_view, 3> dataPropertyNames{"Code", "code", "data"};

// Boundaries around zero and powers of ten and two, and the ends of the int range, turned to text
// by integerText.
constexpr std::array<int, 33> integerExtremes{
    INT_MIN, INT_MIN + 1, -1000000, -65536, -1001, -1000, -2, -1, 0, 1, 2, 3, 4, 7, 30, 90, 99, 100,
    999, 1000, 1001, 4998, 4999, 65535, 65536, 99999, 100000, 999999, 1000000, 1 << 30, (1 << 30) + 1,
    INT_MAX - 1, INT_MAX,
};

// Includes negative zero, the smallest subnormal, 2147483648 just above INT_MAX, and values near
// the double range's ends.
constexpr std::array<double, 14> doubleExtremes{
    0.0, -0.0, 0.45, 0.5, 0.8, 1.0, -1.0, 3.5, 100.0, 1e9, 2147483648.0, 1e308, -1e308, 4.9e-324,
};

// Pieces of data text: the escapes of every control, their malformed and
// boundary forms, and characters from each class a symbology treats apart.
constexpr std::array<std::string_view, 40> dataTokens{
    "~",       "~~",       "~d",       "~d0",     "~d000", "~d032",  "~d127", "~d128",   "~d255", "~d256",
    "~d999",   "~dA12",    "~e",       "~e000003", "~e999999", "~e1234567", "~1", "~2", "~3", "~5",
    "~6",      "~7",       "~8",       "~9",      "~X",    "~@",     "~F",    "~m",      "~i",    "~C",
    "\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "\xFF", std::string_view("\0", 1), "\r\n", "\x1d", " ", "0", "A",
};

// Text values for the other string properties: the ones that select
// something, and the awkward ones.
constexpr std::array<std::string_view, 20> stringValues{
    "", "A", "B", "C", "D", "a", "0", "1", "2", "12", "12345", "99999", "1234567890", "123456789012345678",
    "1234567890123456789", "ABC", "~d032", "\xC3\xBF", "\xE6\xBC\xA2", "FILE-ID-42",
};

// QUENZO_FUZZ_TRACE=1 prints what a run does, to replay a finding by hand:
//   QUENZO_FUZZ_TRACE=1 build-fuzz/fuzz/fuzz_pdf417 build-fuzz/fuzz/findings/pdf417-crash-...
bool tracing()
{
    // A function-local static, so the environment is read only on the first call.
    static const bool on = std::getenv("QUENZO_FUZZ_TRACE") != nullptr;
    return on;
}

void trace(const std::string& line)
{
    if (tracing())
        std::fprintf(stderr, "quenzo fuzz: %s\n", line.c_str());
}

// Aborting after printing makes libFuzzer keep the input as a crash.
[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "quenzo fuzz finding: %s: %s\n", what, detail.c_str());
    std::abort();
}

// A documented failure: one line that says what is wrong.
void checkMessage(const Exception& e)
{
    // Rule for every refusal: a non-empty message with no carriage return or line feed.
    const std::string message = e.what();
    if (message.empty())
        fail("empty exception message", "");
    if (message.find_first_of("\r\n") != std::string::npos)
        fail("exception message of more than one line", message);
}

std::string integerText(FuzzedDataProvider& in)
{
    // Cases 0 and 1 both pick an extreme, giving extremes two chances in six.
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
    case 1:
        return std::to_string(in.PickValueInArray(integerExtremes));
    case 2:
        return std::to_string(in.ConsumeIntegralInRange(-5, 60));
    case 3:
        return std::to_string(in.ConsumeIntegral<int>());
    case 4:
        return std::to_string(in.ConsumeIntegralInRange(0, 1000));
    default: // malformed or out of range
        // Empty, a sign alone, trailing junk, a leading space, one past INT_MAX and INT_MIN, and a
        // hex prefix.
        return std::string(
            in.PickValueInArray<std::string_view>({"", "+", "-", "12x", " 5", "2147483648", "-2147483649", "0x10"}));
    }
}

std::string doubleText(FuzzedDataProvider& in)
{
    double value = 0;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        value = in.PickValueInArray(doubleExtremes);
        break;
    case 1:
        value = in.ConsumeFloatingPointInRange(0.0, 2.0);
        break;
    case 2:
        value = in.ConsumeFloatingPoint<double>();
        break;
    default:
        // Malformed texts are returned as they are, without formatting.
        return std::string(in.PickValueInArray<std::string_view>({"", "nan", "inf", "-inf", "1e999", "0.5x"}));
    }
    char buffer[64];
    // to_chars writes the shortest text that reads back to the same double, e.g. 0.45 as "0.45";
    // on an error the text is "0".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string colorText(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        // Decimal values within 24 bits, 0 to 16777215.
        return std::to_string(in.ConsumeIntegralInRange(0, 0xFFFFFF));
    case 1:
        return std::string(in.PickValueInArray<std::string_view>({"0", "16777215", "#000000", "#FFFFFF", "#12ab9F"}));
    case 2:
        // Any unsigned, usually above 24 bits.
        return std::to_string(in.ConsumeIntegral<unsigned>());
    default:
        // A bare '#', five hex digits, non-hex digits, a negative value and one past 0xFFFFFF.
        return std::string(in.PickValueInArray<std::string_view>({"", "#", "#12345", "#GGGGGG", "-1", "16777216"}));
    }
}

std::string enumerationText(FuzzedDataProvider& in, const PropertyInfo& p)
{
    // One time in sixteen, and always when the property lists no names, the text is not one of its
    // names.
    if (p.enumNames.empty() || in.ConsumeIntegralInRange(0, 15) == 0)
        return std::string(in.PickValueInArray<std::string_view>({"", "0", "auto", "NOT_A_VALUE"}));
    return std::string(p.enumNames[in.ConsumeIntegralInRange<std::size_t>(0, p.enumNames.size() - 1)]);
}

std::string dataText(FuzzedDataProvider& in)
{
    std::string text;
    // Up to 40 pieces, stopping once MaxDataBytes is reached; the last piece can overshoot by up
    // to 3,000 bytes.
    const int pieces = in.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < pieces && text.size() < MaxDataBytes; ++i) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            text += in.ConsumeRandomLengthString(24);
            break;
        case 1:
            text += in.PickValueInArray(dataTokens);
            break;
        case 2: { // a run of digits
            const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, 64);
            for (std::size_t k = 0; k < n; ++k)
                text += static_cast<char>('0' + (in.ConsumeIntegral<std::uint8_t>() % 10));
            break;
        }
        case 3: { // one character many times: reaches every capacity cheaply
            // Any ASCII code, NUL and control characters included.
            const char c = static_cast<char>(in.ConsumeIntegralInRange(0, 127));
            text.append(in.ConsumeIntegralInRange<std::size_t>(1, 3000), c);
            break;
        }
        case 4: { // upper case letters, digits and space
            const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, 32);
            for (std::size_t k = 0; k < n; ++k)
                text += "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ"[in.ConsumeIntegralInRange(0, 36)];
            break;
        }
        default: // bytes 128 to 255 as Latin-1 characters
            // Lead byte 0xC2 or 0xC3 with a continuation byte 0x80 to 0xBF is UTF-8 for U+0080 to
            // U+00FF; e.g. C3 A9 is U+00E9.
            text += static_cast<char>(0xC2 + in.ConsumeIntegralInRange(0, 1));
            text += static_cast<char>(0x80 + in.ConsumeIntegralInRange(0, 63));
            break;
        }
    }
    // Cutting to the limit can split a multi-byte UTF-8 sequence at the end.
    if (text.size() > MaxDataBytes)
        text.resize(MaxDataBytes);
    return text;
}

std::string valueText(FuzzedDataProvider& in, const PropertyInfo& p)
{
    switch (p.type) {
    case PropertyType::Integer:
        return integerText(in);
    case PropertyType::Boolean:
        // "yes" comes one time in 21; otherwise "true" or "false".
        return in.ConsumeIntegralInRange(0, 20) == 0 ? std::string("yes") : in.ConsumeBool() ? "true" : "false";
    case PropertyType::Double:
        return doubleText(in);
    case PropertyType::Color:
        return colorText(in);
    case PropertyType::Enumeration:
        return enumerationText(in, p);
    case PropertyType::String:
        if (in.ConsumeBool())
            return std::string(in.PickValueInArray(stringValues));
        // Half the time a listed value, else 32 random bytes at most or a full data text.
        return in.ConsumeBool() ? in.ConsumeRandomLengthString(32) : dataText(in);
    }
    // Reached only for a type the switch does not list; the value is then empty.
    return {};
}

// Sets a property; a refused value must be refused with a good message.
void trySet(TSymbolControl& control, const PropertyInfo& p, const std::string& value)
{
    // The shown form is built only while tracing.
    if (tracing()) {
        std::string shown;
        for (unsigned char c : value.substr(0, 200)) {
            char buffer[8];
            // Printable ASCII stays; any other byte becomes \xHH, which with its NUL fits the
            // 8-byte buffer.
            std::snprintf(buffer, sizeof buffer, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
            shown += buffer;
        }
        // At most 200 bytes are shown; a longer value gets its full length appended.
        if (value.size() > 200)
            shown += "...\" (" + std::to_string(value.size()) + " bytes)";
        else
            shown += '"';
        trace(std::string(p.name) + " = \"" + shown);
    }
    try {
        // Only Exception counts as a refusal; any other exception type leaves trySet.
        setProperty(control, control.properties(), p.name, value);
    } catch (const Exception& e) {
        trace(std::string("  refused: ") + e.what());
        checkMessage(e);
    }
}

bool paintable(std::int64_t width, std::int64_t height)
{
    // The product is taken in 64 bits so two int sides cannot overflow it.
    return width > 0 && height > 0 && width <= TBitmap::MaxSide && height <= TBitmap::MaxSide &&
           width * height <= MaxPaintedPixels;
}

void paint(TSymbolControl& control, bool autoSize)
{
    trace("measure");
    const TPoint size = control.measure();
    // The layout is read right after measuring, for the end-position check below.
    const FrameLayout layout = control.frameLayout();
    trace("  " + std::to_string(size.x) + " x " + std::to_string(size.y));
    // A bitmap is painted only within the size limits, e.g. not for a 0 x 0 measure.
    if (paintable(size.x, size.y)) {
        trace("paint a bitmap");
        TBitmap image(size.x, size.y);
        control.paintBarcode(image.Canvas());
        // The painting run must end where the measuring run did.
        if (control.CurrentX() + layout.rightMargin != size.x || control.CurrentY() + layout.bottomMargin != size.y)
            fail("paint and measure disagree",
                 std::to_string(size.x) + " x " + std::to_string(size.y) + " measured, painted to " +
                     std::to_string(control.CurrentX()) + ", " + std::to_string(control.CurrentY()));
    }
    // An SVG needs no pixel buffer, so any positive size is painted, even beyond the bitmap
    // limits.
    if (size.x > 0 && size.y > 0) {
        trace("paint an SVG canvas");
        TSvgCanvas svg(size.x, size.y);
        control.paintBarcode(svg);
        if (svg.document().empty())
            fail("empty SVG document", "");
    }
    // The auto-size paths need the control's own Width and Height to be paintable too.
    if (!autoSize || !paintable(control.Width, control.Height))
        return;
    if (paintable(size.x, size.y)) {
        trace("paintBarcodeAutoSize");
        // A fixed 64 x 64 target, whatever the measured size.
        TBitmap target(64, 64);
        control.paintBarcodeAutoSize(target.Canvas());
    }
    // Paint is skipped only when the layout auto-fits and the measured size is out of limits.
    if (!layout.autoFit || paintable(size.x, size.y)) {
        trace("Paint");
        control.Paint();
    }
}

} // namespace

void exercise(TSymbolControl& control, const std::uint8_t* data, std::size_t size)
{
    // Every Consume call below takes input in order, so reordering them changes what an input
    // means.
    FuzzedDataProvider in(data, size);
    const PropertyTable table = control.properties();

    const PropertyInfo* dataProperty = nullptr;
    for (std::string_view name : dataPropertyNames)
        if (const PropertyInfo* p = findProperty(table, name); p && !p->readOnly())
            dataProperty = p;
    // The data goes in first, so the later property sets act on a control that already holds data.
    if (dataProperty)
        trySet(control, *dataProperty, dataText(in));

    const int sets = in.ConsumeIntegralInRange(0, MaxPropertySets);
    for (int i = 0; i < sets; ++i) {
        // Any property may be picked, read-only ones included.
        const PropertyInfo& p = table[in.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)];
        if (p.readOnly()) {
            // writing must be refused, with a message
            try {
                // Setting "0" on a read-only property must throw an Exception; success is a
                // finding.
                setProperty(control, table, p.name, "0");
                fail("read-only property written", std::string(p.name));
            } catch (const Exception& e) {
                checkMessage(e);
            }
            continue;
        }
        trySet(control, p, valueText(in, p));
    }
    // Both flags are read after the property sets; once input runs out they are false.
    const bool autoSize = in.ConsumeBool();
    const bool twice = in.ConsumeBool();

    // The second run paints again on the same control.
    for (int run = 0; run < (twice ? 2 : 1); ++run) {
        try {
            // A refusal while painting is allowed if its message follows checkMessage's rules.
            paint(control, autoSize);
        } catch (const Exception& e) {
            trace(std::string("  refused: ") + e.what());
            checkMessage(e);
        }
    }
    // Every value reads as text that sets it again.
    for (const PropertyInfo& p : table) {
        // Each getter runs, read-only properties included, before those are skipped.
        const std::string text = p.get(control);
        if (p.readOnly())
            continue;
        try {
            // Setting the text a getter produced must succeed; a refusal aborts with property,
            // text and message.
            p.set(control, text);
        } catch (const Exception& e) {
            fail("a property refuses its own value", std::string(p.name) + " = \"" + text + "\": " + e.what());
        }
    }
}

} // namespace quenzo::fuzz
