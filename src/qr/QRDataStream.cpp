/*
 * Writes the data bit stream of a QR Code symbol for a given version: header fields first, then
 * the values as segments, with ECI headers wherever the request marks them. The version matters
 * only through the count lengths from qrSegmentHeaders and the look-ahead of automatic mode, so
 * the stream must be rebuilt for another version group. checkValues is a separate step that
 * rejects any value the chosen encoding cannot carry.
 */
#include "qr/QRDataStream.h"

#include "qr/QRCharClass.h"
#include "qr/QRSegmentation.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

namespace quenzo::qr {

namespace {

void writeHeaderFields(const DataRequest& r, TBitString& out)
{
    // The header fields go out in the order structured append, ECI, FNC1. Index and counter, 1 to
    // 16, are written minus one so that each fits 4 bits.
    if (r.structuredAppend) {
        out.addBits(0b0011, 4);
        out.addBits(r.structuredAppendIndex - 1, 4);
        out.addBits(r.structuredAppendCounter - 1, 4);
        out.addBits(structuredAppendParity(r.values), 8);
    }
    if (r.eci >= 0)
        writeEci(r.eci, out);
    if (r.fnc1 == TQRCodeFNC1Mode::FIRST) {
        out.addBits(0b0101, 4);
    } else if (r.fnc1 == TQRCodeFNC1Mode::SECOND) {
        out.addBits(0b1001, 4);
        out.addBits(r.applicationIndicator, 8);
    }
}

// One run of values between ECI headers.
void writeData(std::span<const std::int32_t> values, const DataRequest& r, int version,
               const std::array<SegmentHeader, 4>& headers, TBitString& out)
{
    if (r.encoding == TQRCodeEncoding::ENC_AUTO) {
        // Automatic mode splits the run into segments itself; a fixed encoding writes the whole
        // run as one segment in that mode.
        encodeAutomatic(values, qrLookAhead(version), headers, out);
        return;
    }
    const Mode mode = fixedMode(r.encoding);
    encodeSegment(mode, values, 0, values.size(), headers[static_cast<int>(mode)], out);
}

std::string describeValue(std::int32_t v)
{
    if (v >= 0 && v <= 0xFFFF)
        return "character " + describeChar(static_cast<char16_t>(v));
    return "value " + std::to_string(v);
}

} // namespace

Mode fixedMode(TQRCodeEncoding encoding)
{
    switch (encoding) {
    case TQRCodeEncoding::ENC_ALPHA:
        return Mode::Alphanumeric;
    case TQRCodeEncoding::ENC_NUMERIC:
        return Mode::Numeric;
    case TQRCodeEncoding::ENC_KANJI:
        return Mode::Kanji;
    default:
        // ENC_BYTE lands here, as does any encoding without its own case.
        return Mode::Byte;
    }
}

std::array<SegmentHeader, 4> qrSegmentHeaders(int version)
{
    // Count lengths (numeric, alphanumeric, byte, Kanji), ISO/IEC 18004 Table 3.
    const int group = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    static constexpr int countBits[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};
    return {{{0b0001, 4, countBits[group][0]},
             {0b0010, 4, countBits[group][1]},
             {0b0100, 4, countBits[group][2]},
             {0b1000, 4, countBits[group][3]}}};
}

int structuredAppendParity(std::span<const std::int32_t> values)
{
    int parity = 0;
    for (std::int32_t v : values) {
        parity ^= v & 0xFF;
        // Example: 'A' (0x41) and 'B' (0x42) give 0x03; a Kanji code also adds its high byte,
        // counting as two bytes.
        if (isKanji(v))
            parity ^= (v >> 8) & 0xFF;
    }
    return parity;
}

void writeEci(int eci, TBitString& out)
{
    out.addBits(0b0111, 4);
    // Example: eci 200 is 128 or more, so it goes out as 0111, then 10, then 200 in 14 bits. Up to
    // 127, the top bit of the 8-bit field is 0.
    if (eci < 128) {
        out.addBits(eci, 8);
    } else if (eci < 16384) {
        out.addBits(0b10, 2);
        out.addBits(eci, 14);
    } else {
        out.addBits(0b110, 3);
        out.addBits(eci, 21);
    }
}

TBitString buildDataStream(const DataRequest& r, int version)
{
    TBitString out;
    writeHeaderFields(r, out);
    std::array<SegmentHeader, 4> headers = qrSegmentHeaders(version);
    headers[static_cast<int>(Mode::Alphanumeric)].doublePercent = r.fnc1 != TQRCodeFNC1Mode::NO;
    std::size_t from = 0;
    for (const EciMark& mark : r.ecis) {
        // A mark at the current position writes its ECI header with no data before it, as for a
        // mark at position 0 or two marks at the same position.
        if (mark.position > from)
            writeData(r.values.subspan(from, mark.position - from), r, version, headers, out);
        writeEci(mark.eci, out);
        from = mark.position;
    }
    // A fixed mode writes its segment even for no data at all.
    if (from < r.values.size() || (r.ecis.empty() && r.encoding != TQRCodeEncoding::ENC_AUTO))
        writeData(r.values.subspan(from), r, version, headers, out);
    return out;
}

void checkValues(std::span<const std::int32_t> values, TQRCodeEncoding encoding, std::string_view symbology)
{
    // The first value that does not fit stops the check, and the message gives its position
    // counting from 1.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t v = values[i];
        const char* allowed = nullptr;
        switch (encoding) {
        case TQRCodeEncoding::ENC_NUMERIC:
            if (!isNumeric(v))
                allowed = "numeric mode (digits 0-9)";
            break;
        case TQRCodeEncoding::ENC_ALPHA:
            if (!isAlphanumeric(v))
                allowed = "alphanumeric mode (0-9, A-Z, space, $ % * + - . / :)";
            break;
        case TQRCodeEncoding::ENC_BYTE:
            if (!isByte(v))
                allowed = "byte mode (values 0 to 255)";
            break;
        case TQRCodeEncoding::ENC_KANJI:
            if (!isKanji(v))
                allowed = "Kanji mode (Shift JIS codes 8140-9FFC and E040-EBBF hexadecimal, second byte 40 or more)";
            break;
        case TQRCodeEncoding::ENC_AUTO:
            if (!isByte(v) && !isKanji(v))
                allowed = "any mode (values 0 to 255 and Shift JIS codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)";
            break;
        }
        if (allowed)
            throw Exception(std::string(symbology) + ": " + describeValue(v) + " at position " + std::to_string(i + 1) +
                            " cannot be encoded in " + allowed);
    }
}

} // namespace quenzo::qr
