// MaxiCode symbols painted by TMaxicode and read back by zxing-cpp.
#include "quenzo/frame/Text.h"
#include "quenzo/maxicode/Maxicode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

std::optional<ZXing::Result> readBack(TMaxicode& control)
{
    const auto image = testing::render(control);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::MaxiCode);
    return testing::decodeResult(*image, hints);
}

std::string bytesOf(const ZXing::Result& r) { return std::string(r.bytes().begin(), r.bytes().end()); }

TEST(MaxicodeProbe, Basic)
{
    for (int dpi : {200, 250, 300, 400, 500, 600}) {
        TMaxicode c;
        c.setResolution(dpi);
        c.data = u"Hello MaxiCode 123456789 abc";
        const auto r = readBack(c);
        ASSERT_TRUE(r) << dpi;
        std::printf("%d: text [%s] bytes [%s] mode %d si %s\n", dpi, r->text().c_str(), bytesOf(*r).c_str(), 0, r->symbologyIdentifier().c_str());
    }
    TMaxicode c;
    c.mode = 2;
    c.data = u"[)>\x1e" u"01\x1d" u"96152382802\x1d" u"840\x1d" u"001\x1d" u"further text";
    auto r = readBack(c);
    ASSERT_TRUE(r);
    std::printf("mode2 text [%s] bytes [%s] ecLevel %s\n", r->text().c_str(), bytesOf(*r).c_str(), r->ecLevel().c_str());
    c.data = u"plain text";
    c.zipCode = u"B1050";
    c.country = u"56";
    c.serviceClass = u"999";
    r = readBack(c);
    ASSERT_TRUE(r);
    std::printf("mode3 text [%s] bytes [%s]\n", r->text().c_str(), bytesOf(*r).c_str());
    TMaxicode s;
    s.numberOfCodes = 3;
    s.positionOfCode = 2;
    s.data = u"part two";
    r = readBack(s);
    ASSERT_TRUE(r);
    std::printf("sa text [%s] idx %d size %d\n", r->text().c_str(), r->sequenceIndex(), r->sequenceSize());
    TMaxicode l;
    l.data = u"caf\u00e9 \u00c0\u00c1\u00c2\u00c3\u00c4 \u00e0\u00e1\u00e2\u00e3 \u00a3\u00a5\u00a9 \x01\x02\x1b";
    r = readBack(l);
    ASSERT_TRUE(r);
    std::printf("latin text [%s] bytes [%s]\n", r->text().c_str(), bytesOf(*r).c_str());
}

} // namespace
} // namespace quenzo
