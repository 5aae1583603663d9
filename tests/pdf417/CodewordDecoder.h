/*
 * Turns a list of PDF417 data codewords back into the text, bytes and digits they stand for, along
 * with any ECI designators and Macro PDF417 fields, so tests can check encoder output.
 * decodeCodewords walks the list and switches compaction mode on 900, 901, 902 and 924. It hands
 * each run of data codewords to textOf, numericOf or bytesOf in decoder_detail. The text sub-mode
 * state lasts across runs, so text resumes in its sub-mode after a byte shift. syndromesAreZero
 * separately checks a full codeword list against its Reed-Solomon check words.
 */
#pragma once
// A small, separately written reader of PDF417 data codewords for the tests:
// text, byte and numeric compaction and the Macro PDF417 control block, as
// ISO/IEC 15438 defines them. It shares no code with the encoder.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quenzo::testing {

// Fields keep their defaults (-1, false, empty) when the codewords do not carry them. fileId holds
// the raw codewords of the file ID.
struct DecodedCodewords {
    std::string data;
    // ECI designators (927 n) and the position in `data` where each applies.
    std::vector<std::pair<int, std::size_t>> ecis;
    bool macro = false;
    int segmentIndex = -1;
    std::vector<int> fileId;
    int segmentCount = -1;
    bool terminator = false;
    std::string fileName, timeStamp, sender, addressee, fileSize;
};

// Sum of c[j] * x^(n-1-j) for x = 3^i, i = 1 ... k, must all be 0 mod 929.
inline bool syndromesAreZero(std::span<const int> codewords, int k)
{
    // root steps through 3^1 to 3^k mod 929, and each syndrome reduces mod 929 at every Horner
    // step.
    int root = 1;
    for (int i = 1; i <= k; ++i) {
        root = root * 3 % 929;
        long long value = 0;
        for (int c : codewords)
            value = (value * root + c) % 929;
        if (value != 0)
            return false;
    }
    return true;
}

namespace decoder_detail {

// Data codewords are 0 to 899; 900 and above are latches and other controls.
inline bool isControl(int c) { return c >= 900; }

// The text sub-mode state, which a byte shift (913) inside text keeps.
struct TextState {
    enum Mode { Alpha, Lower, Mixed, Punct };
    Mode mode = Alpha;
    Mode shiftedFrom = Alpha;
    bool shifted = false;
};

inline std::string textOf(std::span<const int> codewords, TextState& state)
{
    using Mode = TextState::Mode;
    static const std::string mixed = "0123456789&\r\t,:#-.$/+%*=^";
    static const std::string punct = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    Mode& mode = state.mode;
    Mode& shiftedFrom = state.shiftedFrom;
    bool& shifted = state.shifted;
    std::string out;
    std::vector<int> halves;
    // Each codeword carries two sub-mode values, c / 30 and then c % 30, so 871 gives 29 and then
    // 1.
    for (int c : codewords)
        halves.insert(halves.end(), {c / 30, c % 30});
    for (std::size_t i = 0; i < halves.size(); ++i) {
        const int v = halves[i];
        // current is the mode for this value. A pending shift is undone before the value is
        // handled, so a shift covers exactly one value, and a new shift records the restored mode
        // to return to.
        const Mode current = mode;
        if (shifted) {
            mode = shiftedFrom;
            shifted = false;
        }
        auto shift = [&](Mode to) {
            shiftedFrom = mode;
            mode = to;
            shifted = true;
        };
        switch (current) {
        // In Alpha, 27 latches Lower; in Lower, 27 shifts to Alpha for one letter. In both, 28
        // latches Mixed and 29 shifts to Punct.
        case Mode::Alpha:
        case Mode::Lower:
            if (v < 26)
                out.push_back(static_cast<char>((current == Mode::Alpha ? 'A' : 'a') + v));
            else if (v == 26)
                out.push_back(' ');
            else if (v == 27)
                current == Mode::Alpha ? void(mode = Mode::Lower) : shift(Mode::Alpha);
            else if (v == 28)
                mode = Mode::Mixed;
            else
                shift(Mode::Punct);
            break;
        case Mode::Mixed:
            if (v < 25)
                out.push_back(mixed[static_cast<std::size_t>(v)]);
            else if (v == 25)
                mode = Mode::Punct;
            else if (v == 26)
                out.push_back(' ');
            else if (v == 27)
                mode = Mode::Lower;
            else if (v == 28)
                mode = Mode::Alpha;
            else
                shift(Mode::Punct);
            break;
        case Mode::Punct:
            // Value 29 in Punct latches to Alpha, whether Punct was latched or shifted.
            if (v < 29)
                out.push_back(punct[static_cast<std::size_t>(v)]);
            else
                mode = Mode::Alpha;
            break;
        }
    }
    return out;
}

inline std::string textOf(std::span<const int> codewords)
{
    TextState state;
    return textOf(codewords, state);
}

inline std::string numericOf(std::span<const int> codewords)
{
    std::string out;
    // Each group of up to 15 codewords is a base-900 number whose decimal form begins with a 1,
    // which is dropped. The single codeword 112 gives digits 1, 1, 2 and the output "12".
    for (std::size_t g = 0; g < codewords.size(); g += 15) {
        // base 900 -> decimal, as a little-endian digit list
        std::vector<int> digits{0};
        for (std::size_t i = g; i < std::min(codewords.size(), g + 15); ++i) {
            int carry = codewords[i];
            // Multiplies the little-endian decimal digits by 900 and adds the codeword, pushing
            // the leftover carry on as new high digits.
            for (int& d : digits) {
                const int v = d * 900 + carry;
                d = v % 10;
                carry = v / 10;
            }
            for (; carry > 0; carry /= 10)
                digits.push_back(carry % 10);
        }
        if (digits.back() != 1)
            throw std::runtime_error("numeric group without its leading 1");
        for (std::size_t i = digits.size() - 1; i-- > 0;)
            out.push_back(static_cast<char>('0' + digits[i]));
    }
    return out;
}

inline std::string bytesOf(std::span<const int> codewords, bool sixOnly)
{
    // Five codewords hold six bytes as one base-900 number, and any leftover codewords are one
    // byte each. Under 901, ten codewords make one group and five single bytes, 11 bytes in all;
    // under 924 they make 12.
    std::size_t groups = codewords.size() / 5;
    if (!sixOnly && codewords.size() % 5 == 0 && groups > 0)
        --groups; // with 901 a final run of five is five single bytes
    if (sixOnly && codewords.size() % 5 != 0)
        throw std::runtime_error("924 byte data that is not whole groups");
    std::string out;
    for (std::size_t g = 0; g < groups; ++g) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 5; ++i)
            value = value * 900 + static_cast<std::uint64_t>(codewords[g * 5 + i]);
        // Emits the 48-bit value most significant byte first.
        for (int shift = 40; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>(value >> shift & 0xFF));
    }
    for (std::size_t i = groups * 5; i < codewords.size(); ++i) {
        if (codewords[i] > 255)
            throw std::runtime_error("single byte codeword above 255");
        out.push_back(static_cast<char>(codewords[i]));
    }
    return out;
}

} // namespace decoder_detail

