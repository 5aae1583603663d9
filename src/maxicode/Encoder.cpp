// The MaxiCode encoding from the request to the 144 codewords: the primary
// message (the structured carrier message of modes 2 and 3, or the mode and
// the first 9 stream codewords), the secondary stream with structured append,
// its capacity, and the error correction.
#include "maxicode/CodeSets.h"
#include "maxicode/Encoder.h"
#include "quenzo/core/Exception.h"

#include <algorithm>

namespace quenzo::maxicode {

namespace {

void requireRange(std::string_view name, int value, int low, int high)
{
    if (value < low || value > high)
        throw Exception(std::string(symbology) + ": " + std::string(name) + " must be between " + std::to_string(low) +
                        " and " + std::to_string(high) + " (is " + std::to_string(value) + ")");
}

} // namespace

std::vector<std::uint8_t> eciCodewords(int eci)
{
    requireRange("eci", eci, 0, 999999);
    const auto word = [eci](int shift) { return static_cast<std::uint8_t>(eci >> shift & 63); };
    const auto cw = [](int value) { return static_cast<std::uint8_t>(value); };
    if (eci < 32)
        return {cw(cwEci), word(0)};
    if (eci < 1024)
        return {cw(cwEci), cw(0x20 | eci >> 6), word(0)};
    if (eci < 32768)
        return {cw(cwEci), cw(0x30 | eci >> 12), word(6), word(0)};
    return {cw(cwEci), cw(0x38 | eci >> 18), word(12), word(6), word(0)};
}

Symbol encode(const Request& request)
{
    requireRange("mode", request.mode, 2, 6);
    requireRange("numberOfCodes", request.numberOfCodes, 1, 8);
    requireRange("positionOfCode", request.positionOfCode, 1, 8);
    if (request.numberOfCodes > 1)
        requireRange("positionOfCode", request.positionOfCode, 1, request.numberOfCodes);
    requireBytes(request.text);

    Symbol symbol;
    symbol.mode = request.mode;
    const bool carrier = request.mode <= 3;
    std::u16string_view text = request.text;
    PrimaryMessage primary;
    CarrierMessage parsed;
    if (carrier) {
        // The fields come from the message only when no postal code is given;
        // what the message holds is appended to the given country and class.
        parsed.zipCode = request.zipCode;
        parsed.country = request.country;
        parsed.serviceClass = request.serviceClass;
        if (request.zipCode.empty()) {
            const CarrierMessage m = parseCarrierMessage(text);
            parsed.zipCode = m.zipCode;
            parsed.country += m.country;
            parsed.serviceClass += m.serviceClass;
            parsed.text = m.text;
            text = parsed.text;
        }
        requireBytes(parsed.zipCode);
        primary = carrierPrimaryMessage(request.mode, parsed.zipCode, parsed.country, parsed.serviceClass);
        symbol.mode = primary.mode;
    }

    std::vector<std::uint8_t> stream;
    if (request.numberOfCodes > 1) {
        stream.push_back(static_cast<std::uint8_t>(cwPad));
        stream.push_back(static_cast<std::uint8_t>((request.positionOfCode - 1) << 3 | (request.numberOfCodes - 1)));
    }
    if (request.eci >= 0) {
        const std::vector<std::uint8_t> eci = eciCodewords(request.eci);
        stream.insert(stream.end(), eci.begin(), eci.end());
    }
    const std::vector<std::uint8_t> data = encodeSecondary(text);
    stream.insert(stream.end(), data.begin(), data.end());

    const int capacity = streamCapacity(symbol.mode);
    if (static_cast<int>(stream.size()) > capacity)
        throw Exception(std::string(symbology) + ": the data needs " + std::to_string(stream.size()) +
                        " codewords, more than the " + std::to_string(capacity) + " that mode " +
                        std::to_string(symbol.mode) + " holds" +
                        (request.numberOfCodes > 1 ? " (2 of them for structured append)" : ""));
    // The closing latch has a place whenever the data leave one; the rest is pad.
    stream.push_back(static_cast<std::uint8_t>(cwLatchB));
    stream.resize(static_cast<std::size_t>(symbolCodewords), static_cast<std::uint8_t>(cwPad));

    Codewords& cw = symbol.codewords;
    std::size_t from = 0; // first stream codeword of the secondary message
    if (carrier) {
        std::copy(primary.codewords.begin(), primary.codewords.end(), cw.begin());
    } else {
        cw[0] = static_cast<std::uint8_t>(symbol.mode);
        std::copy_n(stream.begin(), primaryStreamWords, cw.begin() + 1);
        from = primaryStreamWords;
    }
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(from), secondaryCodewords, cw.begin() + secondaryStart);
    addErrorCorrection(cw, symbol.mode);
    return symbol;
}

} // namespace quenzo::maxicode
