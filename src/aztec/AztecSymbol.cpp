// Check words, mode message and module matrix of Aztec Code.
#include "aztec/AztecSymbol.h"

#include "aztec/AztecSizing.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/GaloisField.h"
#include "quenzo/core/ReedSolomon.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace quenzo::aztec {

namespace {

// Width 4 serves the mode-message nibbles; 6, 8, 10 and 12 are the codeword sizes of the
// configurations.
const core::GaloisField& fieldFor(int m)
{
    switch (m) {
    case 4:
        return core::fields::gf16();
    case 6:
        return core::fields::gf64();
    case 8:
        return core::fields::gf256Poly301();
    case 10:
        return core::fields::gf1024();
    case 12:
        return core::fields::gf4096();
    default:
        throw Exception("Aztec Code: there are no " + std::to_string(m) + "-bit codewords (4, 6, 8, 10 or 12)");
    }
}

// The encoder of n check words over GF(2^m). Deriving a generator takes up
// to millions of field operations and the encoder may keep half a megabyte of
// products, so the encoders of the sizes used last are kept, at most
// `keptEncoders` of them.
std::shared_ptr<const core::ReedSolomonEncoder> encoderFor(int m, int n)
{
    // At most 16 encoders are kept in a queue keyed by (m, n). When the queue is full, the
    // earliest added is dropped, and a hit leaves the order unchanged. The lock is not held while
    // an encoder is built, so two threads that miss on the same key may each build one, and both
    // are kept. Shared ownership keeps a dropped encoder alive for callers still using it.
    constexpr std::size_t keptEncoders = 16;
    struct Kept {
        int m, n;
        std::shared_ptr<const core::ReedSolomonEncoder> encoder;
    };
    static std::mutex lock;
    static std::deque<Kept> kept;
    {
        const std::lock_guard<std::mutex> guard(lock);
        for (const Kept& k : kept)
            if (k.m == m && k.n == n)
                return k.encoder;
    }
    auto encoder = std::make_shared<const core::ReedSolomonEncoder>(fieldFor(m), n, 1);
    const std::lock_guard<std::mutex> guard(lock);
    if (kept.size() == keptEncoders)
        kept.pop_front();
    kept.push_back({m, n, encoder});
    return encoder;
}

// `words` of `bits` bits each, most significant first.
TBitString wordsToBits(const std::vector<int>& words, int bits)
{
    TBitString bs;
    for (int w : words)
        bs.addBits(w, bits);
    return bs;
}

// Two or four data nibbles of `value` and their check nibbles.
std::vector<int> modeMessageNibbles(int value, int dataNibbles, int checkNibbles)
{
    // The value is split most significant nibble first, and its Reed-Solomon check nibbles over
    // GF(16) follow. Compact gives 2 + 5 nibbles = 28 bits and full-range 4 + 6 = 40 bits, the
    // lengths placeModeMessage requires.
    std::vector<int> nibbles;
    for (int i = dataNibbles - 1; i >= 0; --i)
        nibbles.push_back((value >> (4 * i)) & 15);
    const std::vector<int> check = computeCheckWords(nibbles, checkNibbles, 4);
    nibbles.insert(nibbles.end(), check.begin(), check.end());
    return nibbles;
}

} // namespace

std::vector<int> computeCheckWords(const std::vector<int>& data, int n, int m)
{
    // An n of zero or less yields no check words and builds no encoder.
    std::vector<int> check(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n <= 0)
        return check;
    encoderFor(m, n)->encode(std::span<const int>(data), std::span<int>(check));
    return check;
}

TBitString buildModeMessage(int layers, int dataCodewords, bool compact, bool readerInitialization)
{
    // Reader initialisation sets the top bit of the count field: bit 5 in compact symbols, bit 10
    // in full-range ones. Compact with 1 layer and 10 data words: c = 9 + 32 = 41, giving nibbles
    // 2 and 9. Full-range with 3 layers, 100 words and no flag: (2 << 11) | 99 = 4195, giving
    // nibbles 1, 0, 6 and 3. In buildSymbol, misfit keeps the count within 64 or 2,048, so the
    // masks drop nothing.
    int c = dataCodewords - 1;
    if (compact) {
        if (readerInitialization && c < 32)
            c += 32;
        return wordsToBits(modeMessageNibbles((layers - 1) << 6 | (c & 63), 2, 5), 4);
    }
    if (readerInitialization && c < 1024)
        c += 1024;
    return wordsToBits(modeMessageNibbles((layers - 1) << 11 | (c & 2047), 4, 6), 4);
}

TBitString buildRuneModeMessage(int value)
{
    std::vector<int> nibbles = modeMessageNibbles(value & 255, 2, 5);
    for (int& n : nibbles)
        n ^= 10;
    return wordsToBits(nibbles, 4);
}

TAztecMap buildSymbol(TAztecConfiguration configuration, const std::vector<int>& dataCodewords,
                      bool readerInitialization)
{
    const Configuration& c = aztec::configuration(configuration);
    if (c.layers == 0)
        throw Exception("Aztec Code: CONFIGURATION_NONE is not a symbol size");
    const int data = static_cast<int>(dataCodewords.size());
    const std::string why = misfit(c, data, readerInitialization);
    if (!why.empty() || data == 0)
        throw Exception("Aztec Code: the data codewords do not fit " +
                        std::string(aztecConfigurationNames[static_cast<std::size_t>(configuration)]) + ": " +
                        (data == 0 ? std::string("there are none") : why));
    std::vector<int> codewords = dataCodewords;
    // The check words fill every codeword the data leave, total minus data; for example, 17 - 10 =
    // 7 in the 1-layer compact symbol.
    const std::vector<int> check = computeCheckWords(dataCodewords, c.totalCodewords - data, c.codewordBits);
    codewords.insert(codewords.end(), check.begin(), check.end());

    TAztecMap map;
    // placeModeMessage reads the cells to step over the reference grid, so initialize must run
    // before it.
    map.initialize(c.size, c.size, c.compact);
    map.placeModeMessage(buildModeMessage(c.layers, data, c.compact, readerInitialization), c.compact);
    map.placeDominos(codewords, c.codewordBits, c.compact);
    return map;
}

TAztecMap buildRune(int value)
{
    if (value < 0 || value > 255)
        throw Exception("Aztec Code: Rune must be between 0 and 255 (is " + std::to_string(value) + ")");
    TAztecMap map;
    // A 14-module side gives a 13 × 13 matrix, because halfExtent rounds 6.5 to 6. The bull's-eye
    // reaches distance 4 and the mode ring lies at 5; no module is set at 6, and no data layers
    // are placed.
    map.initialize(14, 14, true);
    map.placeModeMessage(buildRuneModeMessage(value), true);
    return map;
}

} // namespace quenzo::aztec
