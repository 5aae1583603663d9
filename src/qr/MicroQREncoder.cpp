/*
 * Micro QR encoding from values to codewords. checkMicroRequest rejects enum values out of range
 * and any mode or level the first version to try cannot have. encodeMicroCodewords then walks the
 * versions from the preferred one up to M4. For each it writes the bit stream with that version's
 * segment headers and takes the first version whose level holds the stream; with autoConfigurate
 * off it takes only the first. buildMicroCodewords pads the stream, shapes the 4-bit last codeword
 * of M1 and M3, and appends the Reed-Solomon codewords.
 */
#include "qr/MicroQREncoder.h"

#include "qr/MicroQRTables.h"
#include "qr/QRCodewords.h"
#include "qr/QRDataStream.h"
#include "qr/QRSegmentation.h"
#include "qr/ReedQR.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace quenzo::qr {

namespace {

constexpr std::string_view symbology = "Micro QR Code";
// M4-L holds 35 digits, more than any version holds of any mode.
constexpr std::size_t maxValues = 35;

// The ordinals of the two encoding enumerations agree, so the shared QR code
// paths take the Micro QR value as it is.
TQRCodeEncoding sharedEncoding(TMicroQRCodeEncoding e) { return static_cast<TQRCodeEncoding>(static_cast<int>(e)); }
static_assert(static_cast<int>(TMicroQRCodeEncoding::ENC_KANJI) == static_cast<int>(TQRCodeEncoding::ENC_KANJI) &&
              static_cast<int>(TMicroQRCodeEncoding::ENC_AUTO) == static_cast<int>(TQRCodeEncoding::ENC_AUTO));

// A preferredVersion of 0 or less gives 1; 3 gives 3.
int firstVersion(const MicroQRRequest& r) { return std::max(r.preferredVersion, 1); }

const char* modeName(Mode mode)
{
    constexpr const char* names[] = {"numeric", "alphanumeric", "byte", "Kanji"};
    // Indexed by Mode ordinal, in the same order as microSegmentHeaders.
    return names[static_cast<int>(mode)];
}

const MicroECLevel& ecLevel(int version, TMicroQRCodeECLevel level)
{
    // Callers keep version within 1 to 4 and level within the three columns; no bounds are checked
    // here.
    return microECTable[static_cast<std::size_t>(version)][static_cast<std::size_t>(level)];
}

// Modes the stream of `version` needs that the version does not have; the
// first of them, or nothing.
std::optional<Mode> missingMode(const MicroQRRequest& r, std::span<const Mode> labels, int version)
{
    if (r.encoding != TMicroQRCodeEncoding::ENC_AUTO) {
        // With a fixed encoding only its one mode matters, and labels is empty.
        const Mode mode = fixedMode(sharedEncoding(r.encoding));
        return hasMode(version, mode) ? std::nullopt : std::optional(mode);
    }
    // Example: values labelled alphanumeric in M1 give Mode::Alphanumeric, since M1 has numeric
    // only.
    for (Mode mode : labels)
        if (!hasMode(version, mode))
            return mode;
    return std::nullopt;
}

void writeStream(const MicroQRRequest& r, std::span<const Mode> labels, int version, TBitString& out)
{
    const std::array<SegmentHeader, 4> headers = microSegmentHeaders(version);
    if (r.encoding == TMicroQRCodeEncoding::ENC_AUTO) {
        encodeAutomatic(r.values, labels, headers, out);
        return;
    }
    const Mode mode = fixedMode(sharedEncoding(r.encoding));
    // A fixed encoding writes every value as one segment.
    encodeSegment(mode, r.values, 0, r.values.size(), headers[static_cast<std::size_t>(mode)], out);
}

std::vector<Mode> automaticLabels(const MicroQRRequest& r)
{
    if (r.encoding != TMicroQRCodeEncoding::ENC_AUTO)
        return {};
    return labelModes(r.values, microQRLookAhead);
}

[[noreturn]] void throwNoVersion() { throw TMicroQRCodeException("Could not find any version to encode"); }

} // namespace

void checkMicroRequest(const MicroQRRequest& r)
{
    const int encoding = static_cast<int>(r.encoding);
    const int level = static_cast<int>(r.level);
    if (encoding < 0 || encoding >= static_cast<int>(microQrEncodingNames.size()))
        throw TMicroQRCodeException("Micro QR Code: encoding has no value " + std::to_string(encoding));
    if (level < 0 || level >= static_cast<int>(microQrECLevelNames.size()))
        throw TMicroQRCodeException("Micro QR Code: correctionLevel has no value " + std::to_string(level));
    // A preferredVersion below 1 counts as 1 here as in the search, so that
    // no version without the fixed mode is ever tried.
    const int v = firstVersion(r);
    if (r.encoding == TMicroQRCodeEncoding::ENC_ALPHA && v == 1)
        throw TMicroQRCodeException("Alphanumeric mode is not available in Version M1 Micro QR Code symbols");
    if (r.encoding == TMicroQRCodeEncoding::ENC_BYTE && v <= 2)
        throw TMicroQRCodeException("Byte mode is not available in Version M1 or M2 Micro QR Code symbols");
    if (r.encoding == TMicroQRCodeEncoding::ENC_KANJI && v <= 2)
        throw TMicroQRCodeException("Kanji mode is not available in version M1 or M2 Micro QR Code symbols");
    // Example: LEVEL_Q with preferredVersion 5 fails here, before encodeMicroCodewords reports the
    // missing version.
    if (r.level == TMicroQRCodeECLevel::LEVEL_Q && v != 4)
        throw TMicroQRCodeException("Correction level Q valid only for version 4 barcodes");
}

