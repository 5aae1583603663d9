#pragma once
// A finite field for Reed-Solomon codes: a prime field GF(p) with a primitive
// element, or a binary extension field GF(2^m) given by m and a primitive
// polynomial (a = x, the element 2). Arithmetic goes through exponent and
// logarithm tables built once, when the field is made. Standard library only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quenzo::core {

class GaloisField {
public:
    // GF(2^m) for m = 2 to 16 with the primitive polynomial of degree m given
    // as its bits (x^8 + x^4 + x^3 + x^2 + 1 = 285). Raises Exception when
    // the polynomial does not have degree m or is not primitive.
    static GaloisField binary(int m, int polynomial);
    // GF(p) for a prime p = 3 to 65521 with the primitive element `generator`
    // (GF(929) with 3). Raises Exception when p is not such a prime or the
    // generator's powers do not reach every non-zero element.
    static GaloisField prime(int p, int generator);

    int size() const { return FSize; }                     // q, the number of elements
    int characteristic() const { return FCharacteristic; } // 2 or p
    bool isBinary() const { return FCharacteristic == 2; }
    int polynomial() const { return FPolynomial; }         // 0 for a prime field
    int primitive() const { return FPrimitive; }           // a: 2 in GF(2^m), the generator in GF(p)
    std::string name() const;                              // "GF(256)"

    bool contains(int value) const { return value >= 0 && value < FSize; }
    // a^i for any i; the powers repeat with period q - 1.
    int exp(int i) const;
    // The i with a^i = value, 0 <= i < q - 1; value 1 to q - 1.
    int log(int value) const;

    // Elements are 0 to q - 1; the operations expect elements.
    int add(int a, int b) const { return isBinary() ? a ^ b : (a + b) % FSize; }
    int subtract(int a, int b) const { return isBinary() ? a ^ b : (a + FSize - b) % FSize; }
    int negate(int a) const { return subtract(0, a); }
    int multiply(int a, int b) const;
    int inverse(int a) const; // a != 0

    // The tables behind exp, log and multiply, for inner loops: expTable()[i]
    // is a^i for 0 <= i < 2(q - 1), followed by q - 1 zeros; logTable()[v]
    // is the log of v, and for v = 0 it is 2(q - 1). Hence
    // expTable()[logTable()[a] + logTable()[b]] is a * b whenever at most
    // one of a and b is 0.
    std::span<const std::uint16_t> expTable() const { return FExp; }
    std::span<const std::uint16_t> logTable() const { return FLog; }

private:
    GaloisField(int size, int characteristic, int polynomial, int primitive);
    template <class Next>
    void buildTables(Next next);

    int FSize;
    int FCharacteristic;
    int FPolynomial;
    int FPrimitive;
    std::vector<std::uint16_t> FExp;
    std::vector<std::uint16_t> FLog;
};

// The fields of the symbologies, each built on first use and then shared.
namespace fields {
const GaloisField& gf16();         // x^4 + x + 1 (19): Aztec mode message
const GaloisField& gf64();         // x^6 + x + 1 (67): MaxiCode, Aztec 6-bit words
const GaloisField& gf256Poly285(); // x^8 + x^4 + x^3 + x^2 + 1: QR Code, Micro QR Code
const GaloisField& gf256Poly301(); // x^8 + x^5 + x^3 + x^2 + 1: Data Matrix, Aztec 8-bit words
const GaloisField& gf929();        // prime field, generator 3: PDF417, MicroPDF417
const GaloisField& gf1024();       // x^10 + x^3 + 1 (1033): Aztec 10-bit words
const GaloisField& gf4096();       // x^12 + x^6 + x^5 + x^3 + 1 (4201): Aztec 12-bit words
} // namespace fields

} // namespace quenzo::core
