// Automatic encodation: ASCII by default, C40, Text or Base 256 segments
// where the look-ahead test expects them to be shorter.
#include "datamatrix/Encodation.h"

namespace quenzo::datamatrix {

namespace {

bool isC40OrText(TEncoding e) { return e == TEncoding::E_C40 || e == TEncoding::E_TEXT; }

class AutoEncoder {
public:
    AutoEncoder(const InputText& text, Encodation& result) : FText(text), FResult(result), FOut(result.codewords) {}

    void run()
    {
        while (FPos < FText.size()) {
            asciiPhase();
            c40TextPhase(TEncoding::E_C40);
            c40TextPhase(TEncoding::E_TEXT);
            base256Phase();
        }
        FResult.finalEncoding = FCurrent;
    }

private:
    void unlatchFromC40Text()
    {
        if (isC40OrText(FStream))
            FOut.push_back(cwUnlatch);
    }

    void asciiPhase()
    {
        while (FCurrent == TEncoding::E_ASCII && FPos < FText.size()) {
            if (FPos + 1 < FText.size() && isDigit(FText[FPos]) && isDigit(FText[FPos + 1])) {
                unlatchFromC40Text();
                FOut.push_back(digitPair(FText[FPos], FText[FPos + 1]));
                FPos += 2;
                FStream = TEncoding::E_ASCII;
                continue;
            }
            const TEncoding next = lookAhead(FText, FPos, TEncoding::E_ASCII);
            if (next != TEncoding::E_ASCII) {
                FCurrent = next;
                return;
            }
            unlatchFromC40Text();
            appendAsciiChar(FOut, FText[FPos++]);
            FStream = TEncoding::E_ASCII;
        }
    }

    void c40TextPhase(TEncoding scheme)
    {
        while (FCurrent == scheme && FPos < FText.size()) {
            if (FStream != scheme) {
                unlatchFromC40Text();
                FStream = scheme;
                c40TextSegment(scheme, true);
            } else {
                c40TextSegment(scheme, false);
            }
        }
    }

    // Encodes up to the first group boundary. A character that C40 and Text
    // cannot carry (a special codeword other than FNC1) ends the segment
    // before it, closed as at the end of the text, and hands over to ASCII.
    void c40TextSegment(TEncoding scheme, bool latch)
    {
        C40Writer writer(scheme == TEncoding::E_C40 ? C40Set::C40 : C40Set::Text, FOut);
        if (latch)
            writer.latch();
        for (;;) {
            writer.add(FText[FPos++]);
            const bool atEnd = FPos == FText.size();
            if (writer.pending() == 0) {
                FResult.c40Rest = 0;
                if (atEnd)
                    FOut.push_back(cwUnlatch);
                break;
            }
            if (atEnd || !fitsC40(FText[FPos])) {
                FResult.c40Rest = writer.pending();
                writer.close(FText[FPos - 1]);
                if (!atEnd) {
                    FStream = FCurrent = TEncoding::E_ASCII;
                    return;
                }
                break;
            }
        }
        FCurrent = lookAhead(FText, FPos, scheme);
    }

    void base256Phase()
    {
        if (FCurrent != TEncoding::E_BASE256 || FPos >= FText.size())
            return;
        unlatchFromC40Text();
        std::size_t count = 1;
        TEncoding next = lookAhead(FText, FPos + count, TEncoding::E_BASE256);
        while (FPos + count < FText.size() && next == TEncoding::E_BASE256) {
            ++count;
            next = lookAhead(FText, FPos + count, TEncoding::E_BASE256);
        }
        appendBase256Segment(FText, FPos, count, FOut);
        FPos += count;
        FStream = TEncoding::E_BASE256;
        FCurrent = next;
    }

    const InputText& FText;
    Encodation& FResult;
    Codewords& FOut;
    std::size_t FPos = 0;
    TEncoding FCurrent = TEncoding::E_ASCII; // scheme chosen by the look-ahead
    TEncoding FStream = TEncoding::E_ASCII;  // scheme of the codewords written last
};

} // namespace

void encodeAuto(const InputText& text, Encodation& result)
{
    AutoEncoder(text, result).run();
}

} // namespace quenzo::datamatrix
