#pragma once
// The two enumerations of the Data Matrix control. They live in their own
// namespace because the PDF417 control has a TEncoding of its own.
namespace quenzo::datamatrix {

// Encodation scheme of the data codewords.
enum class TEncoding {
    E_ASCII,
    E_C40,
    E_TEXT,
    E_BASE256,
    E_NONE, // every character value is one codeword, unchanged
    E_AUTO, // switches between ASCII, C40, Text and Base 256 with a look-ahead
};

// Symbol size, rows by columns; AUTO picks the smallest square size that
// holds the data. The ordinal indexes the size table.
enum class TFormat {
    AUTO,
    C10X10,
    C12X12,
    C14X14,
    C16X16,
    C18X18,
    C20X20,
    C22X22,
    C24X24,
    C26X26,
    C32X32,
    C36X36,
    C40X40,
    C44X44,
    C48X48,
    C52X52,
    C64X64,
    C72X72,
    C80X80,
    C88X88,
    C96X96,
    C104X104,
    C120X120,
    C132X132,
    C144X144,
    C8X18,
    C8X32,
    C12X26,
    C12X36,
    C16X36,
    C16X48,
};

inline constexpr int encodingCount = 6;
inline constexpr int formatCount = 31;

} // namespace quenzo::datamatrix
