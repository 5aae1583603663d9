// Random QR Code symbols over every level, fixed and searched versions,
// fixed modes and automatic switching (numeric, alphanumeric, byte and
// Kanji runs), ECI, structured append, rotation and the ~~, ~dNNN and
// ~eNNNNNN escapes, read back by zxing-cpp.
#include "RoundTrip.h"
#include "quenzo/frame/Text.h"
#include "quenzo/qr/QRCode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

namespace quenzo::roundtrip {
namespace {

using Values = std::vector<std::int32_t>;

// The same 45-character alphanumeric set used by the Micro QR test.
constexpr std::string_view alphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// A Shift JIS double-byte code as the QR Kanji mode takes it.
std::int32_t kanji(Random& random)
{
    const int first = chance(random, 0.8) ? uniform(random, 0x88, 0x9F) : uniform(random, 0xE0, 0xEA);
    int second = uniform(random, 0x40, 0xFC);
    if (second == 0x7F)
        second = 0x80;
    return first << 8 | second;
}

// The bytes a reader reports for the values: a Kanji code as its two bytes.
std::string bytesOf(const Values& values)
{
    std::string out;
    for (std::int32_t v : values) {
        if (v > 0xFF)
            out += static_cast<char>(v >> 8);
        out += static_cast<char>(v & 0xFF);
    }
    return out;
}

// Widens each byte as unsigned, so for example 0xE9 becomes value 233.
Values valuesOf(const std::string& bytes)
{
    Values v;
    for (unsigned char c : bytes)
        v.push_back(c);
    return v;
}

// An `eci` of -1 means no ECI property is set. `counter` and `index` count structured-append parts
// from 1.
struct Qr {
    TQRCodeEncoding encoding = TQRCodeEncoding::ENC_AUTO;
    TQRCodeECLevel level = TQRCodeECLevel::LEVEL_L;
    int version = 1;
    bool automatic = true;
    int eci = -1;
    bool tilde = false;
    bool append = false;
    int counter = 1, index = 1;
    int rotation = 0;
    int moduleWidth = 3;
};

Case qrCase(Random& random)
{
    static const TQRCodeEncoding encodings[] = {TQRCodeEncoding::ENC_AUTO, TQRCodeEncoding::ENC_AUTO,
                                                TQRCodeEncoding::ENC_AUTO, TQRCodeEncoding::ENC_BYTE,
                                                TQRCodeEncoding::ENC_NUMERIC, TQRCodeEncoding::ENC_ALPHA,
                                                TQRCodeEncoding::ENC_KANJI};
    Qr q;
    q.encoding = pick(random, encodings);
    // Levels 0 to 3 are L, M, Q and H, in the order of `levelNames`.
    q.level = static_cast<TQRCodeECLevel>(uniform(random, 0, 3));
    // The rotation is 0, 90, 180 or 270 degrees.
    q.rotation = 90 * uniform(random, 0, 3);
    q.moduleWidth = uniform(random, 3, 4); // zxing-cpp 1.4 misses large versions drawn with 2-pixel modules
    if (chance(random, 0.1)) {
        q.append = true;
        // At most 16 parts, and `index` always falls within `counter`.
        q.counter = uniform(random, 1, 16);
        q.index = uniform(random, 1, q.counter);
    }
    // Lengths within the capacity of version 40 at level H for each mode.
    Values values;
    std::string expectedText; // for ECI symbols: the text the reader decodes
    switch (q.encoding) {
    case TQRCodeEncoding::ENC_NUMERIC:
        values = valuesOf(mixedText(random, length(random, 3000), {digits}));
        break;
    case TQRCodeEncoding::ENC_ALPHA:
        values = valuesOf(mixedText(random, length(random, 1800), {alphanumeric}));
        break;
    case TQRCodeEncoding::ENC_KANJI:
        for (int i = length(random, 700); i > 0; --i)
            values.push_back(kanji(random));
        break;
    case TQRCodeEncoding::ENC_BYTE:
        values = valuesOf(mixedText(random, length(random, 1200), {upper, lower, digits, punctuation, controls, highBytes()}));
        break;
    default: { // runs of every mode
        const int n = length(random, 900);
        while (static_cast<int>(values.size()) < n) {
            // Runs reach up to 30 values three times in ten; otherwise they stay at 8 or fewer.
            const int run = uniform(random, 1, chance(random, 0.3) ? 30 : 8);
            switch (uniform(random, 0, 4)) {
            case 0:
                for (int i = 0; i < run; ++i)
                    values.push_back(kanji(random));
                break;
            case 1:
                for (char c : mixedText(random, run, {digits}))
                    values.push_back(static_cast<unsigned char>(c));
                break;
            case 2:
                for (char c : mixedText(random, run, {alphanumeric}))
                    values.push_back(static_cast<unsigned char>(c));
                break;
            default:
                for (char c : mixedText(random, run, {lower, punctuation, controls, highBytes()}))
                    values.push_back(static_cast<unsigned char>(c));
                break;
            }
        }
        break;
    }
    }
    // This is false if any Kanji code is present, and such data then gets neither ECI nor escapes.
    const bool bytesOnly = std::all_of(values.begin(), values.end(), [](std::int32_t v) { return v < 0x100; });
    // An ECI on byte data: UTF-8 (26) or Latin-1 (3), as property or escape.
    if (bytesOnly && q.encoding != TQRCodeEncoding::ENC_NUMERIC && q.encoding != TQRCodeEncoding::ENC_ALPHA &&
        chance(random, 0.2)) {
        // ECI 26 replaces the values with the UTF-8 bytes of new text. Its units stop below
        // 0xD800, so none is a surrogate and each unit is one code point. For example, U+4E16
        // becomes three bytes.
        if (chance(random, 0.5)) {
            q.eci = 26;
            std::u16string text; // random text of any plane, as UTF-8 bytes
            for (int i = length(random, 200); i > 0; --i)
                text.push_back(static_cast<char16_t>(chance(random, 0.5) ? uniform(random, 0x20, 0x7E)
                                                                         : uniform(random, 0xA0, 0xD7FF)));
            expectedText = toUtf8(text);
            values = valuesOf(expectedText);
        } else {
            // ECI 3 keeps the values. The expected text reads them as Latin-1 and converts them to
            // UTF-8, so 0xE9 is expected as "é" (C3 A9).
            q.eci = 3;
            std::u16string latin1(values.begin(), values.end());
            expectedText = toUtf8(latin1);
        }
    }
    q.tilde = bytesOnly && chance(random, 0.3);
    std::u16string code;
    if (q.tilde) {
        // Half of the escaped ECI cases prefix a ~e escape instead of setting the property, but
        // only when there is text to put it in front of.
        std::string written = withTildes(random, bytesOf(values));
        if (q.eci >= 0 && chance(random, 0.5) && !written.empty()) {
            written.insert(0, q.eci == 26 ? "~e000026" : "~e000003");
            q.eci = -1; // given by the escape instead of the property
        }
        code = units(written);
    } else {
        code.assign(values.begin(), values.end());
    }
    // A fixed version must hold the data: short data fits every version and level.
    if (chance(random, 0.2) && values.size() <= 7 && q.eci < 0 && !q.tilde) {
        q.automatic = false;
        q.version = uniform(random, 1, 40);
    } else {
        // Seven times in ten the search starts at version 1 and grows from there.
        q.version = chance(random, 0.7) ? 1 : uniform(random, 1, 40);
    }

    static const char* const levelNames[] = {"L", "M", "Q", "H"};
    std::string description = std::string(qrEncodingNames[static_cast<int>(q.encoding)]) + ", level " +
                              levelNames[static_cast<int>(q.level)] + ", version " + std::to_string(q.version) +
                              (q.automatic ? " or larger" : "") + ", " + std::to_string(values.size()) + " values";
    if (q.eci >= 0)
        description += ", ECI " + std::to_string(q.eci);
    if (q.tilde)
        description += ", tilde";
    if (q.append)
        description += ", part " + std::to_string(q.index) + " of " + std::to_string(q.counter);
    description += ", rotation " + std::to_string(q.rotation) + ": \"" + printable(toUtf8(code.substr(0, 40))) + "\"";

    // Text is compared only for ECI cases. All others compare raw bytes.
    const bool compareText = !expectedText.empty();
    return {compareText ? expectedText : bytesOf(values), description, [q, code, compareText]() -> Reading {
                TQRCode c;
                c.code = code;
                c.encoding = q.encoding;
                c.correctionLevel = q.level;
                c.preferredVersion = q.version;
                c.autoConfigurate = q.automatic;
                c.eci = q.eci;
                c.processTilde = q.tilde;
                c.structuredAppend = q.append;
                c.structuredAppendCounter = q.counter;
                c.structuredAppendIndex = q.index;
                c.rotation = q.rotation;
                c.moduleWidth = q.moduleWidth;
                const auto image = testing::render(c);
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::QRCode);
                const auto result = testing::decodeResult(*image, hints);
                if (!result)
                    return std::nullopt;
                // The reader counts `sequenceIndex` from 0, hence `index - 1`. On a mismatch it
                // returns a description string that cannot equal the expected data.
                if (q.append && (result->sequenceIndex() != q.index - 1 || result->sequenceSize() != q.counter))
                    return "(part " + std::to_string(result->sequenceIndex() + 1) + " of " +
                           std::to_string(result->sequenceSize()) + ")";
                if (compareText)
                    return result->text();
                return std::string(result->bytes().begin(), result->bytes().end());
            }};
}

TEST(QrRoundTrip, EveryLevelModeAndVersion) { run("QR Code", 40'000'000, qrCase); }

} // namespace
} // namespace quenzo::roundtrip