// Decodes data codewords (without the PDF417 length descriptor). Throws
// std::runtime_error for sequences the standard does not allow.
inline DecodedCodewords decodeCodewords(std::span<const int> cw)
{
    using namespace decoder_detail;
    DecodedCodewords out;
    std::size_t i = 0;
    // Advances i past consecutive data codewords and returns them, stopping at the next control
    // codeword or at the end.
    auto run = [&]() {
        const std::size_t first = i;
        while (i < cw.size() && !isControl(cw[i]))
            ++i;
        return cw.subspan(first, i - first);
    };
    // Decoding starts in text compaction, in the Alpha sub-mode. Every latch resets the text
    // state.
    int mode = 900;
    TextState text;
    while (i < cw.size()) {
        const int c = cw[i];
        if (c == 900 || c == 901 || c == 902 || c == 924) {
            mode = c;
            text = TextState{};
            ++i;
        } else if (c == 913 && mode == 900) {
            // Byte shift: one byte, then text goes on in its sub-mode; a
            // punctuation shift right before it only padded the codeword.
            if (i + 1 >= cw.size() || cw[i + 1] > 255)
                throw std::runtime_error("byte shift without its byte");
            out.data.push_back(static_cast<char>(cw[i + 1]));
            if (text.shifted) {
                text.mode = text.shiftedFrom;
                text.shifted = false;
            }
            i += 2;
        } else if (c == 927) {
            // The ECI number must be a data codeword. It is stored with the current data length,
            // which marks where the data it governs begins.
            if (i + 1 >= cw.size() || cw[i + 1] >= 900)
                throw std::runtime_error("ECI without its number");
            out.ecis.emplace_back(cw[i + 1], out.data.size());
            i += 2;
        } else if (c == 928) {
            out.macro = true;
            ++i;
            if (i + 2 > cw.size())
                throw std::runtime_error("short control block");
            // The segment index is the two codewords after 928 read as one numeric group. The file
            // ID is the run of data codewords after it.
            out.segmentIndex = std::stoi(numericOf(cw.subspan(i, 2)));
            i += 2;
            const auto id = run();
            out.fileId.assign(id.begin(), id.end());
            // Each optional field is 923, a tag and the field's run of codewords. Tags 0, 3 and 4
            // are text, and tags 1, 2 and 5 are numeric.
            while (i < cw.size() && cw[i] == 923) {
                const int tag = cw[i + 1];
                i += 2;
                const auto field = run();
                switch (tag) {
                case 0: out.fileName = textOf(field); break;
                case 1: out.segmentCount = std::stoi(numericOf(field)); break;
                case 2: out.timeStamp = numericOf(field); break;
                case 3: out.sender = textOf(field); break;
                case 4: out.addressee = textOf(field); break;
                case 5: out.fileSize = numericOf(field); break;
                default: throw std::runtime_error("unknown optional field");
                }
            }
            if (i < cw.size() && cw[i] == 922) {
                out.terminator = true;
                ++i;
            }
            // The control block, with its optional 922 terminator, must end the data.
            if (i != cw.size())
                throw std::runtime_error("codewords after the control block");
        } else if (isControl(c)) {
            throw std::runtime_error("unexpected codeword " + std::to_string(c));
        } else {
            // A data run decodes under the current mode. Text carries its sub-mode state across
            // runs, while numeric and byte runs start fresh.
            const auto data = run();
            if (mode == 900)
                out.data += textOf(data, text);
            else if (mode == 902)
                out.data += numericOf(data);
            else
                out.data += bytesOf(data, mode == 924);
        }
    }
    return out;
}

} // namespace quenzo::testing
