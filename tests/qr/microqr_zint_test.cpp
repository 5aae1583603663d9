// Micro QR Code symbols module for module against zint's for the same data,
// version and level: the same codewords (the 4-bit last data codeword, its
// place in the check codewords), placement, mask choice and format
// information. Data in one mode, where both encoders can only agree.
//
// The mask choice may differ: zint (and libqrencode) leave the bottom-left
// module, a dark timing module, out of the bottom-edge sum of the Micro QR
// mask score; this library counts it, as its own rule says. Where that
// changes the choice, the symbol with zint's mask must still be zint's.
#include "qr/MicroQREncoder.h"
#include "quenzo/qr/MicroQRCode.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>

namespace quenzo {
namespace {

ModuleMatrix zintMicroQR(const std::string& data, int version, int level)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_MICROQR;
    s->option_1 = level + 1;
    s->option_2 = version;
    s->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR)
        throw std::runtime_error(std::string("zint: ") + s->errtxt);
    ModuleMatrix m(s->width, s->rows);
    for (int y = 0; y < s->rows; ++y)
        for (int x = 0; x < s->width; ++x)
            m.set(x, y, (s->encoded_data[y][x / 8] >> (x % 8)) & 1);
    return m;
}

TEST(MicroQRZint, SameModulesAsZint)
{
    struct Case {
        std::string data;
        TMicroQRCodeEncoding encoding;
        int version;
        int level;
        bool sameMask = true; // false: the bottom-left module changes the mask choice
    };
    using E = TMicroQRCodeEncoding;
    const Case cases[] = {
        {"12345", E::ENC_NUMERIC, 1, 0},          {"1", E::ENC_NUMERIC, 1, 0},
        {"0123456789", E::ENC_NUMERIC, 2, 0},     {"01234567", E::ENC_NUMERIC, 2, 1},
        {"AB12", E::ENC_ALPHA, 2, 0},             {"01234567890123456789012", E::ENC_NUMERIC, 3, 0},
        {"123", E::ENC_NUMERIC, 3, 0, false},            {"HELLO", E::ENC_ALPHA, 3, 1},
        {"abcdefghi", E::ENC_BYTE, 3, 0},         {"987654321", E::ENC_NUMERIC, 3, 1},
        {std::string(35, '9'), E::ENC_NUMERIC, 4, 0}, {"MICRO QR", E::ENC_ALPHA, 4, 1},
        {"abc", E::ENC_BYTE, 4, 2},               {"4711", E::ENC_NUMERIC, 4, 2},
    };
    for (const Case& c : cases) {
        TMicroQRCode q;
        q.code.assign(c.data.begin(), c.data.end());
        q.encoding = c.encoding;
        q.preferredVersion = c.version;
        q.correctionLevel = static_cast<TMicroQRCodeECLevel>(c.level);
        q.autoConfigurate = false;
        q.encodeSymbol();
        const ModuleMatrix zint = zintMicroQR(c.data, c.version, c.level);
        EXPECT_EQ(q.bitmap()->modules() == zint, c.sameMask) << c.data << " in M" << c.version << "-" << "LMQ"[c.level];
        // The same codewords under each mask: one of them is zint's symbol.
        const std::vector<std::int32_t> values(c.data.begin(), c.data.end());
        int selected = 0;
        const qr::MicroQRCodewords encoded = qr::encodeMicroCodewords(
            {values, c.encoding, static_cast<TMicroQRCodeECLevel>(c.level), c.version, false}, selected);
        int matching = 0;
        for (int mask = 0; mask < 4; ++mask) {
            TMicroQRBitMap m(c.version);
            m.placeCodewords(encoded.codewords, c.level);
            m.placeMask(encoded.symbolNumber, mask);
            matching += m.modules() == zint ? 1 : 0;
        }
        EXPECT_EQ(matching, 1) << c.data << " in M" << c.version << "-" << "LMQ"[c.level];
    }
}

} // namespace
} // namespace quenzo
