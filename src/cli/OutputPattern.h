#pragma once
// The file names of a batch: --output-pattern with {n} (the symbol's number,
// from 1), {n:05} (the number with at least five digits, zero-padded; any
// width from 1 to 20) and {data} (the symbol's data); {{ and }} stand for
// braces.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::cli {

class OutputPattern {
public:
    // Throws UsageError for an unknown or unclosed placeholder.
    explicit OutputPattern(std::string_view pattern);

    // The name of symbol `number` with `data`. A name must stay in the
    // folder the pattern names: throws Exception when the data would take it
    // elsewhere (a '/', '\' or NUL in it, or a part of the path that becomes
    // "", "." or "..").
    std::string nameFor(std::size_t number, std::string_view data) const;

    // The folder part of the pattern when no placeholder is in it ("out" for
    // "out/{n}.png", "" for "{n}.png"); empty too when it holds one.
    std::string fixedFolder() const;

private:
    struct Piece {
        enum Kind { Text, Number, Data } kind;
        std::string text; // Text
        int width = 0;    // Number: minimum digits, 0 for as many as needed
    };
    std::string FPattern;
    std::vector<Piece> FPieces;
};

} // namespace quenzo::cli
