// Dispatch of the encodation schemes.
#include "datamatrix/Encodation.h"
#include "quenzo/core/Exception.h"

#include <string>

namespace quenzo::datamatrix {

namespace {

// Names a special codeword for error messages; any codeword not listed is reported as ECI.
const char* escapeName(std::uint8_t codeword)
{
    switch (codeword) {
    case cwFnc1:
        return "FNC1 (~1)";
    case cwStructuredAppend:
        return "Structured Append (~2)";
    case cwReaderProgramming:
        return "Reader Programming (~3)";
    case cwMacro05:
        return "Macro 05 (~5)";
    case cwMacro06:
        return "Macro 06 (~6)";
    default:
        return "ECI (~7)";
    }
}

// Whole-text C40, Text and Base 256 have no room for the special codewords
// (C40 and Text carry FNC1 only): refuse rather than write them as data.
void checkSpecials(const InputText& text, TEncoding encoding, const char* name)
{
    for (const InputChar& c : text) {
        // Base 256 refuses every special codeword; C40 and Text refuse all but FNC1, as fitsC40
        // decides.
        const bool fits = encoding == TEncoding::E_BASE256 ? !c.special : fitsC40(c);
        if (!fits)
            throw Exception(std::string("Datamatrix: ") + name + " cannot carry the escape " + escapeName(c.value) +
                            "; use E_ASCII or E_AUTO");
    }
}

void encodeRaw(const InputText& text, Codewords& out)
{
    // Every value is a codeword; an escape's own codewords follow it.
    for (const InputChar& c : text) {
        out.push_back(c.value);
        out.insert(out.end(), c.extra.begin(), c.extra.begin() + c.extraCount);
    }
}

} // namespace

Encodation encodeText(const InputText& text, TEncoding encoding)
{
    Encodation result;
    // The requested scheme is reported as final, except under E_AUTO, where it is overwritten
    // below.
    result.finalEncoding = encoding;
    // Empty text gives no codewords and a c40Rest of 0.
    if (text.empty())
        return result;
    // A capacity guess only; the vector still grows if the scheme needs more.
    result.codewords.reserve(text.size() + text.size() / 2 + 4);
    switch (encoding) {
    case TEncoding::E_ASCII:
        encodeAscii(text, result.codewords);
        break;
    case TEncoding::E_C40:
        checkSpecials(text, encoding, "E_C40");
        // c40Rest holds the values that were pending before the last group was closed.
        result.c40Rest = encodeC40Text(text, C40Set::C40, result.codewords);
        break;
    case TEncoding::E_TEXT:
        checkSpecials(text, encoding, "E_TEXT");
        result.c40Rest = encodeC40Text(text, C40Set::Text, result.codewords);
        break;
    case TEncoding::E_BASE256:
        checkSpecials(text, encoding, "E_BASE256");
        // The whole text as one segment; a text too long for any symbol throws the
        // no-configuration message.
        appendBase256Segment(text, 0, text.size(), result.codewords);
        break;
    case TEncoding::E_NONE:
        encodeRaw(text, result.codewords);
        break;
    case TEncoding::E_AUTO:
        // Starts from E_ASCII; encodeAuto sets finalEncoding to the scheme in force at its end.
        result.finalEncoding = TEncoding::E_ASCII;
        encodeAuto(text, result);
        break;
    }
    return result;
}

} // namespace quenzo::datamatrix
