#pragma once
// Random round trips: realistic random inputs per symbology are painted
// through the control's real paint path and read back by an independent
// decoder, which must report exactly the input.
//
// Every case draws its input and options from its own seed, printed with any
// failure. QUENZO_ROUNDTRIP_CASES sets the number of cases per symbology
// (default 200); QUENZO_ROUNDTRIP_SEED=N runs only the case with seed N, so a
// failure can be replayed; QUENZO_ROUNDTRIP_VERBOSE=1 prints every refusal
// with the control's message. At the end the program prints a table of the
// cases, refusals (the control raised its documented Exception), mismatches
// and errors (nothing read back, or an exception of another type).
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quenzo::roundtrip {

using Random = std::mt19937_64;

// The decoder's report, or nullopt when it read nothing.
using Reading = std::optional<std::string>;

// One generated case: what the decoder must report, how the input and the
// options look (for the failure message) and how to paint and read it.
struct Case {
    std::string expected;
    std::string description;
    std::function<Reading()> paintAndRead;
};

struct Tally {
    int cases = 0;
    int refused = 0;
    int mismatches = 0;
    int errors = 0;
    std::string skipped; // why a symbology is not tried at all
};

inline std::map<std::string, Tally>& tallies()
{
    static std::map<std::string, Tally> t;
    return t;
}

inline int caseCount()
{
    const char* n = std::getenv("QUENZO_ROUNDTRIP_CASES");
    return n ? std::max(0, std::atoi(n)) : 200;
}

inline std::optional<std::uint64_t> replaySeed()
{
    const char* s = std::getenv("QUENZO_ROUNDTRIP_SEED");
    if (!s)
        return std::nullopt;
    return std::strtoull(s, nullptr, 0);
}

// Byte strings shown with their unprintable bytes as \xNN.
inline std::string printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out;
}

inline void skip(const std::string& symbology, const std::string& reason) { tallies()[symbology].skipped = reason; }

// Runs the cases of one symbology: `generate` builds a case from a seeded
// random source. The seeds of a symbology are base + 0, base + 1, ...
inline void run(const std::string& symbology, std::uint64_t base, const std::function<Case(Random&)>& generate)
{
    Tally& tally = tallies()[symbology];
    std::vector<std::uint64_t> seeds;
    if (const auto replay = replaySeed()) {
        seeds.push_back(*replay);
    } else {
        for (int i = 0; i < caseCount(); ++i)
            seeds.push_back(base + static_cast<std::uint64_t>(i));
    }
    for (std::uint64_t seed : seeds) {
        Random random(seed);
        const Case c = generate(random);
        ++tally.cases;
        const std::string where = symbology + ", seed " + std::to_string(seed) + " (" + c.description + ")";
        Reading reading;
        try {
            reading = c.paintAndRead();
        } catch (const Exception& e) {
            ++tally.refused;
            if (std::getenv("QUENZO_ROUNDTRIP_VERBOSE"))
                std::printf("refused: %s: %s\n", where.c_str(), e.what());
            continue;
        } catch (const std::exception& e) {
            ++tally.errors;
            ADD_FAILURE() << where << ": unexpected exception: " << e.what();
            continue;
        }
        if (!reading) {
            ++tally.errors;
            ADD_FAILURE() << where << ": nothing read back";
        } else if (*reading != c.expected) {
            ++tally.mismatches;
            ADD_FAILURE() << where << ": read \"" << printable(*reading) << "\", expected \"" << printable(c.expected)
                          << "\"";
        }
    }
}

// Prints the table once all tests have run.
class TableEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (tallies().empty())
            return;
        std::printf("\n%-26s %7s %8s %11s %7s\n", "symbology", "cases", "refused", "mismatches", "errors");
        for (const auto& [name, t] : tallies()) {
            if (!t.skipped.empty())
                std::printf("%-26s skipped: %s\n", name.c_str(), t.skipped.c_str());
            else
                std::printf("%-26s %7d %8d %11d %7d\n", name.c_str(), t.cases, t.refused, t.mismatches, t.errors);
        }
        std::fflush(stdout);
    }
};

inline ::testing::Environment* const tableEnvironment = ::testing::AddGlobalTestEnvironment(new TableEnvironment);

// Random choices.
inline int uniform(Random& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
inline bool chance(Random& random, double p) { return std::bernoulli_distribution(p)(random); }
template <class T, std::size_t N>
const T& pick(Random& random, const T (&values)[N])
{
    return values[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(N) - 1))];
}
inline char pickChar(Random& random, std::string_view alphabet)
{
    return alphabet[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(alphabet.size()) - 1))];
}

// A length from 1 to `max`, short lengths more likely than long ones.
inline int length(Random& random, int max)
{
    switch (uniform(random, 0, 3)) {
    case 0:
        return uniform(random, 1, std::min(max, 8));
    case 1:
        return uniform(random, 1, std::min(max, 40));
    default:
        return uniform(random, 1, max);
    }
}

// Text of `n` characters in runs drawn from the given character classes, so
// that the encoders meet mode changes as in real data.
inline std::string mixedText(Random& random, int n, std::initializer_list<std::string_view> classes)
{
    const std::vector<std::string_view> pool(classes);
    std::string out;
    while (static_cast<int>(out.size()) < n) {
        const std::string_view alphabet = pool[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(pool.size()) - 1))];
        const int run = std::min(n - static_cast<int>(out.size()), uniform(random, 1, chance(random, 0.3) ? 24 : 6));
        for (int i = 0; i < run; ++i)
            out += pickChar(random, alphabet);
    }
    return out;
}

// Character classes.
inline constexpr std::string_view digits = "0123456789";
inline constexpr std::string_view upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view lower = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view punctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
inline constexpr std::string_view controls = "\t\r\n\x01\x04\x1b\x1d\x1e\x1f\x7f";

// Bytes 128 to 255 (Latin-1 letters and signs) as one string.
inline std::string_view highBytes()
{
    static const std::string s = [] {
        std::string b;
        for (int c = 128; c < 256; ++c)
            b += static_cast<char>(c);
        return b;
    }();
    return s;
}

// Bytes as UTF-16 code units, one each.
inline std::u16string units(const std::string& bytes)
{
    std::u16string out;
    for (unsigned char c : bytes)
        out.push_back(c);
    return out;
}

// The tilde form of `bytes` for controls with the escapes ~~ and ~dNNN:
// every tilde doubled (or written ~d126 when `doubleTilde` is false) and
// some other bytes written as ~dNNN.
inline std::string withTildes(Random& random, const std::string& bytes, bool doubleTilde = true)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '~' && doubleTilde) {
            out += "~~";
        } else if (c == '~' || chance(random, 0.15)) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "~d%03d", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace quenzo::roundtrip
