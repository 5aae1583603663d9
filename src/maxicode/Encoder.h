#pragma once
// The MaxiCode encoder (ISO/IEC 16023), data in, codewords and modules out:
// the ~ escapes, the structured carrier message of modes 2 and 3, the
// code-set encoder of the secondary message, structured append, the
// Reed-Solomon error correction over GF(64) and the module placement. Every
// step works on its own copies, so encoding the same request twice gives the
// same symbol. Standard library only.
#include "quenzo/core/ModuleMatrix.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::maxicode {

inline constexpr std::string_view symbology = "MaxiCode";

inline constexpr int symbolCodewords = 144;
inline constexpr int primaryCodewords = 10;   // primary data; as many error correction words follow
inline constexpr int secondaryStart = 20;     // symbol position of the secondary message
inline constexpr int secondaryCodewords = 124; // data and error correction of the two blocks
inline constexpr int primaryStreamWords = 9;  // stream codewords that modes 4 to 6 carry in the primary message

using Codewords = std::array<std::uint8_t, symbolCodewords>;

// Data codewords of the secondary message: 84, or 68 in mode 5 (enhanced
// error correction).
constexpr int secondaryDataCodewords(int mode) { return mode == 5 ? 68 : 84; }
// Stream codewords a symbol of `mode` carries: the secondary data plus, in
// modes 4 to 6, the 9 codewords in the primary message.
constexpr int streamCapacity(int mode) { return secondaryDataCodewords(mode) + (mode >= 4 ? primaryStreamWords : 0); }

// ~~ is one tilde; ~ followed by three characters is the character with the
// code those three read as a number (values above 255 give 255, negative
// ones 0). A ~ with fewer than three characters after it raises Exception:
// it would otherwise vanish from the data.
std::u16string expandTilde(std::u16string_view data);

// Raises Exception naming the first code unit above 255 (no code set holds it).
void requireBytes(std::u16string_view text);

// The structured carrier message at the start of the text of modes 2 and 3:
// after an optional header "[)>" RS "01" GS and two digits, the postal code,
// country and class of service separated by GS and ended by the third GS.
struct CarrierMessage {
    std::u16string zipCode;
    std::u16string country;
    std::u16string serviceClass;
    std::u16string text; // the header (if any) followed by what follows the third GS
};
CarrierMessage parseCarrierMessage(std::u16string_view text);

// The primary message of modes 2 and 3 (10 codewords, codeword 0 holding the
// mode) and the mode it was written in: 3 whenever the postal code holds a
// character that is not a decimal digit. Raises Exception for a postal code
// longer than 9 digits (mode 2) or 6 characters (mode 3), a mode-3 postal
// code character outside code set A, and a country or class of service
// outside 0 to 1023.
struct PrimaryMessage {
    std::array<std::uint8_t, primaryCodewords> codewords{};
    int mode = 2;
};
PrimaryMessage carrierPrimaryMessage(int mode, std::u16string_view zipCode, std::u16string_view country,
                                     std::u16string_view serviceClass);

// The data codewords of the secondary message for `text` (bytes only; see
// requireBytes): code-set values, shifts, latches, locks and numeric runs,
// without the closing latch and the pad codewords.
std::vector<std::uint8_t> encodeSecondary(std::u16string_view text);

// The codewords that announce ECI `eci` (0 to 999999): the ECI value 27 of
// the current code set, then the number in 1 to 4 codewords whose leading
// bits tell how many follow.
std::vector<std::uint8_t> eciCodewords(int eci);

// Fills in the error correction of a symbol whose positions 0-9 and the
// data positions of the secondary message are in place: 10 words over the
// primary data at 10-19, and for each of the even and odd blocks of
// positions 20-143 the 20 words (28 in mode 5) that follow its data.
void addErrorCorrection(Codewords& symbol, int mode);

// The 30 x 33 modules of the symbol (dark = true), columns across, rows
// down; odd rows are drawn half a module to the right, and their column 29
// is always light.
ModuleMatrix placeModules(const Codewords& symbol);

struct Request {
    std::u16string text; // after the ~ escapes
    int mode = 4;        // 2 to 6
    std::u16string zipCode;
    std::u16string country;
    std::u16string serviceClass;
    int numberOfCodes = 1; // 1 to 8; structured append when greater than 1
    int positionOfCode = 1; // 1 to numberOfCodes
    int eci = -1;           // ECI written before the data (0 to 999999), none when negative
};

struct Symbol {
    Codewords codewords{}; // with error correction
    int mode = 4;          // the mode written (3 where a mode 2 postal code was not numeric)
};

// The whole encoding. In modes 2 and 3 with an empty zipCode the fields are
// taken from the structured carrier message at the start of the text. Raises
// Exception for values out of range and for data beyond the capacity.
Symbol encode(const Request& request);

} // namespace quenzo::maxicode
