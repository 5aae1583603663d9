// The module matrix built from the Micro QR layout: the geometry, the
// placement with its 4-bit codeword, and symbols assembled from these pieces
// that zxing-cpp reads.
#include "qr/QRLayout.h"
#include "qr/QRMask.h"
#include "quenzo/core/GaloisField.h"
#include "quenzo/core/ReedSolomon.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/qr/QRBitMap.h"
#include "support/Decode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace quenzo {
namespace {

int count(const TQRBitMap& m, Cell c)
{
    int n = 0;
    for (int y = 0; y < m.getMaxY(); ++y)
        for (int x = 0; x < m.getMaxX(); ++x)
            n += m.getBit(x, y) == c;
    return n;
}

TEST(MicroQRLayout, SizesAndDataModules)
{
    // ISO/IEC 18004 Table 1: 9 + 2v modules; the data region is what the
    // finder with its separator, the timing and the format area leave.
    const std::pair<int, int> cases[] = {{11, 36}, {13, 80}, {15, 132}, {17, 192}};
    for (int v = 1; v <= 4; ++v) {
        const TQRBitMap m(qr::microQrLayout, v);
        EXPECT_EQ(m.getMaxX(), cases[v - 1].first);
        EXPECT_EQ(m.getMaxY(), cases[v - 1].first);
        EXPECT_EQ(count(m, Cell::Unset), cases[v - 1].second) << "M" << v;
        EXPECT_EQ(count(m, Cell::FinderDark) + count(m, Cell::FinderLight), 49) << "M" << v;
        EXPECT_EQ(count(m, Cell::FormatLight), 15) << "M" << v; // one copy
        EXPECT_EQ(count(m, Cell::AlignmentDark) + count(m, Cell::VersionLight) + count(m, Cell::DarkModule), 0);
    }
    try {
        TQRBitMap(qr::microQrLayout, 5);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Micro QR Code: version 5 does not exist (allowed: 1 to 4)");
    }
}

TEST(MicroQRLayout, TimingAndFormatPlaces)
{
    const TQRBitMap m(qr::microQrLayout, 2);
    EXPECT_TRUE(m.isBlack(8, 0));
    EXPECT_FALSE(m.isBlack(9, 0));
    EXPECT_TRUE(m.isBlack(0, 8));
    EXPECT_TRUE(m.isBlack(12, 0));
    EXPECT_TRUE(m.isBlack(0, 12));
    EXPECT_EQ(m.getBit(7, 0), Cell::Separator);
    // Format bit 0 at (8, 1), bit 7 at (8, 8), bit 8 at (7, 8), bit 14 at (1, 8).
    const std::pair<int, std::pair<int, int>> places[] = {{0, {8, 1}}, {7, {8, 8}}, {8, {7, 8}}, {14, {1, 8}}};
    for (const auto& [k, p] : places) {
        const auto at = qr::microQrLayout.formatPositions(k, 13)[0];
        EXPECT_EQ(std::make_pair(at.x, at.y), p) << k;
    }
}

TEST(MicroQRLayout, TheShortCodewordGivesFourBits)
{
    // M1: two data codewords, the 4-bit one, two check codewords fill the 36 modules.
    TQRBitMap m(qr::microQrLayout, 1);
    const std::vector<std::uint8_t> cws{0xFF, 0xFF, 0xF0, 0xFF, 0xFF};
    m.placeCodewords(cws, 2);
    EXPECT_EQ(count(m, Cell::Unset), 0);
    EXPECT_EQ(count(m, Cell::DataLight), 4); // the low bits of 0xF0 only
    EXPECT_EQ(count(m, Cell::DataDark), 32);
}

TEST(MicroQRLayout, EdgeScore)
{
    struct Case {
        int line;
        std::string_view rows;
        int score;
    };
    const Case cases[] = {
        // The top module of the right edge never counts; the bottom-left always does.
        {__LINE__, "001\n000\n100\n", 0 * 16 + 1},
        {__LINE__, "000\n001\n111\n", 2 * 16 + 3},
        {__LINE__, "001\n001\n001\n", 1 * 16 + 2},
        {__LINE__, "000\n000\n000\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qr::microMaskScore(ModuleMatrix::fromString(c.rows)), c.score) << "line " << c.line;
}

TEST(MicroQRLayout, TheHighestEdgeScoreChoosesTheMask)
{
    const int symbolNumbers[] = {0, 1, 3, 5}; // M1, M2-L, M3-L, M4-L
    for (int version = 1; version <= 4; ++version)
        for (unsigned seed = 1; seed <= 5; ++seed) {
            TQRBitMap m(qr::microQrLayout, version);
            std::vector<std::uint8_t> cws(static_cast<std::size_t>(count(m, Cell::Unset) / 8));
            for (std::size_t i = 0; i < cws.size(); ++i)
                cws[i] = static_cast<std::uint8_t>((i * 37 + seed * 101) ^ (seed << i % 5));
            m.placeCodewords(cws); // M1 and M3 keep 4 modules unset
            const int symbolNumber = symbolNumbers[version - 1];
            std::array<int, 4> scores{};
            for (int mask = 0; mask < 4; ++mask) {
                TQRBitMap copy = m;
                copy.placeMask(symbolNumber, mask);
                scores[static_cast<std::size_t>(mask)] = qr::microMaskScore(copy.modules());
            }
            int best = 0; // the first of the highest
            for (int mask = 1; mask < 4; ++mask)
                if (scores[static_cast<std::size_t>(mask)] > scores[static_cast<std::size_t>(best)])
                    best = mask;
            m.placeMask(symbolNumber);
            EXPECT_EQ(m.mask(), best) << "M" << version << " seed " << seed;
        }
}

// Paints the modules with a quiet zone of two modules, 4 pixels each.
std::unique_ptr<TBitmap> image(const ModuleMatrix& modules)
{
    constexpr int scale = 4;
    constexpr int quiet = 2;
    auto b = std::make_unique<TBitmap>((modules.width() + 2 * quiet) * scale, (modules.height() + 2 * quiet) * scale);
    for (int y = 0; y < modules.height(); ++y)
        for (int x = 0; x < modules.width(); ++x)
            if (modules.get(x, y))
                for (int py = 0; py < scale; ++py)
                    for (int px = 0; px < scale; ++px)
                        b->setPixel((x + quiet) * scale + px, (y + quiet) * scale + py, clBlack);
    return b;
}

TEST(MicroQRLayout, AssembledSymbolsDecode)
{
    struct Case {
        int version;
        int symbolNumber; // ISO/IEC 18004 Table 13: M1, M2-L, ...
        std::string bits; // the data bit stream, terminator and pad included
        int dataCodewords;
        int checkCodewords;
        std::string text;
    };
    const Case cases[] = {
        // M1, numeric: count 5 in 3 bits, 123 in 10 bits, 45 in 7 bits; full.
        {1, 0, "10100011110110101101", 3, 2, "12345"},
        // M2-L, numeric: mode 0, count 3 in 4 bits, 456 in 10 bits, terminator
        // 00000, zeros to the codeword boundary, pad codewords 11101100 00010001.
        {2, 1, "0" "0011" "0111001000" "00000" "0000" "11101100" "00010001", 5, 5, "456"},
    };
    for (const Case& c : cases) {
        // Cut into codewords; the last of M1 is its 4 bits, low in the byte.
        std::vector<std::uint8_t> data;
        for (std::size_t at = 0; at < c.bits.size(); at += 8)
            data.push_back(static_cast<std::uint8_t>(std::stoi(c.bits.substr(at, 8), nullptr, 2)));
        ASSERT_EQ(static_cast<int>(data.size()), c.dataCodewords);
        const bool shortLast = c.bits.size() % 8 != 0;
        // Error correction sees the 4 bits at the top of their codeword.
        std::vector<std::uint8_t> ecInput = data;
        if (shortLast)
            ecInput.back() = static_cast<std::uint8_t>(ecInput.back() << 4);
        std::vector<std::uint8_t> check(static_cast<std::size_t>(c.checkCodewords));
        core::ReedSolomonEncoder(core::fields::gf256Poly285(), c.checkCodewords, 0).encode(ecInput, check);
        std::vector<std::uint8_t> cws = data;
        cws.insert(cws.end(), check.begin(), check.end());

        for (int mask = -1; mask < 4; ++mask) { // -1: the mask that the score chooses
            TQRBitMap m(qr::microQrLayout, c.version);
            if (shortLast)
                m.placeCodewords(cws, data.size() - 1);
            else
                m.placeCodewords(cws);
            ASSERT_EQ(count(m, Cell::Unset), 0);
            if (mask < 0)
                m.placeMask(c.symbolNumber);
            else
                m.placeMask(c.symbolNumber, mask);
            ZXing::DecodeHints hints;
            hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
            const auto decoded = testing::decode(*image(m.modules()), hints);
            ASSERT_TRUE(decoded) << "M" << c.version << " mask " << mask;
            EXPECT_EQ(decoded->text, c.text) << "M" << c.version << " mask " << mask;
        }
    }
}

} // namespace
} // namespace quenzo
