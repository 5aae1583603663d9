#pragma once
// Reed-Solomon check words over a GaloisField. The generator of k check words
// with first root f is g(x) = (x - a^f)(x - a^(f+1))...(x - a^(f+k-1)); the
// check words of a block of data words are the negated remainder of
// data(x) * x^k divided by g(x), so that the data words followed by the check
// words (first word the highest power) form a multiple of g(x).
#include "quenzo/core/GaloisField.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quenzo::core {

class ReedSolomonEncoder {
public:
    // Derives the generator once (k^2 field operations). k is 1 to q - 2 and
    // the first root 0 to q - 2; other values raise Exception. The field must
    // outlive the encoder.
    ReedSolomonEncoder(const GaloisField& field, int checkWords, int firstRoot);

    const GaloisField& field() const { return *FField; }
    int checkWords() const { return static_cast<int>(FGenerator.size()); }
    int firstRoot() const { return FFirstRoot; }
    // The coefficients of g(x) without its leading 1, lowest power first:
    // generator()[j] belongs to x^j.
    std::span<const int> generator() const { return FGenerator; }

    // Writes the check words of `data` to `check`, which holds exactly k
    // words; check[0] belongs to the highest power. Raises Exception when a
    // data word is not an element of the field or the block (data and check
    // words) is longer than q - 1 words.
    void encode(std::span<const std::uint8_t> data, std::span<std::uint8_t> check) const;
    void encode(std::span<const std::uint16_t> data, std::span<std::uint16_t> check) const;
    void encode(std::span<const int> data, std::span<int> check) const;

private:
    template <class Word>
    void encodeWords(std::span<const Word> data, std::span<Word> check) const;
    template <class Word>
    void encodeBinary(std::span<const Word> data, std::span<Word> check) const;
    template <class Word>
    void encodeByProducts(std::span<const Word> data, std::span<Word> check) const;
    template <class Accumulator, class Word>
    void encodePrime(std::span<const Word> data, std::span<Word> check) const;

    const GaloisField* FField;
    int FFirstRoot;
    std::vector<int> FGenerator;
    // In the order of the remainder registers (x^(k-1) first): the logs of
    // the coefficients (binary fields; 2(q - 1) for a zero coefficient) or
    // the coefficients themselves (prime fields).
    std::vector<int> FRegisterFactors;
    // Binary fields whose q x k products are few enough (see ProductLimit):
    // row f (k words, in register order) holds f times the generator's
    // coefficients, so that a data word adds one precomputed row.
    std::vector<std::uint16_t> FProducts;
};

// The encoders of one field and first root for a list of check word counts,
// derived together once (a symbology keeps one set in a static).
class ReedSolomonEncoders {
public:
    ReedSolomonEncoders(const GaloisField& field, int firstRoot, std::span<const int> checkWordCounts);

    // The encoder for k check words, or null when k is not in the list.
    const ReedSolomonEncoder* find(int checkWords) const;
    // The same, raising Exception when k is not in the list.
    const ReedSolomonEncoder& at(int checkWords) const;

private:
    const GaloisField* FField;
    std::vector<ReedSolomonEncoder> FEncoders;
    std::vector<int> FIndex; // by k: position in FEncoders, or -1
};

} // namespace quenzo::core
