/*
 * Chooses a QR Code version for a request and produces its codewords. encodeCodewords checks the
 * values and rejects input longer than any version can hold. chooseVersion then builds the data
 * stream and finds a version whose data codewords hold it, after which the stream is padded,
 * blocked and interleaved. Failures raise Exception with a message naming the versions tried and
 * the level.
 */
#include "qr/QREncoder.h"

#include "qr/QRCodewords.h"
#include "qr/QRTables.h"
#include "quenzo/core/Exception.h"

#include <algorithm>

namespace quenzo::qr {

namespace {

// No version holds more input values than version 40-L holds digits.
constexpr std::size_t maxValues = 7089;

// Bits are rounded up to whole codewords: 153 bits need 20.
int neededCodewords(const TBitString& stream) { return (stream.getLength() + 7) / 8; }

char levelName(TQRCodeECLevel level) { return "LMQH"[static_cast<int>(level)]; }

std::string where(const QRRequest& r)
{
    const std::string level = std::string(" at level ") + levelName(r.level);
    const int v = std::clamp(r.preferredVersion, 1, 40);
    if (r.autoConfigurate)
        return "any version from " + std::to_string(v) + " to 40" + level;
    return "version " + std::to_string(v) + level;
}

[[noreturn]] void throwDoesNotFit(const QRRequest& r, int needed)
{
    const int level = static_cast<int>(r.level);
    // In automatic mode the capacity quoted is that of version 40, the largest; otherwise it is
    // the preferred version's.
    const int last = r.autoConfigurate ? 40 : std::clamp(r.preferredVersion, 1, 40);
    throw Exception("QR Code: data do not fit " + where(r) + " (" + std::to_string(needed) +
                    " data codewords needed, version " + std::to_string(last) + " holds " +
                    std::to_string(dataCodewords(last, level)) + ")");
}

} // namespace

VersionChoice chooseVersion(const QRRequest& r)
{
    const int level = static_cast<int>(r.level);
    int v = std::clamp(r.preferredVersion, 1, 40);
    for (;;) {
        // The stream is built at the first version of each searched group, because count lengths
        // stay the same within a group and differ between groups.
        VersionChoice choice{v, false, buildDataStream(r.data, v)};
        const int needed = neededCodewords(choice.stream);
        if (!r.autoConfigurate) {
            choice.fits = needed <= dataCodewords(v, level);
            return choice;
        }
        const int groupEnd = v <= 9 ? 9 : v <= 26 ? 26 : 40;
        for (int c = v; c <= groupEnd; ++c)
            if (needed <= dataCodewords(c, level)) {
                choice.version = c;
                choice.fits = true;
                return choice;
            }
        // When nothing fits up to version 40, fits stays false and version keeps the start of the
        // last search, such as 27.
        if (groupEnd == 40)
            return choice;
        v = groupEnd + 1;
    }
}

QRCodewords encodeCodewords(const QRRequest& r, int& selectedVersion)
{
    checkValues(r.data.values, r.data.encoding);
    // This is checked before any stream is built, so an oversized input fails without building
    // one.
    if (r.data.values.size() > maxValues) {
        selectedVersion = std::clamp(r.preferredVersion, 1, 40);
        throw Exception("QR Code: data do not fit " + where(r) + " (" + std::to_string(r.data.values.size()) +
                        " values given, no version holds more than " + std::to_string(maxValues) + ")");
    }
    VersionChoice choice = chooseVersion(r);
    selectedVersion = choice.version;
    if (!choice.fits)
        throwDoesNotFit(r, neededCodewords(choice.stream));
    return {choice.version, buildCodewords(choice.stream, choice.version, static_cast<int>(r.level))};
}

} // namespace quenzo::qr
