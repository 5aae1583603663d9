// Uses the encoder kit alone: the check codewords of the QR Code worked
// example (ISO/IEC 18004 Annex I, 01234567 as version 1-M), whose first data
// codewords come from a bit string, and a module matrix.
#include <quenzo/core/BitString.h>
#include <quenzo/core/ModuleMatrix.h>
#include <quenzo/core/ReedSolomon.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main()
{
    const std::vector<std::uint8_t> data{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    std::vector<std::uint8_t> check(10);
    const quenzo::core::ReedSolomonEncoder encoder(quenzo::core::fields::gf256Poly285(), 10, 0);
    encoder.encode(data, check);
    const std::vector<std::uint8_t> expected{165, 36, 212, 193, 237, 54, 199, 135, 44, 85};
    if (check != expected)
        return 1;
    quenzo::TBitString bits; // numeric mode, 8 digits, 012
    bits.addBits(1, 4);
    bits.addBits(8, 10);
    bits.addBits(12, 10);
    if (bits.getAndRemoveBits(8) != data[0] || bits.getAndRemoveBits(8) != data[1])
        return 1;
    const quenzo::ModuleMatrix m = quenzo::ModuleMatrix::fromString("10\n01\n");
    if (!m.get(0, 0) || m.get(1, 0) || m.toString() != "10\n01\n")
        return 1;
    std::printf("check codewords:");
    for (std::uint8_t c : check)
        std::printf(" %d", c);
    std::printf("\n");
    return 0;
}
