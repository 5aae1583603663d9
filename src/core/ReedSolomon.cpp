#include "quenzo/core/ReedSolomon.h"

#include "quenzo/core/Exception.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace quenzo::core {

namespace {

std::string prefix(const GaloisField& field) { return "Reed-Solomon over " + field.name() + ": "; }

[[noreturn]] void notAnElement(const GaloisField& field, long long value, std::size_t position)
{
    throw Exception(prefix(field) + "data word " + std::to_string(value) + " at position " +
                    std::to_string(position + 1) + " is not an element of the field (0 to " +
                    std::to_string(field.size() - 1) + ")");
}

// Remainder registers kept on the stack up to this many check words.
constexpr std::size_t StackRegisters = 1024;

// The most products (q times k, 512 KiB) an encoder of a binary field keeps;
// larger generators multiply through the logarithm tables word by word.
constexpr std::size_t ProductLimit = std::size_t{1} << 18;

} // namespace

ReedSolomonEncoder::ReedSolomonEncoder(const GaloisField& field, int checkWords, int firstRoot)
    : FField(&field), FFirstRoot(firstRoot)
{
    const int q = field.size();
    if (checkWords < 1 || checkWords > q - 2)
        throw Exception(prefix(field) + std::to_string(checkWords) + " check words are not allowed (1 to " +
                        std::to_string(q - 2) + ")");
    if (firstRoot < 0 || firstRoot > q - 2)
        throw Exception(prefix(field) + "the first root a^" + std::to_string(firstRoot) + " is not allowed (a^0 to a^" +
                        std::to_string(q - 2) + ")");
    // Multiply out the linear factors, lowest power first.
    std::vector<int> g(static_cast<std::size_t>(checkWords) + 1);
    g[0] = 1;
    for (int i = 0; i < checkWords; ++i) {
        const int root = field.exp(firstRoot + i);
        for (int j = i + 1; j >= 1; --j)
            g[j] = field.subtract(g[j - 1], field.multiply(root, g[j]));
        g[0] = field.negate(field.multiply(root, g[0]));
    }
    FGenerator.assign(g.begin(), g.end() - 1);
    FRegisterFactors.resize(FGenerator.size());
    for (int i = 0; i < checkWords; ++i) {
        const int coefficient = FGenerator[static_cast<std::size_t>(checkWords - 1 - i)];
        FRegisterFactors[static_cast<std::size_t>(i)] =
            field.isBinary() ? field.logTable()[static_cast<std::size_t>(coefficient)] : coefficient;
    }
    const auto k = static_cast<std::size_t>(checkWords);
    const auto size = static_cast<std::size_t>(q);
    if (field.isBinary() && size * k <= ProductLimit) {
        const std::uint16_t* exp = field.expTable().data();
        const std::uint16_t* log = field.logTable().data();
        FProducts.assign(size * k, 0); // row 0 stays zero
        for (std::size_t f = 1; f < size; ++f)
            for (std::size_t i = 0; i < k; ++i)
                FProducts[f * k + i] = exp[log[f] + FRegisterFactors[i]];
    }
}

void ReedSolomonEncoder::encode(std::span<const std::uint8_t> data, std::span<std::uint8_t> check) const
{
    encodeWords(data, check);
}

void ReedSolomonEncoder::encode(std::span<const std::uint16_t> data, std::span<std::uint16_t> check) const
{
    encodeWords(data, check);
}

void ReedSolomonEncoder::encode(std::span<const int> data, std::span<int> check) const { encodeWords(data, check); }

template <class Word>
void ReedSolomonEncoder::encodeWords(std::span<const Word> data, std::span<Word> check) const
{
    const GaloisField& field = *FField;
    const auto k = static_cast<std::size_t>(checkWords());
    const auto q = static_cast<std::size_t>(field.size());
    if (check.size() != k)
        throw Exception(prefix(field) + "room for " + std::to_string(check.size()) +
                        " check words given to the encoder of " + std::to_string(k));
    if (data.size() > q - 1 - k)
        throw Exception(prefix(field) + "a block of " + std::to_string(data.size()) + " data and " +
                        std::to_string(k) + " check words is longer than " + std::to_string(q - 1) + " words");
    for (std::size_t i = 0; i < data.size(); ++i)
        if (static_cast<long long>(data[i]) < 0 || static_cast<std::size_t>(data[i]) >= q)
            notAnElement(field, static_cast<long long>(data[i]), i);

    if (field.isBinary())
        encodeBinary(data, check);
    else if (k * q * q + q < (std::uint64_t{1} << 32))
        encodePrime<std::uint32_t>(data, check);
    else
        encodePrime<std::uint64_t>(data, check);
}

// The division register r[0 ... k-1] (r[0] the highest power) lives in
// `check`; each data word shifts it up and adds the feedback times the
// generator, multiplied through the logarithm tables.
template <class Word>
void ReedSolomonEncoder::encodeBinary(std::span<const Word> data, std::span<Word> check) const
{
    if (!FProducts.empty()) {
        encodeByProducts(data, check);
        return;
    }
    const std::uint16_t* exp = FField->expTable().data();
    const std::uint16_t* log = FField->logTable().data();
    const int* factors = FRegisterFactors.data();
    const std::size_t k = check.size();
    Word* r = check.data();
    std::fill(r, r + k, Word{0});
    for (const Word d : data) {
        const int feedback = static_cast<int>(d) ^ static_cast<int>(r[0]);
        if (feedback == 0) { // the register only shifts
            std::copy(r + 1, r + k, r);
            r[k - 1] = 0;
            continue;
        }
        const int logFeedback = log[feedback];
        for (std::size_t i = 0; i + 1 < k; ++i)
            r[i] = static_cast<Word>(r[i + 1] ^ exp[logFeedback + factors[i]]);
        r[k - 1] = static_cast<Word>(exp[logFeedback + factors[k - 1]]);
    }
}

