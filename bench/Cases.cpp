#include "Cases.h"

#include "Sides.h"

#include <cstdint>

namespace bench {
namespace {

// A deterministic byte sequence drawn from `alphabet`.
std::string bytesFrom(const std::string& alphabet, std::size_t length, std::uint32_t seed)
{
    std::string s(length, '\0');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = alphabet[(seed >> 8) % alphabet.size()];
    }
    return s;
}

std::string byteRange(int from, int to)
{
    std::string s;
    for (int b = from; b <= to; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

// Bytes that keep every QR encoder in byte mode: no digits and no characters
// of the alphanumeric set (so no encoder gains by switching mode), and no
// Shift JIS lead bytes (so none may take Kanji mode).
std::string qrBytes(std::size_t length)
{
    const std::string alphabet = byteRange('a', 'z') + ",;!?#&'()<>@[]_{}|~\"^`=" + byteRange(0xA0, 0xDF);
    return bytesFrom(alphabet, length, 2953);
}

// Binary data outside PDF417's text and numeric compaction sets, so that every
// encoder uses byte compaction throughout.
std::string binaryBytes(std::size_t length)
{
    const std::string alphabet = byteRange(0x00, 0x08) + byteRange(0x0E, 0x1F) + byteRange(0x80, 0xFF);
    return bytesFrom(alphabet, length, 1000);
}

Request qr(std::string data, char level, bool binary = false)
{
    Request r;
    r.symbology = Symbology::QRCode;
    r.data = std::move(data);
    r.qrLevel = level;
    r.binary = binary;
    r.quietX = r.quietY = 4;
    return r;
}

Request microQr(std::string data, char level, int version)
{
    Request r;
    r.symbology = Symbology::MicroQRCode;
    r.data = std::move(data);
    r.qrLevel = level;
    r.microVersion = version;
    r.quietX = r.quietY = 2;
    return r;
}

Request datamatrix(std::string data)
{
    Request r;
    r.symbology = Symbology::DataMatrix;
    r.data = std::move(data);
    r.quietX = r.quietY = 1;
    return r;
}

Request pdf417(std::string data, int columns, int level)
{
    Request r;
    r.symbology = Symbology::PDF417;
    r.data = std::move(data);
    r.pdfColumns = columns;
    r.pdfLevel = level;
    r.quietX = r.quietY = 2;
    r.rowHeight = 4; // zxing-cpp's fixed row height; zint and Quenzo are set to it
    return r;
}

Request pdf417Auto(std::string data, int columns, int level)
{
    Request r = pdf417(std::move(data), columns, level);
    r.pdfAuto = true;
    return r;
}

// English prose with line breaks, cut to `length` characters.
std::string englishText(std::size_t length)
{
    const std::string paragraph =
        "The harbour was quiet when the ferry came in, and the few passengers who stepped\n"
        "onto the pier looked about them as if they had expected a crowd. A boy with a\n"
        "handcart offered to carry their bags up the hill for a coin each; two of them\n"
        "accepted, and the rest walked on with their cases knocking against their knees.\n"
        "At the top of the street the baker had just opened his shutters. The smell of\n"
        "warm bread drifted down towards the water, and even the gulls seemed to notice.\n"
        "Mrs. Ellery, who kept the small hotel on the corner, stood in her doorway with\n"
        "her arms folded. She had seen many ferries arrive, and she could tell at a\n"
        "glance which travellers would stay a night and which would ask for the bus.\n"
        "\"You will want rooms,\" she said to the couple in front, not as a question.\n"
        "They did, as it turned out, and they followed her inside, where the hall smelled\n"
        "of polish and old books. The clock on the landing struck eleven as she handed\n"
        "over the key. Outside, the boy with the handcart was counting his coins on the\n"
        "step, and a fisherman was mending a net in the sun, humming something that no\n"
        "one else in the town seemed to know. Later that afternoon the wind turned, the\n"
        "sky darkened over the headland, and the first drops of rain tapped against the\n";
    std::string s;
    while (s.size() < length)
        s += paragraph;
    return s.substr(0, length);
}

// Aztec Code without a quiet zone (the symbol needs none), at one size for
// every library: the one zxing-cpp's writer chooses, given to zint and to
// Quenzo (AutoConfigurate off) as their size.
Request aztec(std::string data, int percent, int zintSize)
{
    Request r;
    r.symbology = Symbology::Aztec;
    r.data = std::move(data);
    r.aztecPercent = percent;
    r.aztecZintSize = zintSize;
    return r;
}

Request code128(std::string data)
{
    Request r;
    r.symbology = Symbology::Code128;
    r.data = std::move(data);
    r.quietX = 10;
    r.rowHeight = 50; // zint's default bar height
    return r;
}

// Code128Set "AUTO" for Quenzo: the fewest modules, as the peers choose.
Request code128Auto(std::string data)
{
    Request r = code128(std::move(data));
    r.code128Auto = true;
    return r;
}

// EAN-13 from 12 digits (every library appends the check digit), bars 50
// pixels high with the guards no longer than the others (zint's guard
// descent 0), 9 modules of quiet zone left and right (zxing-cpp centres the
// symbol in its margin; zint takes them as whitespace).
Request ean13(std::string digits)
{
    Request r;
    r.symbology = Symbology::EAN13;
    r.data = std::move(digits);
    r.quietX = 9;
    r.rowHeight = 50;
    return r;
}

Request maxicode(std::string data, int mode)
{
    Request r;
    r.symbology = Symbology::MaxiCode;
    r.data = std::move(data);
    r.maxicodeMode = mode;
    r.maxicodeDpi = 300;
    return r;
}

} // namespace

const std::vector<Side>& sides()
{
    static const std::vector<Side> list{
        {"Quenzo", makeQuenzo, quenzoIncludes},
        {"zint", makeZint, zintIncludes},
        {"zxing-cpp", makeZxing, zxingIncludes},
        {"libqrencode", makeQrencode, qrencodeIncludes},
    };
    return list;
}

// Aztec, MaxiCode and Micro QR Code join here as their controls land (zint
// writes all three, zxing-cpp Aztec); each needs a Symbology value, a branch in
// every side's factory and a describeMatrix reading.
const std::vector<Case>& cases()
{
    static const std::vector<Case> list{
        {"qr_url_m", "QR Code", "30-character URL, level M", qr("https://example.com/track/4711", 'M'),
         "version 3-M, 29 x 29 modules", "37 x 37 pixels, symbol 29 x 29 at (4, 4)"},
        // Short texts at level M for versions 1, 2, 4 and 5 (the URL above is
        // version 3), where most real symbols are and the costs per symbol count most.
        {"qr_v1_m", "QR Code", "13-character text, version 1-M", qr("Hello, world!", 'M'),
         "version 1-M, 21 x 21 modules", "29 x 29 pixels, symbol 21 x 21 at (4, 4)"},
        {"qr_v2_m", "QR Code", "26-character URL, version 2-M", qr("https://example.com/a/4711", 'M'),
         "version 2-M, 25 x 25 modules", "33 x 33 pixels, symbol 25 x 25 at (4, 4)"},
        {"qr_v4_m", "QR Code", "49-character URL, version 4-M",
         qr("https://example.com/track/4711?from=bench&lang=de", 'M'), "version 4-M, 33 x 33 modules",
         "41 x 41 pixels, symbol 33 x 33 at (4, 4)"},
        {"qr_v5_m", "QR Code", "67-character address text, version 5-M",
         qr("Order 4711, 3 boxes to Hauptstr. 9, 53111 Bonn; call +49 228 123456", 'M'),
         "version 5-M, 37 x 37 modules", "45 x 45 pixels, symbol 37 x 37 at (4, 4)"},
        {"qr_bytes_40l", "QR Code", "2,953 bytes, version 40-L (full)", qr(qrBytes(2953), 'L', true),
         "version 40-L, 177 x 177 modules", "185 x 185 pixels, symbol 177 x 177 at (4, 4)", 0, 0, true},
        {"qr_digits_q", "QR Code", "500 digits, level Q", qr(bytesFrom("0123456789", 500, 500), 'Q'),
         "version 13-Q, 69 x 69 modules", "77 x 77 pixels, symbol 69 x 69 at (4, 4)"},
        // 15 bytes in byte mode: 3 + 5 + 120 bits fill the 128 of M4-L exactly.
        {"microqr_m4l", "Micro QR Code", "15 bytes, M4-L (full)", microQr(qrBytes(15), 'L', 4),
         "M4-L, 17 x 17 modules", "21 x 21 pixels, symbol 17 x 17 at (2, 2)", 0, 0, true},
        // Digits: ASCII digit pairs are what every automatic encodation picks,
        // 2 digits per codeword, so 72 digits fill the 36 data codewords of
        // 24 x 24 and 3,116 the 1,558 of 144 x 144.
        {"dm_24", "Data Matrix", "24 x 24 full, 72 digits, automatic (ASCII)",
         datamatrix(bytesFrom("0123456789", 72, 24)), "24 x 24 modules", "26 x 26 pixels, symbol 24 x 24 at (1, 1)"},
        {"dm_144", "Data Matrix", "144 x 144 full, 3,116 digits, automatic (ASCII)",
         datamatrix(bytesFrom("0123456789", 3116, 144)), "144 x 144 modules",
         "146 x 146 pixels, symbol 144 x 144 at (1, 1)", 0, 0, true},
        // 1,000 bytes in byte compaction are 834 codewords, with the latch and
        // the length descriptor 836; level 5 adds 64: exactly 30 x 30.
        {"pdf417_1000", "PDF417", "1,000 bytes, 30 columns, error level 5", pdf417(binaryBytes(1000), 30, 5),
         "30 rows x 30 columns, error level 5, 579 x 30 modules", "583 x 124 pixels, symbol 579 x 120 at (2, 2)", 0, 1,
         true},
        // PDF_AUTO: 1,200 characters of English with line breaks, 23 columns
        // (the columns zxing-cpp chooses for it), level 4. Quenzo needs 29
        // rows, zint and zxing-cpp 30.
        {"pdf417_prose", "PDF417", "1,200 characters of English, PDF_AUTO, 23 columns, error level 4",
         pdf417Auto(englishText(1200), 23, 4), "29 rows x 23 columns, error level 4, 460 x 29 modules",
         "464 x 120 pixels, symbol 460 x 116 at (2, 2)", 0, 1, false,
         {{"zint", "30 rows x 23 columns, error level 4, 460 x 30 modules",
           "464 x 124 pixels, symbol 460 x 120 at (2, 2)"},
          {"zxing-cpp", "30 rows x 23 columns, error level 4, 460 x 30 modules",
           "464 x 124 pixels, symbol 460 x 120 at (2, 2)"}}},
        // Set B throughout: no run of four digits, nothing below space.
        {"code128_40", "Code 128", "40-character mixed text", code128("Order 47-B: 3 boxes to Hauptstr. 9, Bonn"),
         "475 modules, 43 symbol characters", "495 x 50 pixels, symbol 475 x 50 at (10, 0)", 0, 0, true},
        // Digits: START C and 20 digit pairs, in Quenzo with Code128Set "AUTO".
        {"code128_digits", "Code 128", "40 digits, Code128Set AUTO (set C)",
         code128Auto(bytesFrom("0123456789", 40, 128)), "255 modules, 23 symbol characters",
         "275 x 50 pixels, symbol 255 x 50 at (10, 0)"},
        {"ean13", "EAN-13", "12 digits and the check digit", ean13("400638133393"), "95 modules, EAN-13 guards",
         "113 x 50 pixels, symbol 95 x 50 at (9, 0)", 0, 0, true},
        // Capitals, digits and spaces are one code set A codeword each: 90 of
        // the 93 that mode 4 holds.
        {"maxicode_mode4_90", "MaxiCode", "mode 4, 90 characters of code set A (near capacity), 300 dpi",
         maxicode(bytesFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 90, 16023), 4), "30 x 33 modules, mode 4",
         "about 300 x 300 pixels (to the nearest 10)", 0, 0, true},
        // Capitals and spaces, five bits a character in every encoder's Upper
        // mode, so that all choose the same size; 25 percent for check words
        // (zxing-cpp's level 2).
        {"aztec_1500", "Aztec Code", "1,500 capitals and spaces, 25 percent check words",
         aztec(bytesFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZ ", 1500, 1500), 25, 25),
         "105 x 105 modules, full-range, 21 layers", "105 x 105 pixels, symbol 105 x 105 at (0, 0)", 0, 0, true},
    };
    return list;
}

} // namespace bench
