// The Galois fields: tables, arithmetic against slow references, and the
// refusal of parameters that do not make a field.
#include "quenzo/core/GaloisField.h"
#include "quenzo/frame/Exception.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quenzo::core {
namespace {

using testing::errorOf;

// One row per field under test: field returns the shared instance, size is the element count q,
// and polynomial is the reduction polynomial including its x^m bit, or 0, which sends slowMultiply
// to plain multiplication modulo q.
struct FieldCase {
    const char* name;
    const GaloisField& (*field)();
    int size;
    int polynomial; // 0: prime field
};

const FieldCase symbologyFields[] = {
    {"GF(16) 19", fields::gf16, 16, 19},
    {"GF(64) 67", fields::gf64, 64, 67},
    {"GF(256) 285", fields::gf256Poly285, 256, 285},
    {"GF(256) 301", fields::gf256Poly301, 256, 301},
    {"GF(929)", fields::gf929, 929, 0},
    {"GF(1024) 1033", fields::gf1024, 1024, 1033},
    {"GF(4096) 4201", fields::gf4096, 4096, 4201},
};

// Product by shifting and adding (binary: carry-less, reduced by the
// polynomial; prime: modulo p), without any table.
int slowMultiply(const FieldCase& c, int a, int b)
{
    // The product is widened to long long before the modulo, so squaring an element near the
    // largest prime cannot overflow int; in GF(929), 928 * 928 = 861184, which is 1 modulo 929.
    if (c.polynomial == 0)
        return static_cast<int>(static_cast<long long>(a) * b % c.size);
    int product = 0;
    // Shift-and-add: each set bit of b adds (XORs) the matching shifted copy of a into the
    // product, and a is kept reduced after every shift.
    for (; b != 0; b >>= 1) {
        if (b & 1)
            product ^= a;
        a <<= 1;
        // A shift can set bit m, the value size; the polynomial holds that bit too, so XOR clears
        // it and reduces a. In GF(16) with 19: a = 8 shifts to 16, and 16 ^ 19 = 3, which is x^4 =
        // x + 1.
        if (a & c.size)
            a ^= c.polynomial;
    }
    return product;
}

// Ties the exp and log tables to each other and to slowMultiply, so a table built from a wrong
// multiplication or a non-primitive element fails here.
TEST(GaloisField, PowersOfThePrimitiveElementRunThroughEveryNonZeroElementOnce)
{
    for (const FieldCase& c : symbologyFields) {
        SCOPED_TRACE(c.name);
        const GaloisField& f = c.field();
        ASSERT_EQ(f.size(), c.size);
        EXPECT_EQ(f.isBinary(), c.polynomial != 0);
        EXPECT_EQ(f.polynomial(), c.polynomial);
        EXPECT_EQ(f.exp(0), 1);
        EXPECT_EQ(f.exp(c.size - 1), 1); // a^(q-1) = 1
        // A negative exponent is accepted, and exp(-1) must be the inverse of the primitive
        // element.
        EXPECT_EQ(f.exp(-1), f.inverse(f.primitive()));
        std::vector<bool> seen(static_cast<std::size_t>(c.size));
        for (int i = 0; i < c.size - 1; ++i) {
            const int v = f.exp(i);
            // q - 1 powers that are all non-zero, in range and distinct must cover each non-zero
            // element exactly once; a repeat would mean the primitive element has a shorter
            // period.
            ASSERT_TRUE(v > 0 && v < c.size && !seen[static_cast<std::size_t>(v)]) << "a^" << i << " = " << v;
            seen[static_cast<std::size_t>(v)] = true;
            ASSERT_EQ(f.log(v), i);
            // Each power must be the previous one times the primitive element under the table-free
            // product, so exp is more than some permutation of the elements.
            ASSERT_EQ(f.exp(i + 1), slowMultiply(c, v, f.primitive())) << i;
        }
    }
}

TEST(GaloisField, ArithmeticMatchesASlowReference)
{
    for (const FieldCase& c : symbologyFields) {
        SCOPED_TRACE(c.name);
        const GaloisField& f = c.field();
        // Every pair in the small fields; a lattice of pairs in GF(4096).
        const int step = c.size > 1024 ? 37 : 1;
        for (int a = 0; a < c.size; a += step)
            for (int b = 0; b < c.size; b += step)
                ASSERT_EQ(f.multiply(a, b), slowMultiply(c, a, b)) << a << " * " << b;
        for (int a = 1; a < c.size; ++a) {
            // The inverse is checked with slowMultiply rather than f.multiply, so an error shared
            // by both tables cannot cancel out; a starts at 1 because 0 has no inverse.
            ASSERT_EQ(slowMultiply(c, a, f.inverse(a)), 1) << a;
            ASSERT_EQ(f.add(a, f.negate(a)), 0) << a;
            // Subtract must undo add across the wrap: in GF(929), a = 926 gives 926 + 5 = 2, and 2
            // - 5 must return 926.
            ASSERT_EQ(f.subtract(f.add(a, 5 % c.size), 5 % c.size), a) << a;
        }
    }
}

TEST(GaloisField, PublishedConstants)
{
    // x^8 reduced: by 285 (QR Code, ISO/IEC 18004) 29, by 301 (Data Matrix,
    // ISO/IEC 16022) 45; in GF(929) 3 is the primitive element of PDF417.
    EXPECT_EQ(fields::gf256Poly285().exp(8), 29);
    EXPECT_EQ(fields::gf256Poly301().exp(8), 45);
    EXPECT_EQ(fields::gf929().exp(1), 3);
    EXPECT_EQ(fields::gf929().exp(7), 2187 % 929);
    EXPECT_EQ(fields::gf16().exp(4), 3);  // x^4 = x + 1
    EXPECT_EQ(fields::gf64().exp(6), 3);  // x^6 = x + 1
    EXPECT_EQ(fields::gf1024().exp(10), 9); // x^10 = x^3 + 1
    EXPECT_EQ(fields::gf4096().exp(12), 105); // x^12 = x^6 + x^5 + x^3 + 1
}

TEST(GaloisField, TheLargestFieldsKeepTheirTablesInSixteenBits)
{
    const GaloisField binary = GaloisField::binary(15, 32771); // x^15 + x + 1
    // Here q - 1 = 32767, the largest multiplicative order the tests use, and the power that size
    // wraps back to 1.
    EXPECT_EQ(binary.exp(32767), 1);
    // Exponent 40000 lies beyond q - 1, so exp must reduce it: a^20000 squared is a^40000 =
    // a^7233.
    EXPECT_EQ(binary.multiply(binary.exp(20000), binary.exp(20000)), binary.exp(40000));
    const GaloisField prime = GaloisField::prime(32749, 2);
    // 32748 is -1 modulo 32749, so its square is 1.
    EXPECT_EQ(prime.multiply(32748, 32748), 1);
    // 32747 is the largest exponent below q - 1 = 32748, so it is the last entry of the exp table.
    EXPECT_EQ(prime.log(prime.exp(32747)), 32747);
}

TEST(GaloisField, RefusesWhatIsNoField)
{
    const struct {
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {[] { GaloisField::binary(8, 283); },
         "Galois field GF(256): the powers of x reach only 51 of the 255 non-zero elements, so the polynomial 283 is "
         "not primitive"},
        {[] { GaloisField::binary(8, 256); },
         "Galois field GF(256): the powers of x reach only 8 of the 255 non-zero elements, so the polynomial 256 is "
         "not primitive"},
        {[] { GaloisField::binary(8, 19); },
         "Galois field GF(256): the polynomial 19 does not have degree 8 (256 to 511)"},
        {[] { GaloisField::binary(16, 69643); }, "Galois field GF(2^m): m = 16 is not allowed (2 to 15)"},
        {[] { GaloisField::binary(1, 3); }, "Galois field GF(2^m): m = 1 is not allowed (2 to 15)"},
        {[] { GaloisField::prime(928, 3); }, "Galois field GF(p): 928 is not an odd prime up to 32749"},
        {[] { GaloisField::prime(32771, 2); }, "Galois field GF(p): 32771 is not an odd prime up to 32749"},
        {[] { GaloisField::prime(7, 2); },
         "Galois field GF(7): the powers of 2 reach only 3 of the 6 non-zero elements, so 2 is not a primitive element"},
        {[] { GaloisField::prime(929, 929); }, "Galois field GF(929): the generator 929 is not allowed (2 to 928)"},
        {[] { fields::gf929().log(0); }, "Galois field GF(929): no logarithm of 0 (1 to 928)"},
        {[] { fields::gf16().log(16); }, "Galois field GF(16): no logarithm of 16 (1 to 15)"},
        {[] { fields::gf64().inverse(0); }, "Galois field GF(64): 0 has no inverse"},
    };
    // The messages are compared in full, so any change to their wording needs this table changed
    // too.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.make), c.message);
}

} // namespace
} // namespace quenzo::core
