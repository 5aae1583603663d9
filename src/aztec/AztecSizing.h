#pragma once
// The choice of the symbol size for a message, and the cutting of the
// message bits into codewords with bit stuffing.
#include "aztec/AztecConfigurations.h"
#include "aztec/AztecText.h"
#include "quenzo/core/BitString.h"
#include "quenzo/aztec/AztecTypes.h"

#include <vector>

namespace quenzo::aztec {

struct SizeRequest {
    int correctionLevel = 23; // 0 to 99: percent of the capacity kept for check words
    TAztecConfiguration preferred = TAztecConfiguration::CONFIGURATION_15X15_COMPACT; // NONE: the smallest
    TAztecConfigurationType type = TAztecConfigurationType::CONFIGURATION_ANY;
    bool autoConfigurate = true;
    bool readerInitialization = false;
};

// The configuration by the capacity rule alone: the starting configuration
// when it has the room (or AutoConfigurate is off), otherwise the first
// eligible larger one with capacity >= ceil(L * 100 / (100 - CL)) +
// ceil(300 / (100 - CL)) words of the starting configuration's size; the
// starting one when none has.
TAztecConfiguration configurationByCapacity(int messageBits, const SizeRequest& request);

// Bit stuffing: the bits as codewords of `codewordBits` bits, the bit string
// consumed. A codeword never is all zeros or all ones: after b - 1 equal bits
// the opposite bit is stuffed in; the end is padded with ones.
// `padding`, when given, receives the number of ones added to fill the last
// codeword (stuffed bits not counted).
std::vector<int> stuffBits(int codewordBits, TBitString& bs, int* padding = nullptr);

// stuffBits for a whole message. When more than three padding ones would
// follow the message, codes that only change the mode (never a binary
// shift) are appended first, until at most three ones pad the last codeword.
std::vector<int> stuffMessage(int codewordBits, const Message& message);

// Why the data codewords do not fit the configuration, or empty when they do:
// the data codewords must fit its layers and the count the mode message can
// state (with reader initialisation: 32 in compact symbols, which only the
// 1-layer one allows, and 1,024 in full-range symbols of up to 22 layers).
std::string misfit(const Configuration& c, int dataCodewords, bool readerInitialization);

struct SizedMessage {
    TAztecConfiguration configuration = TAztecConfiguration::CONFIGURATION_NONE;
    std::vector<int> dataCodewords;
};

// Chooses the configuration by capacity and stuffs the bits for it. A
// configuration whose layers cannot hold the stuffed codewords is passed
// over for the next eligible one when AutoConfigurate is on. Raises
// Exception naming the sizes when the message fits none.
SizedMessage sizeMessage(const Message& message, const SizeRequest& request);

} // namespace quenzo::aztec
