// Random Micro QR Code symbols over every version and level, fixed and
// searched versions, fixed modes and automatic switching (numeric,
// alphanumeric, byte and Kanji runs) and the ~~ and ~dNNN escapes, read
// back by zxing-cpp.
#include "RoundTrip.h"
#include "quenzo/frame/Text.h"
#include "quenzo/qr/MicroQRCode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

namespace quenzo::roundtrip {
namespace {

using Values = std::vector<std::int32_t>;

// The 45 characters of the alphanumeric mode. They serve as a character set for `mixedText`, both
// for the fixed alphanumeric mode and for alphanumeric runs under automatic switching.
constexpr std::string_view alphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Builds a random Shift JIS double-byte code. The lead byte is 0x88–0x9F eight times in ten, else
// 0xE0–0xEA. The trail byte is 0x40–0xFC, with 0x7F (not a Shift JIS trail byte) moved to 0x80.
// For example, lead 0x93 and trail 0x7F give 0x9380.
std::int32_t kanji(Random& random)
{
    const int first = chance(random, 0.8) ? uniform(random, 0x88, 0x9F) : uniform(random, 0xE0, 0xEA);
    int second = uniform(random, 0x40, 0xFC);
    if (second == 0x7F)
        second = 0x80;
    return first << 8 | second;
}

// Lists the bytes a reader reports. A value above 0xFF gives its high byte, then its low byte, so
// 0x9380 becomes "\x93\x80", while 'A' stays the single byte "A".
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

void append(Values& values, const std::string& text)
{
    // Each byte is read as unsigned, so high bytes become values 0x80–0xFF rather than negative
    // numbers.
    for (unsigned char c : text)
        values.push_back(c);
}

// These settings are captured by value into the reading lambda, so the symbol can be drawn after
// `microCase` returns.
struct Micro {
    TMicroQRCodeEncoding encoding = TMicroQRCodeEncoding::ENC_AUTO;
    TMicroQRCodeECLevel level = TMicroQRCodeECLevel::LEVEL_L;
    int version = 1;
    bool automatic = true;
    bool tilde = false;
    int moduleWidth = 4;
};

// The smallest version that has the fixed mode and the level.
int firstVersion(const Micro& m)
{
    // The version only rises through these checks. Alphanumeric data or level M needs M2, byte or
    // Kanji data needs M3, and level Q needs M4. For example, alphanumeric data at level Q gives
    // 4.
    int v = 1;
    if (m.encoding == TMicroQRCodeEncoding::ENC_ALPHA || m.level == TMicroQRCodeECLevel::LEVEL_M)
        v = 2;
    if (m.encoding == TMicroQRCodeEncoding::ENC_BYTE || m.encoding == TMicroQRCodeEncoding::ENC_KANJI)
        v = 3;
    if (m.level == TMicroQRCodeECLevel::LEVEL_Q)
        v = 4;
    return v;
}

Case microCase(Random& random)
{
    using E = TMicroQRCodeEncoding;
    static const E encodings[] = {E::ENC_AUTO, E::ENC_AUTO, E::ENC_AUTO, E::ENC_BYTE,
                                  E::ENC_NUMERIC, E::ENC_ALPHA, E::ENC_KANJI};
    Micro m;
    m.encoding = pick(random, encodings);
    // The level is 2 (Q) in two cases out of ten; otherwise L (0) or M (1) with equal chance.
    m.level = static_cast<TMicroQRCodeECLevel>(chance(random, 0.2) ? 2 : uniform(random, 0, 1));
    m.moduleWidth = uniform(random, 3, 6);
    // Lengths within the capacity of M4-L for each mode.
    Values values;
    switch (m.encoding) {
    case E::ENC_NUMERIC:
        append(values, mixedText(random, length(random, 35), {digits}));
        break;
    case E::ENC_ALPHA:
        append(values, mixedText(random, length(random, 21), {alphanumeric}));
        break;
    case E::ENC_KANJI:
        // At most 9 Kanji codes are drawn, the limit set for M4-L.
        for (int i = length(random, 9); i > 0; --i)
            values.push_back(kanji(random));
        break;
    case E::ENC_BYTE:
        append(values, mixedText(random, length(random, 15), {upper, lower, digits, punctuation, controls, highBytes()}));
        break;
    default: { // short runs of every mode
        // Runs of 1 to 8 values are appended until the count reaches n, so the last run can
        // overshoot n by up to 7. Draws 3 and 4 both give a byte run, which makes byte runs twice
        // as likely as any other kind.
        const int n = length(random, 24);
        while (static_cast<int>(values.size()) < n) {
            const int run = uniform(random, 1, 8);
            switch (uniform(random, 0, 4)) {
            case 0:
                for (int i = 0; i < run; ++i)
                    values.push_back(kanji(random));
                break;
            case 1:
                append(values, mixedText(random, run, {digits}));
                break;
            case 2:
                append(values, mixedText(random, run, {alphanumeric}));
                break;
            default:
                append(values, mixedText(random, run, {lower, punctuation, controls, highBytes()}));
                break;
            }
        }
        break;
    }
    }
    // This is false as soon as any Kanji code is present.
    const bool bytesOnly = std::all_of(values.begin(), values.end(), [](std::int32_t v) { return v < 0x100; });
    // Escapes are only used when every value fits in a byte and the fixed mode is not Kanji.
    m.tilde = bytesOnly && m.encoding != E::ENC_KANJI && chance(random, 0.3);
    // With escapes, the bytes go through `withTildes` and then `units`. Without them, each value
    // becomes one UTF-16 unit, so a Kanji code stays a single unit.
    const std::u16string code =
        m.tilde ? units(withTildes(random, bytesOf(values))) : std::u16string(values.begin(), values.end());
    m.automatic = chance(random, 0.7);
    // The version is drawn between the smallest one allowed and M4. For example, byte data at
    // level M gives 3 or 4.
    m.version = uniform(random, firstVersion(m), 4);
    if (!m.automatic)
        m.version = chance(random, 0.5) ? 4 : m.version; // a fixed version holds the data more often when large

    std::string description = std::string(microQrEncodingNames[static_cast<int>(m.encoding)]) + ", level " +
                              "LMQ"[static_cast<int>(m.level)] + ", M" + std::to_string(m.version) +
                              (m.automatic ? " or larger" : "") + ", " + std::to_string(values.size()) + " values" +
                              (m.tilde ? ", tilde" : "") + ": \"" + printable(toUtf8(code.substr(0, 40))) + "\"";
    // The expected bytes come from the values, so the same expectation holds whether or not the
    // data was escaped.
    return {bytesOf(values), description, [m, code]() -> Reading {
                TMicroQRCode c;
                c.code = code;
                c.encoding = m.encoding;
                c.correctionLevel = m.level;
                c.preferredVersion = m.version;
                c.autoConfigurate = m.automatic;
                c.processTilde = m.tilde;
                c.moduleWidth = m.moduleWidth;
                const auto image = testing::render(c);
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
                const auto result = testing::decodeResult(*image, hints);
                // A failed decode gives `nullopt`, which means the symbol was not read.
                if (!result)
                    return std::nullopt;
                return std::string(result->bytes().begin(), result->bytes().end());
            }};
}

TEST(MicroQrRoundTrip, EveryVersionLevelAndMode) { run("Micro QR Code", 44'000'000, microCase); }

} // namespace
} // namespace quenzo::roundtrip
