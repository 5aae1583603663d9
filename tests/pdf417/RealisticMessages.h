/*
 * Builds named test messages as raw byte strings. The short set is fixed text plus one
 * pseudo-random byte block. realisticMessages starts from that set in the same order and appends
 * longer entries: prose read from a data file, generated invoice lines and digit runs, more
 * pseudo-random bytes, and a mixed digits-and-words line. The generated entries are deterministic,
 * so every run compares the same inputs. prose reads the file again on each call and throws when
 * the file holds fewer bytes than asked for.
 */
#pragma once
// Realistic messages for the size comparisons and round trips of automatic
// compaction: prose, addresses with line breaks, invoices, URLs, binary data
// and GS1 / ANSI MH10.8.2 strings, as bytes.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace quenzo::testing {

// A label for test output paired with the content, which is kept as bytes in a std::string so that
// NUL, control and high bytes survive unchanged.
struct Message {
    std::string name;
    std::string bytes;
};

inline std::string prose(std::size_t length)
{
    // QUENZO_TEST_DATA must be defined at build time as a directory string. Binary mode keeps CR
    // LF pairs as two bytes; a missing file reads as empty text and so throws below.
    std::ifstream in(std::string(QUENZO_TEST_DATA) + "/data/prose.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() < length)
        throw std::runtime_error("tests/data/prose.txt is shorter than " + std::to_string(length));
    // Returns a prefix of the file, so prose(300) is the start of prose(1200).
    return text.substr(0, length);
}

// The same seed always gives the same bytes, so binary(60, 7) is identical in every run and in
// every call.
inline std::string binary(std::size_t length, unsigned seed)
{
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        // One linear congruential step; unsigned arithmetic wraps modulo 2^32, so the overflow is
        // well defined.
        seed = seed * 1103515245u + 12345u;
        // Since >> binds tighter than &, this keeps bits 16 to 23 of the state as one byte in the
        // range 0 to 255.
        out.push_back(static_cast<char>(seed >> 16 & 0xFF));
    }
    return out;
}

// Short enough for MicroPDF417 (at most 126 data codewords).
inline std::vector<Message> shortMessages()
{
    // The list includes an empty message, so every consumer must handle zero-length input.
    return {
        {"sentence", "Please leave the parcel at the back door after 5 pm."},
        {"address CRLF", "Mr. John Smith\r\n42 Harbour Road, Flat 3B\r\nPortsmouth PO1 3AX\r\nUnited Kingdom"},
        {"address LF", "Dr. A. Weber\nKoenigstr. 17\n70173 Stuttgart\nGERMANY"},
        {"invoice", "INV 2024-000187; 12 x 4.50 EUR = 54.00; IBAN DE89370400440532013000"},
        {"digits", "0123456789012345678901234567890123456789012345678901234567890123"},
        {"url", "https://www.example.com/products/item?id=123456&ref=newsletter_2024#reviews"},
        {"binary", binary(60, 7)},
        {"gs1", "0109501101020917172512311010ABC123\x1d" "21XYZ0042"},
        {"mh10", "[)>\x1e" "06\x1dP12345-678\x1dQ100\x1d" "1JUN123456789\x1e\x04"},
        {"latin-1", "Gr\xfc\xdf" "e aus M\xfcnchen, Stra\xdf" "e 12, 80331 M\xfcnchen"},
        {"table", "Name\tQty\tPrice\nApple\t3\t0.50\nPear\t12\t1.20\n"},
        {"upper", "PART NO 4711-0815 LOT A17 SHIP TO WAREHOUSE 3"},
        {"empty", ""},
    };
}

inline std::vector<Message> realisticMessages()
{
    std::vector<Message> all = shortMessages();
    all.push_back({"prose 300", prose(300)});
    all.push_back({"prose 1200", prose(1200)});
    all.push_back({"prose 1500", prose(1500)});
    // The lambda is invoked at once. Its 30 lines, each ending in LF, mix words, two spaces and
    // numbers, e.g. i = 1 gives "POS 1  ART 401037  QTY 2  3.95".
    all.push_back({"invoice lines", [] {
                       std::string s;
                       for (int i = 1; i <= 30; ++i)
                           s += "POS " + std::to_string(i) + "  ART 40" + std::to_string(1000 + i * 37) + "  QTY " +
                                std::to_string(i % 7 + 1) + "  " + std::to_string(i * 3) + ".95\n";
                       return s;
                   }()});
    all.push_back({"digits 1000", [] {
                       std::string s;
                       for (int i = 0; i < 1000; ++i)
                           s.push_back(static_cast<char>('0' + (i * 7 + i / 10) % 10));
                       return s;
                   }()});
    all.push_back({"binary 600", binary(600, 11)});
    all.push_back({"digits and words", "Order 000123456789012345 shipped 2024-05-01, tracking 1Z999AA10123456784, "
                                       "weight 12.5 kg, parcels 3 of 3, customer 4711000815004711"});
    return all;
}

} // namespace quenzo::testing
