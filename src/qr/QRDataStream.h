#pragma once
// The data bit stream of a QR Code symbol for one version: the header fields
// (structured append, ECI, FNC1) followed by the data segments.
#include "qr/QRSegments.h"
#include "quenzo/qr/QRTypes.h"

#include <array>
#include <span>
#include <string_view>

namespace quenzo::qr {

// An ECI header written in front of the value at `position` (or at the end).
struct EciMark {
    std::size_t position;
    int eci;
};

struct DataRequest {
    std::span<const std::int32_t> values;
    std::span<const EciMark> ecis; // in ascending position order
    TQRCodeEncoding encoding = TQRCodeEncoding::ENC_AUTO;
    int eci = -1; // written first when >= 0
    TQRCodeFNC1Mode fnc1 = TQRCodeFNC1Mode::NO;
    int applicationIndicator = 0;
    bool structuredAppend = false;
    int structuredAppendIndex = 1;
    int structuredAppendCounter = 1;
};

// Segment headers of QR Code in a version: 4-bit mode indicators and the
// count lengths of the version's group (1-9, 10-26, 27-40).
std::array<SegmentHeader, 4> qrSegmentHeaders(int version);

// Exclusive-or of all data bytes, Kanji codes counting as two bytes.
int structuredAppendParity(std::span<const std::int32_t> values);

// ECI mode indicator and the assignment number in 8, 16 or 24 bits.
void writeEci(int eci, TBitString& out);

// The whole stream for `version`, without terminator. The values must fit
// the request's encoding (see checkValues).
TBitString buildDataStream(const DataRequest& request, int version);

// Raises Exception naming the first value that the encoding cannot carry;
// the message starts with the symbology's name.
void checkValues(std::span<const std::int32_t> values, TQRCodeEncoding encoding,
                 std::string_view symbology = "QR Code");

// The mode of a fixed encoding (anything but ENC_AUTO).
Mode fixedMode(TQRCodeEncoding encoding);

} // namespace quenzo::qr
