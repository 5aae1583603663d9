// Random MaxiCode symbols in every mode and at the usual resolutions: text of
// every code set with numeric runs, structured carrier messages of modes 2
// and 3 (with and without the "[)>" header, or given as properties),
// structured append and the ~~ and ~NNN escapes, read back by zxing-cpp.
//
// zxing-cpp 1.4 reads value 0 of code set A (carriage return in the
// standard) as a line feed, so the data leaves out carriage returns. It
// reports modes 2 and 3 as the postal code (mode 3: all six characters),
// the three-digit country and class of service, each followed by GS, after
// the header when the message starts with one, else in front.
#include "RoundTrip.h"
#include "quenzo/maxicode/Maxicode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

#include <cstdio>

namespace quenzo::roundtrip {
namespace {

constexpr std::string_view controlsButCr = "\t\n\x01\x04\x1b\x1d\x1e\x1f\x7f";
const std::string header = "[)>\x1e" "01\x1d";

std::string threeDigits(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", n);
    return buffer;
}

// The ~ form of `bytes`: every tilde doubled, some bytes as ~NNN.
std::string escaped(Random& random, const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '~')
            out += "~~";
        else if (chance(random, 0.15))
            out.append(1, '~').append(threeDigits(c));
        else
            out += static_cast<char>(c);
    }
    return out;
}

struct Maxi {
    int mode = 4;
    int dpi = 200;
    std::string data;
    std::string zipCode, country, serviceClass;
    int numberOfCodes = 1, positionOfCode = 1;
    bool tilde = false;
};

Case maxicodeCase(Random& random)
{
    static const int resolutions[] = {200, 250, 300, 400, 500, 600};
    Maxi m;
    m.mode = uniform(random, 2, 6);
    m.dpi = pick(random, resolutions);
    if (chance(random, 0.15)) {
        m.numberOfCodes = uniform(random, 2, 8);
        m.positionOfCode = uniform(random, 1, m.numberOfCodes);
    }
    // Up to around the capacity (93 codewords): some cases go beyond and are refused.
    std::string message;
    switch (uniform(random, 0, 3)) {
    case 0:
        message = mixedText(random, length(random, 140), {digits});
        break;
    case 1:
        message = mixedText(random, length(random, 100), {upper, digits, " "});
        break;
    case 2:
        message = mixedText(random, length(random, 90), {upper, lower, digits, punctuation});
        break;
    default:
        message = mixedText(random, length(random, 70), {upper, lower, digits, punctuation, controlsButCr, highBytes()});
        break;
    }
    std::string expected = message;
    if (m.mode <= 3) {
        std::string zip;
        std::string shownZip;
        if (m.mode == 2) {
            zip = mixedText(random, uniform(random, 1, 9), {digits});
            shownZip = zip;
        } else {
            zip = mixedText(random, uniform(random, 1, 6), {upper, digits});
            shownZip = zip + std::string(6 - zip.size(), ' ');
        }
        const int country = uniform(random, 0, 999);
        const int service = uniform(random, 0, 999);
        const std::string fields = shownZip + "\x1d" + threeDigits(country) + "\x1d" + threeDigits(service) + "\x1d";
        const bool withHeader = chance(random, 0.5);
        const std::string year = withHeader ? threeDigits(uniform(random, 0, 99)).substr(1) : "";
        if (withHeader)
            message = header + year + message;
        if (chance(random, 0.5)) {
            // In the message; the country and class written as they come.
            const std::string carrier = zip + "\x1d" + std::to_string(country) + "\x1d" +
                                        (chance(random, 0.5) ? threeDigits(service) : std::to_string(service)) + "\x1d";
            const std::string rest = message.substr(withHeader ? 9 : 0);
            m.data = (withHeader ? message.substr(0, 9) : "") + carrier + rest;
        } else {
            m.zipCode = zip;
            m.country = std::to_string(country);
            m.serviceClass = std::to_string(service);
            m.data = message;
        }
        expected = withHeader ? message.substr(0, 9) + fields + message.substr(9) : fields + message;
    } else {
        m.data = message;
    }
    m.tilde = chance(random, 0.3);
    if (m.tilde)
        m.data = escaped(random, m.data);
    const std::string description = "mode " + std::to_string(m.mode) + ", " + std::to_string(m.dpi) + " dpi, " +
                                    std::to_string(m.data.size()) + " characters" + (m.tilde ? ", tilde" : "") +
                                    (m.numberOfCodes > 1 ? ", part " + std::to_string(m.positionOfCode) + " of " +
                                                               std::to_string(m.numberOfCodes)
                                                         : "") +
                                    (m.zipCode.empty() ? "" : ", zip " + m.zipCode) + ": \"" +
                                    printable(m.data.substr(0, 60)) + "\"";
    return {expected, description, [m]() -> Reading {
                TMaxicode c;
                c.setResolution(m.dpi);
                c.mode = m.mode;
                c.data = units(m.data);
                c.processTilde = m.tilde;
                c.zipCode = units(m.zipCode);
                c.country = units(m.country);
                c.serviceClass = units(m.serviceClass);
                c.numberOfCodes = m.numberOfCodes;
                c.positionOfCode = m.positionOfCode;
                const auto image = testing::render(c);
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::MaxiCode);
                const auto result = testing::decodeResult(*image, hints);
                if (!result)
                    return std::nullopt;
                if (m.numberOfCodes > 1 &&
                    (result->sequenceIndex() != m.positionOfCode - 1 || result->sequenceSize() != m.numberOfCodes))
                    return "(part " + std::to_string(result->sequenceIndex() + 1) + " of " +
                           std::to_string(result->sequenceSize()) + ")";
                return std::string(result->bytes().begin(), result->bytes().end());
            }};
}

TEST(MaxicodeRoundTrip, EveryModeAndResolution) { run("MaxiCode", 50'000'000, maxicodeCase); }

} // namespace
} // namespace quenzo::roundtrip
