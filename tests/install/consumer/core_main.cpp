// Uses the encoder kit alone: the check codewords of the QR Code worked
// example (ISO/IEC 18004 Annex I, 01234567 as version 1-M).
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
    std::printf("check codewords:");
    for (std::uint8_t c : check)
        std::printf(" %d", c);
    std::printf("\n");
    return 0;
}