bool buildMicroStream(const MicroQRRequest& r, int version, TBitString& out)
{
    const std::vector<Mode> labels = automaticLabels(r);
    if (missingMode(r, labels, version))
        return false;
    writeStream(r, labels, version, out);
    return true;
}

MicroQRCodewords buildMicroCodewords(TBitString& stream, int version, TMicroQRCodeECLevel level)
{
    const MicroECLevel& l = ecLevel(version, level);
    // A negative dataBits means the version lacks the level, such as M1 with level M; both cases
    // raise the same text.
    if (l.dataBits < 0 || stream.getLength() > l.dataBits)
        throw TMicroQRCodeException("Too many data bits " + std::to_string(stream.getLength()) + " for version " +
                                    std::to_string(version));
    MicroQRCodewords out;
    out.version = version;
    out.symbolNumber = l.symbolNumber;
    const std::vector<std::uint8_t> data = padDataCodewords(stream, l.dataBits, microTerminatorBits(version));
    out.codewords.reserve(data.size() + static_cast<std::size_t>(l.ecCodewords));
    out.codewords.assign(data.begin(), data.end());
    const bool shortLast = l.dataBits % 8 != 0;
    // M1-L has 3 data codewords, so its index is 2. M2-L gives 5 + 5 = 10, one past the last
    // codeword.
    out.shortIndex = shortLast ? out.codewords.size() - 1 : out.codewords.size() + l.ecCodewords;
    // The check codewords see the 4-bit codeword as the high half of a byte
    // whose low half is zero, as the symbol's reader does.
    std::array<std::uint8_t, 16> ecInput{};
    std::copy(data.begin(), data.end(), ecInput.begin());
    if (shortLast)
        ecInput[data.size() - 1] = static_cast<std::uint8_t>(ecInput[data.size() - 1] << 4);
    std::array<std::uint8_t, 14> check{};
    const auto ec = std::span(check.data(), static_cast<std::size_t>(l.ecCodewords));
    computeECCodewords(std::span(ecInput.data(), data.size()), ec);
    out.codewords.insert(out.codewords.end(), ec.begin(), ec.end());
    return out;
}

MicroQRCodewords encodeMicroCodewords(const MicroQRRequest& r, int& selectedVersion)
{
    // The checks run again so that the encoder can be called without the control.
    checkMicroRequest(r);
    if (r.preferredVersion > 4) {
        selectedVersion = r.preferredVersion;
        throwNoVersion();
    }
    try {
        checkValues(r.values, sharedEncoding(r.encoding), symbology);
    } catch (const TMicroQRCodeException&) {
        throw;
    } catch (const Exception& e) {
        throw TMicroQRCodeException(e.what());
    }
    const int first = firstVersion(r);
    // Beyond 35 values no version can hold the data, so the search stops at once and reports M4.
    // Without autoConfigurate, buildMicroCodewords raises "Too many data bits" instead.
    if (r.autoConfigurate && r.values.size() > maxValues) {
        selectedVersion = 4;
        throwNoVersion();
    }
    // The labels are made once; the stream is rewritten for each version because the header
    // lengths differ.
    const std::vector<Mode> labels = automaticLabels(r);
    for (int c = first; c <= 4; ++c) {
        selectedVersion = c;
        if (const auto missing = missingMode(r, labels, c)) {
            // Without autoConfigurate, only the first version is ever tried: it either throws here
            // or returns below.
            if (!r.autoConfigurate)
                throw TMicroQRCodeException(std::string("Micro QR Code: the data need ") + modeName(*missing) +
                                            " mode, which version M" + std::to_string(c) + " does not have");
            continue; // a version without a mode the data need cannot hold them
        }
        TBitString stream;
        writeStream(r, labels, c, stream);
        const MicroECLevel& l = ecLevel(c, r.level);
        // Example: level M from version 1 skips M1, which lacks M, and tries M2.
        if (!r.autoConfigurate || (l.dataBits >= 0 && stream.getLength() <= l.dataBits))
            return buildMicroCodewords(stream, c, r.level);
    }
    // Reached only with autoConfigurate, after M4 was tried, so selectedVersion is 4.
    throwNoVersion();
}

} // namespace quenzo::qr