// The same division with the products precomputed: each data word shifts
// the register up and adds the feedback's row, four words at a time.
template <class Word>
void ReedSolomonEncoder::encodeByProducts(std::span<const Word> data, std::span<Word> check) const
{
    const std::size_t k = check.size();
    std::array<std::uint16_t, StackRegisters + 4> onStack{};
    std::vector<std::uint16_t> onHeap;
    std::uint16_t* r = onStack.data();
    if (k > StackRegisters) {
        onHeap.assign(k + 4, 0);
        r = onHeap.data();
    }
    const std::uint16_t* products = FProducts.data();
    for (const Word d : data) {
        const std::uint16_t* row = products + (static_cast<std::size_t>(d) ^ r[0]) * k;
        std::size_t i = 0;
        // r[i .. i+3] = r[i+1 .. i+4] ^ row[i .. i+3]: every word is read before it is written.
        for (; i + 4 < k; i += 4) {
            std::uint64_t a, b;
            std::memcpy(&a, r + i + 1, sizeof a);
            std::memcpy(&b, row + i, sizeof b);
            a ^= b;
            std::memcpy(r + i, &a, sizeof a);
        }
        for (; i + 1 < k; ++i)
            r[i] = static_cast<std::uint16_t>(r[i + 1] ^ row[i]);
        r[k - 1] = row[k - 1];
    }
    for (std::size_t i = 0; i < k; ++i)
        check[i] = static_cast<Word>(r[i]);
}

// In GF(p) the registers are kept unreduced: r[i] = r[i+1] - t * g, stored
// as r[i+1] + (p^2 - t * g). Every data word adds one term of at most p^2 to
// each register and moves it up one place, so the top register holds at most
// k terms when it is reduced to feed the next word, and `Accumulator` is
// chosen wide enough for k * p^2 + p. One reduction per word instead of one
// per register makes the inner loop plain multiply-adds.
template <class Accumulator, class Word>
void ReedSolomonEncoder::encodePrime(std::span<const Word> data, std::span<Word> check) const
{
    const auto p = static_cast<Accumulator>(FField->size());
    const Accumulator square = p * p;
    const int* factors = FRegisterFactors.data();
    const std::size_t k = check.size();
    std::array<Accumulator, StackRegisters> onStack;
    std::vector<Accumulator> onHeap;
    Accumulator* r = onStack.data();
    if (k > StackRegisters) {
        onHeap.resize(k);
        r = onHeap.data();
    }
    std::fill(r, r + k, Accumulator{0});
    // The reduction feeding each word is on the path from word to word: with
    // 32-bit registers it is a multiplication by a precomputed reciprocal
    // instead of a division (exact for every 32-bit value: Lemire, Kaser and
    // Kurz, "Faster remainder by direct computation", 2019).
    const std::uint64_t reciprocal = ~std::uint64_t{0} / static_cast<std::uint64_t>(p) + 1;
    const auto reduce = [&](Accumulator x) -> Accumulator {
        if constexpr (sizeof(Accumulator) <= 4) {
            __extension__ typedef unsigned __int128 u128;
            const std::uint64_t low = reciprocal * static_cast<std::uint64_t>(x);
            return static_cast<Accumulator>((static_cast<u128>(low) * static_cast<std::uint64_t>(p)) >> 64);
        } else {
            return x % p;
        }
    };
    for (const Word d : data) {
        const Accumulator t = reduce(static_cast<Accumulator>(d) + r[0]);
        for (std::size_t i = 0; i + 1 < k; ++i)
            r[i] = r[i + 1] + (square - t * static_cast<Accumulator>(factors[i]));
        r[k - 1] = square - t * static_cast<Accumulator>(factors[k - 1]);
    }
    for (std::size_t i = 0; i < k; ++i) {
        const Accumulator v = r[i] % p;
        check[i] = static_cast<Word>(v == 0 ? 0 : p - v);
    }
}

ReedSolomonEncoders::ReedSolomonEncoders(const GaloisField& field, int firstRoot, std::span<const int> checkWordCounts)
    : FField(&field)
{
    FEncoders.reserve(checkWordCounts.size());
    for (int k : checkWordCounts) {
        FEncoders.emplace_back(field, k, firstRoot);
        if (static_cast<std::size_t>(k) >= FIndex.size())
            FIndex.resize(static_cast<std::size_t>(k) + 1, -1);
        FIndex[static_cast<std::size_t>(k)] = static_cast<int>(FEncoders.size()) - 1;
    }
}

const ReedSolomonEncoder* ReedSolomonEncoders::find(int checkWords) const
{
    if (checkWords < 0 || static_cast<std::size_t>(checkWords) >= FIndex.size())
        return nullptr;
    const int index = FIndex[static_cast<std::size_t>(checkWords)];
    return index < 0 ? nullptr : &FEncoders[static_cast<std::size_t>(index)];
}

const ReedSolomonEncoder& ReedSolomonEncoders::at(int checkWords) const
{
    const ReedSolomonEncoder* encoder = find(checkWords);
    if (encoder == nullptr) {
        std::string counts;
        for (const ReedSolomonEncoder& e : FEncoders)
            counts += (counts.empty() ? "" : ", ") + std::to_string(e.checkWords());
        throw Exception(prefix(*FField) +
                        "no encoder for " + std::to_string(checkWords) + " check words (" +
                        (counts.empty() ? "none" : counts) + ")");
    }
    return *encoder;
}

} // namespace quenzo::core
