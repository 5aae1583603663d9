/*
 * Turns an output pattern into a list of pieces once, then builds each file name from them. The
 * constructor splits the pattern into literal text, number and data pieces, turns doubled braces
 * into single ones and refuses stray or unknown placeholders. nameFor joins the pieces for one
 * symbol and checks each path part that the data lands in. fixedFolder reads the same pieces for a
 * folder that no placeholder touches.
 */
#include "cli/OutputPattern.h"
#include "cli/Arguments.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <charconv>

namespace quenzo::cli {

OutputPattern::OutputPattern(std::string_view pattern) : FPattern(pattern)
{
    auto refuse = [&](const std::string& why) {
        throw UsageError{"--output-pattern " + quoteUtf8(pattern) + ": " + why};
    };
    std::string text;
    // The text is cleared after the move so that the next literal run starts empty; an empty run
    // adds no piece.
    auto flushText = [&] {
        if (!text.empty())
            FPieces.push_back({Piece::Text, std::move(text), 0});
        text.clear();
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested first, so "{{n}}" gives the literal text "{n}" and not a
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += c;
            ++i;
            continue;
        }
        if (c == '}')
            refuse("a } without { (write }} for a brace)");
        if (c != '{') {
            text += c;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos)
            refuse("a { without } (write {{ for a brace)");
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        flushText();
        if (name == "data") {
            FPieces.push_back({Piece::Data, {}, 0});
        } else if (name == "n") {
            FPieces.push_back({Piece::Number, {}, 0});
        } else if (name.starts_with("n:0") && name.size() > 3) {
            int width = 0;
            const auto [end, ec] = std::from_chars(name.data() + 3, name.data() + name.size(), width);
            if (ec != std::errc() || end != name.data() + name.size() || width < 1 || width > 20)
                refuse(std::string(1, '{').append(name).append("} needs a width from 1 to 20, as in {n:05}"));
            FPieces.push_back({Piece::Number, {}, width});
        } else {
            refuse(std::string("unknown placeholder {").append(name).append("} (use {n}, {n:05} or {data})"));
        }
        i = close;
    }
    flushText();
}

std::string OutputPattern::nameFor(std::size_t number, std::string_view data) const
{
    std::string name;
    std::vector<std::size_t> dataAt; // where data went into the name
    for (const Piece& p : FPieces) {
        switch (p.kind) {
        case Piece::Text:
            name += p.text;
            break;
        case Piece::Number: {
            // The width is a minimum: number 42 with width 5 gives "00042", and a number with more
            // digits keeps them all.
            const std::string digits = std::to_string(number);
            if (digits.size() < static_cast<std::size_t>(p.width))
                name.append(static_cast<std::size_t>(p.width) - digits.size(), '0');
            name += digits;
            break;
        }
        case Piece::Data:
            // The view has length 3 so that its NUL is part of the set searched.
            if (data.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
                throw Exception("the data " + quoteUtf8(data) +
                                " cannot be part of a file name: it holds a '/', '\\' or NUL");
            dataAt.push_back(name.size());
            name += data;
            break;
        }
    }
    // The part of the path around each data: never "", "." or "..".
    for (const std::size_t at : dataAt) {
        // The last '/' before the data and the first '/' at or after it bound its path part. For
        // "out/{data}" with data "..", the part is ".." and the name is refused; empty data
        // between two slashes gives an empty part.
        const std::size_t slash = name.rfind('/', at == 0 ? 0 : at - 1);
        const std::size_t begin = at == 0 || slash == std::string::npos ? 0 : slash + 1;
        const std::size_t end = std::min(name.find('/', at), name.size());
        const std::string_view part = std::string_view(name).substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..")
            throw Exception("the data " + quoteUtf8(data) + " would make the file name " + quoteUtf8(name) +
                            ", outside the output folder");
    }
    return name;
}

std::string OutputPattern::fixedFolder() const
{
    std::string folder;
    for (const Piece& p : FPieces) {
        if (p.kind != Piece::Text)
            break;
        folder += p.text;
    }
    // Without a placeholder before the last '/', that much is the folder.
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return {};
    // Placeholders become NUL here, never '/'. If the last '/' of the whole pattern lies beyond
    // the leading text, a placeholder comes before it: "out/{n}/a.png" has it at 5 against 3, so
    // no folder, while "/{n}.png" gives "/".
    std::string whole;
    for (const Piece& p : FPieces)
        whole += p.kind == Piece::Text ? p.text : std::string(1, '\0');
    if (whole.rfind('/') != slash)
        return {};
    return slash == 0 ? "/" : folder.substr(0, slash);
}

} // namespace quenzo::cli
