// Symbologies that no decoder here reads are compared, bar for bar and space
// for space, with the symbols zint draws for the same data and check settings.
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Render.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

namespace quenzo {
namespace {

using Runs = std::vector<int>; // alternating bar and space widths, bar first

Runs runsOfRow(const std::vector<bool>& dark)
{
    Runs runs;
    std::size_t first = 0, last = dark.size();
    while (first < dark.size() && !dark[first])
        ++first;
    while (last > first && !dark[last - 1])
        --last;
    for (std::size_t x = first; x < last;) {
        std::size_t end = x;
        while (end < last && dark[end] == dark[x])
            ++end;
        runs.push_back(static_cast<int>(end - x));
        x = end;
    }
    return runs;
}

// Our painted row at height `y`, one pixel per module.
Runs ourRuns(TBarcode1D& c, int y)
{
    c.Font.reset();
    c.X = 1;
    const auto image = testing::render(c);
    std::vector<bool> dark(static_cast<std::size_t>(image->Width()));
    for (int x = 0; x < image->Width(); ++x)
        dark[static_cast<std::size_t>(x)] = image->pixel(x, y) == clBlack;
    return runsOfRow(dark);
}

Runs zintRuns(int symbology, const std::string& data, int option2, int row)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = symbology;
    s->option_2 = option2;
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    EXPECT_LT(rc, ZINT_ERROR) << s->errtxt;
    std::vector<bool> dark(static_cast<std::size_t>(s->width));
    for (int x = 0; x < s->width; ++x)
        dark[static_cast<std::size_t>(x)] = (s->encoded_data[row][x >> 3] >> (x & 7)) & 1;
    return runsOfRow(dark);
}

Runs bars(const Runs& r)
{
    Runs b;
    for (std::size_t i = 0; i < r.size(); i += 2)
        b.push_back(r[i]);
    return b;
}

struct Case {
    TSymbology type;
    std::string data;
    bool check;
};

std::unique_ptr<TBarcode1D> control(const Case& k, int N)
{
    auto c = std::make_unique<TBarcode1D>();
    c->barType = k.type;
    c->Code = fromUtf8(k.data);
    c->checkCharacter = k.check;
    c->N = N;
    return c;
}

TEST(ZintComparison, Code11)
{
    const Case cases[] = {
        {TSymbology::CODE11, "123-45", true},  {TSymbology::CODE11, "0", true},
        {TSymbology::CODE11, "9876543210", true}, {TSymbology::CODE11, "12345678901", true}, // C and K
        {TSymbology::CODE11, "555-1212", false}, {TSymbology::CODE11, "--0--", true},
    };
    for (const Case& k : cases) {
        auto c = control(k, 2);
        // zint: option 2 = 0 both check characters, 1 only C, 2 none.
        const int option = !k.check ? 2 : k.data.size() > 10 ? 0 : 1;
        EXPECT_EQ(ourRuns(*c, 21), zintRuns(BARCODE_CODE11, k.data, option, 0)) << k.data;
    }
}

TEST(ZintComparison, Msi)
{
    const Case cases[] = {
        {TSymbology::MSI, "1234", true},      {TSymbology::MSI, "80523", true},
        {TSymbology::MSI, "0", false},        {TSymbology::MSI, "9999999999", true},
        {TSymbology::MSI, "1234567890123456789012345", true}, // beyond 18 digits: exact check digit
        {TSymbology::MSI, "31415926535897932384626433832795", true},
    };
    for (const Case& k : cases) {
        auto c = control(k, 2);
        EXPECT_EQ(ourRuns(*c, 21), zintRuns(BARCODE_MSI_PLESSEY, k.data, k.check ? 1 : 0, 0)) << k.data;
    }
}

TEST(ZintComparison, Industrial25BarsMatch)
{
    // The data are in the bars; our spaces are all wide, zint's narrow.
    const Case cases[] = {
        {TSymbology::IND25, "12345", true}, {TSymbology::IND25, "0", false},
        {TSymbology::IND25, "9876543210", true}, {TSymbology::IND25, "00", false},
        {TSymbology::IND25, "2026121300", true},
    };
    for (const Case& k : cases) {
        auto c = control(k, 3);
        EXPECT_EQ(bars(ourRuns(*c, 21)), bars(zintRuns(BARCODE_C25IND, k.data, k.check ? 1 : 0, 0))) << k.data;
    }
}

TEST(ZintComparison, Matrix25DataCharacters)
{
    // Start and stop patterns differ between sources: compare the six
    // elements of every data character between them.
    const Case cases[] = {
        {TSymbology::MAT25, "12345", true}, {TSymbology::MAT25, "0", false},
        {TSymbology::MAT25, "9876543210", false},
    };
    for (const Case& k : cases) {
        auto c = control(k, 3);
        const Runs ours = ourRuns(*c, 21);
        const Runs theirs = zintRuns(BARCODE_C25MATRIX, k.data, 0, 0);
        const std::size_t dataRuns = 6 * k.data.size();
        ASSERT_GE(ours.size(), dataRuns + 6);
        ASSERT_GE(theirs.size(), dataRuns + 6);
        const Runs ourData(ours.begin() + 6, ours.begin() + 6 + static_cast<long>(dataRuns));
        const Runs theirData(theirs.begin() + 6, theirs.begin() + 6 + static_cast<long>(dataRuns));
        EXPECT_EQ(ourData, theirData) << k.data;
    }
}

TEST(ZintComparison, Postnet)
{
    const std::string cases[] = {"12345", "555551237", "12345678901", "0"};
    for (const std::string& data : cases) {
        auto c = control({TSymbology::POSTNET, data, true}, 1);
        // One-module bars and spaces; the row through the short bars shows every
        // bar, the row above them only the tall ones.
        EXPECT_EQ(ourRuns(*c, 20 + 15), zintRuns(BARCODE_POSTNET, data, 0, 1)) << data;
        EXPECT_EQ(ourRuns(*c, 20 + 5), zintRuns(BARCODE_POSTNET, data, 0, 0)) << data;
    }
}

} // namespace
} // namespace quenzo
