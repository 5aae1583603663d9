// Random Aztec Code symbols over both encodings, every correction level,
// chosen and forced sizes (compact and full-range only), the ~~, ~dNNN, ~f
// and ~eNNNNNN escapes, structured append and reader initialisation, read
// back by zxing-cpp.
#include "RoundTrip.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/frame/Text.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

namespace quenzo::roundtrip {
namespace {

// Builds one random Aztec Code round-trip case. aztecCase draws the options into an Aztec value
// and draws the data bytes. It then adjusts the pair where zxing-cpp or compact symbols need it,
// and returns the expected text, a description and a closure. The closure copies the options into
// a TAztecCode, renders it and decodes the image with zxing-cpp limited to Aztec. It returns the
// read data, nothing when no symbol is found, or a bracketed report when the structured-append or
// reader-initialisation fields do not match.
struct Aztec {
    TAztecEncoding encoding = TAztecEncoding::NORMAL;
    int level = 23;
    TAztecConfiguration preferred = TAztecConfiguration::CONFIGURATION_15X15_COMPACT;
    TAztecConfigurationType type = TAztecConfigurationType::CONFIGURATION_ANY;
    bool automatic = true;
    bool tilde = false;
    // Stays -1 unless the case prefixes the ~e000003 escape, and then it is 3; only its sign is
    // tested later.
    int eci = -1; // written as ~e escape
    bool append = false;
    // Index is one-based here, while the reader reports a zero-based sequence index.
    int index = 1, counter = 2;
    std::string fileId;
    bool readerInit = false;
    int moduleSize = 3;
};

Case aztecCase(Random& random)
{
    Aztec a;
    a.encoding = chance(random, 0.25) ? TAztecEncoding::BINARY : TAztecEncoding::NORMAL;
    // Half the cases keep 23; the others take any level from 0 to 95.
    a.level = chance(random, 0.5) ? 23 : uniform(random, 0, 95);
    a.moduleSize = uniform(random, 2, 4);
    const int kind = uniform(random, 0, 2);
    // The draw 0 to 2 is cast straight to the enum, so only its first three values occur before
    // the size check below.
    a.type = static_cast<TAztecConfigurationType>(kind);
    // Three cases in ten pick any preferred configuration from 0 to 36.
    if (chance(random, 0.3))
        a.preferred = static_cast<TAztecConfiguration>(uniform(random, 0, 36));
    std::string bytes;
    // One case in ten may reach 1500 bytes; the rest stay within 300.
    const int n = length(random, chance(random, 0.1) ? 1500 : 300);
    switch (uniform(random, 0, 4)) {
    case 0:
        bytes = mixedText(random, n, {digits});
        break;
    case 1:
        bytes = mixedText(random, n, {upper, digits, " "});
        break;
    case 2:
        bytes = mixedText(random, n, {upper, lower, digits, punctuation});
        break;
    case 3:
        bytes = mixedText(random, n, {upper, lower, punctuation, controls, highBytes()});
        break;
    default:
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<char>(uniform(random, 0, 255)));
        break;
    }
    // zxing-cpp takes a leading GS (29) for the FNC1 of GS1 data and drops it.
    if (!bytes.empty() && bytes[0] == '\x1d')
        bytes[0] = '+';
    // Compact symbols hold short data only.
    if (a.type == TAztecConfigurationType::CONFIGURATION_COMPACT && bytes.size() > 40)
        a.type = TAztecConfigurationType::CONFIGURATION_ANY;
    // A forced size holds short data at any level.
    if (chance(random, 0.15) && bytes.size() <= 4 && a.level <= 50) {
        // Forcing is kept for data of at most 4 bytes at levels up to 50, so the fixed symbol
        // always has room.
        a.automatic = false;
        // Starts at 1, so configuration 0 is never forced.
        a.preferred = static_cast<TAztecConfiguration>(uniform(random, 1, 36));
    }
    if (chance(random, 0.1)) {
        a.append = true;
        a.counter = uniform(random, 2, 26);
        // Index spans the whole range, e.g. a counter of 5 gives parts 1 to 5.
        a.index = uniform(random, 1, a.counter);
        // Half the appended cases have an empty file id, which the reader must also report empty.
        a.fileId = chance(random, 0.5) ? "" : mixedText(random, uniform(random, 1, 8), {upper, digits});
    }
    a.readerInit = chance(random, 0.05);
    a.tilde = chance(random, 0.3);
    std::string expected = bytes;
    // Only the written code carries escapes; expected keeps the raw bytes.
    std::string written = a.tilde ? withTildes(random, bytes) : bytes;
    // zxing-cpp 1.4 fails on an ECI after a structured-append header (a
    // length error inside the reader), so the two are not combined here.
    if (a.tilde && !a.append && chance(random, 0.3)) {
        // Latin-1 named by an ECI: the reader reports the same characters as UTF-8.
        written.insert(0, "~e000003");
        a.eci = 3;
        // The expected text becomes the UTF-8 form of the bytes as Latin-1, so a byte 0xE9 is
        // expected as 0xC3 0xA9.
        expected = toUtf8(units(bytes));
    }

