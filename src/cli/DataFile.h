#pragma once
// Reading the data text of a symbol from a file.
#include <cstddef>
#include <string>

namespace quenzo::cli {

// The longest data file any control can use, in bytes.
//
// The largest single symbol by characters is a QR Code of version 40 at
// level L with 7,089 digits. A linear symbol has no capacity of its own, but
// its image is at most 65,536 pixels wide, and the narrowest one, Interleaved
// 2 of 5 with N = 1 at X = 1 without quiet zones, takes 5 pixels per digit and
// 7 for start and stop: at most 13,105 characters. A file may be longer than
// what it encodes: the longest tilde escape per character is ~dNNN, 5 bytes
// for one character, and UTF-8 takes at most 3 bytes per UTF-16 code unit,
// fewer than an escape. No symbol can use more than 5 x 13,105 = 65,525
// bytes of a file.
inline constexpr std::size_t MaxDataFileBytes = 65536;

// The contents of a regular file of at most MaxDataFileBytes, as they are.
// Throws Exception naming the file when it cannot be read, is not a regular
// file (a directory, device or pipe) or is longer than the limit; a longer
// file is refused before it is read.
std::string readDataFile(const std::string& path);
// The data from standard input (--data -), with the same limit.
std::string readStandardInput();

// The longest list a batch reads (--batch), in bytes.
inline constexpr std::size_t MaxBatchFileBytes = std::size_t{256} << 20;

// The list of a batch: a regular file or a pipe (`--batch <(command)`), or
// standard input for "-"; refused beyond MaxBatchFileBytes.
std::string readBatchFile(const std::string& path);

} // namespace quenzo::cli
