/*
 * Builds the exponent and logarithm tables of a binary field GF(2^m) or a prime field GF(p) by
 * stepping through the powers of a generator, and does multiplication, inverses and logarithms
 * through them. binary and prime check their arguments and supply the step. buildTables walks that
 * step and refuses a generator whose powers repeat or reach 0. The fields in `fields` are each
 * built once, on first use.
 */
#include "quenzo/core/GaloisField.h"

#include "quenzo/core/Exception.h"

namespace quenzo::core {

namespace {

constexpr int MaxBinaryDegree = 15;
constexpr int LargestPrime = 32749; // the largest below 2^15: tables hold 16-bit logs

bool isPrime(int n)
{
    if (n < 2)
        return false;
    // Trial division up to the square root is enough for the numbers below 2^15 allowed here.
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

} // namespace

GaloisField::GaloisField(int size, int characteristic, int polynomial, int primitive)
    : FSize(size), FCharacteristic(characteristic), FPolynomial(polynomial), FPrimitive(primitive)
{
}

template <class Next>
void GaloisField::buildTables(Next next)
{
    const int order = FSize - 1;
    // Exponents are stored twice in a row, so a sum of two logarithms (at most 2*order - 2)
    // indexes FExp without reduction. The third part stays 0 and FLog[0] stays 2*order, so the log
    // of 0 plus any logarithm lands on 0.
    FExp.assign(static_cast<std::size_t>(3 * order), 0);
    FLog.assign(static_cast<std::size_t>(FSize), static_cast<std::uint16_t>(2 * order));
    std::vector<bool> seen(static_cast<std::size_t>(FSize));
    int x = 1;
    for (int i = 0; i < order; ++i) {
        // Reaching 0, or an element already seen, before order steps means the powers miss some
        // non-zero element.
        if (x == 0 || seen[static_cast<std::size_t>(x)])
            throw Exception("Galois field " + name() + ": the powers of " + (isBinary() ? std::string("x") : std::to_string(FPrimitive)) +
                            " reach only " +
                            std::to_string(i) + " of the " + std::to_string(order) +
                            " non-zero elements, so " +
                            (isBinary() ? "the polynomial " + std::to_string(FPolynomial) + " is not primitive"
                                        : std::to_string(FPrimitive) + " is not a primitive element"));
        seen[static_cast<std::size_t>(x)] = true;
        FExp[static_cast<std::size_t>(i)] = FExp[static_cast<std::size_t>(i + order)] = static_cast<std::uint16_t>(x);
        FLog[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(i);
        x = next(x);
    }
}

GaloisField GaloisField::binary(int m, int polynomial)
{
    if (m < 2 || m > MaxBinaryDegree)
        throw Exception("Galois field GF(2^m): m = " + std::to_string(m) + " is not allowed (2 to " +
                        std::to_string(MaxBinaryDegree) + ")");
    // The polynomial is a bit pattern whose top bit must be bit m: for m = 4, 16 to 31.
    const int size = 1 << m;
    if (polynomial < size || polynomial >= 2 * size)
        throw Exception("Galois field GF(" + std::to_string(size) + "): the polynomial " + std::to_string(polynomial) +
                        " does not have degree " + std::to_string(m) + " (" + std::to_string(size) + " to " +
                        std::to_string(2 * size - 1) + ")");
    GaloisField field(size, 2, polynomial, 2);
    field.buildTables([=](int x) {
        // Multiplying by x shifts left. When bit m is then set, XOR with the polynomial clears it
        // and reduces: with m 4 and polynomial 19, 8 steps to 16 ^ 19 = 3.
        x <<= 1;
        return x & size ? x ^ polynomial : x;
    });
    return field;
}

GaloisField GaloisField::prime(int p, int generator)
{
    if (p < 3 || p > LargestPrime || !isPrime(p))
        throw Exception("Galois field GF(p): " + std::to_string(p) + " is not an odd prime up to " +
                        std::to_string(LargestPrime));
    if (generator < 2 || generator >= p)
        throw Exception("Galois field GF(" + std::to_string(p) + "): the generator " + std::to_string(generator) +
                        " is not allowed (2 to " + std::to_string(p - 1) + ")");
    GaloisField field(p, p, 0, generator);
    // x and the generator are both below p < 2^15, so their product fits in an int before the
    // remainder.
    field.buildTables([=](int x) { return x * generator % p; });
    return field;
}

std::string GaloisField::name() const { return "GF(" + std::to_string(FSize) + ")"; }

int GaloisField::exp(int i) const
{
    const int order = FSize - 1;
    // Exponents are taken mod order, negative ones too: exp(-1) is exp(order - 1).
    i %= order;
    if (i < 0)
        i += order;
    return FExp[static_cast<std::size_t>(i)];
}

int GaloisField::log(int value) const
{
    if (value < 1 || value >= FSize)
        throw Exception("Galois field " + name() + ": no logarithm of " + std::to_string(value) + " (1 to " +
                        std::to_string(FSize - 1) + ")");
    return FLog[static_cast<std::size_t>(value)];
}

int GaloisField::multiply(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    return FExp[static_cast<std::size_t>(FLog[static_cast<std::size_t>(a)] + FLog[static_cast<std::size_t>(b)])];
}

int GaloisField::inverse(int a) const
{
    if (a == 0)
        throw Exception("Galois field " + name() + ": 0 has no inverse");
    // The inverse of a is the generator's power order - log a. For a = 1 that power is order,
    // which exp wraps to 0.
    return exp(FSize - 1 - log(a));
}

namespace fields {

const GaloisField& gf16()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // make that call at the same time.
    static const GaloisField field = GaloisField::binary(4, 19);
    return field;
}

const GaloisField& gf64()
{
    static const GaloisField field = GaloisField::binary(6, 67);
    return field;
}

const GaloisField& gf256Poly285()
{
    static const GaloisField field = GaloisField::binary(8, 285);
    return field;
}

const GaloisField& gf256Poly301()
{
    static const GaloisField field = GaloisField::binary(8, 301);
    return field;
}

const GaloisField& gf929()
{
    static const GaloisField field = GaloisField::prime(929, 3);
    return field;
}

const GaloisField& gf1024()
{
    static const GaloisField field = GaloisField::binary(10, 1033);
    return field;
}

const GaloisField& gf4096()
{
    static const GaloisField field = GaloisField::binary(12, 4201);
    return field;
}

} // namespace fields

} // namespace quenzo::core