    std::string description = std::string(aztecEncodingNames[static_cast<int>(a.encoding)]) + ", level " +
                              std::to_string(a.level) + ", " +
                              std::string(aztecConfigurationNames[static_cast<int>(a.preferred)]) +
                              (a.automatic ? " or larger " : " forced ") +
                              std::string(aztecConfigurationTypeNames[static_cast<int>(a.type)]) + ", " +
                              std::to_string(bytes.size()) + " bytes";
    if (a.tilde)
        description += ", tilde";
    if (a.eci >= 0)
        description += ", ECI 3";
    if (a.append)
        description += ", part " + std::to_string(a.index) + " of " + std::to_string(a.counter) + " id \"" + a.fileId + "\"";
    if (a.readerInit)
        description += ", reader initialisation";
    description += ": \"" + printable(bytes.substr(0, 40)) + "\"";

    const std::u16string code = units(written);
    // Options and code are captured by value, so the closure needs nothing from this call.
    return {expected, description, [a, code]() -> Reading {
                TAztecCode c;
                c.Code = code;
                c.Encoding = a.encoding;
                c.CorrectionLevel = a.level;
                c.PreferredConfiguration = a.preferred;
                c.ConfigurationType = a.type;
                c.AutoConfigurate = a.automatic;
                c.ProcessTilde = a.tilde;
                c.structuredAppend = a.append;
                c.structuredAppendIndex = a.index;
                c.structuredAppendCounter = a.counter;
                c.FileID = units(a.fileId);
                c.readerInitialization = a.readerInit;
                c.ModuleSize = a.moduleSize;
                const auto image = testing::render(c);
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::Aztec);
                const auto result = testing::decodeResult(*image, hints);
                if (!result)
                    return std::nullopt;
                // The index test subtracts one, e.g. part 1 must come back as sequence index 0.
                if (a.append && (result->sequenceIndex() != a.index - 1 || result->sequenceSize() != a.counter ||
                                 result->sequenceId() != a.fileId))
                    return "(part " + std::to_string(result->sequenceIndex() + 1) + " of " +
                           std::to_string(result->sequenceSize()) + " id " + result->sequenceId() + ")";
                if (a.readerInit && !result->readerInit())
                    return "(no reader initialisation)";
                // With an ECI, the reader's text is compared; otherwise it is the raw bytes.
                if (a.eci >= 0)
                    return result->text();
                return std::string(result->bytes().begin(), result->bytes().end());
            }};
}

TEST(AztecRoundTrip, EveryEncodingLevelAndSize) { run("Aztec Code", 70'000'000, aztecCase); }

} // namespace
} // namespace quenzo::roundtrip
