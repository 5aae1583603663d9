// Bitmaps of one grey byte per pixel (PixelFormat pf8bit): the format's own
// rules, copies between the formats, and PNG and BMP files read back. That
// every control paints the same pixels in grey as in 32 bits is checked over
// the whole rendering corpus (rendering_corpus_test.cpp).
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/maxicode/Maxicode.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/QRCode.h"
#include "support/BmpFile.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace quenzo {
namespace {

TBitmap& grey(TBitmap& b)
{
    b.setPixelFormat(TPixelFormat::pf8bit);
    return b;
}

TEST(GreyBitmap, GreyLevelsOfColours)
{
    EXPECT_EQ(greyLevel(clBlack), 0);
    EXPECT_EQ(greyLevel(clWhite), 255);
    EXPECT_EQ(greyLevel(RGB(77, 77, 77)), 77);          // a grey keeps its level
    EXPECT_EQ(greyLevel(RGB(255, 0, 0)), 76);           // 0.299 * 255 = 76.2
    EXPECT_EQ(greyLevel(RGB(0, 255, 0)), 150);          // 0.587 * 255 = 149.7
    EXPECT_EQ(greyLevel(RGB(0, 0, 255)), 29);           // 0.114 * 255 = 29.1
    EXPECT_EQ(greyLevel(RGB(0x33, 0x66, 0xcc)), 98);    // 15.25 + 59.87 + 23.26
}

TEST(GreyBitmap, NewFormatIsWhiteAndEachFormatHasItsOwnPixels)
{
    TBitmap b(4, 3);
    b.setPixel(1, 1, RGB(10, 20, 30));
    grey(b);
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(b.pixel(1, 1), clWhite);
    b.setPixel(2, 1, RGB(255, 0, 0));
    EXPECT_EQ(b.pixel(2, 1), RGB(76, 76, 76));
    EXPECT_EQ(b.greyPixels()[1 * 4 + 2], 76);
    EXPECT_THROW(b.pixels(), Exception);
    b.setSize(9, 2); // resizing keeps the format
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(b.greyPixels().size(), 18u);
    b.setPixelFormat(TPixelFormat::pf32bit);
    EXPECT_THROW(b.greyPixels(), Exception);
    EXPECT_EQ(b.pixels()[0], clWhite);
    EXPECT_THROW(b.setPixelFormat(static_cast<TPixelFormat>(7)), Exception);
    const TBitmap made(5, 2, TPixelFormat::pf8bit);
    EXPECT_EQ(made.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(made.greyPixels().size(), 10u);
    EXPECT_EQ(made.pixel(4, 1), clWhite);
    EXPECT_THROW(TBitmap(5, 2, static_cast<TPixelFormat>(7)), Exception);
}

// CopyRect between the formats, scaled and within one image, gives the
// source's colours turned grey (or the grey as colour).
TEST(GreyBitmap, CopyRectConvertsBetweenFormats)
{
    TBitmap colour(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            colour.setPixel(x, y, RGB(40 * x, 90 * y, 200));
    TBitmap g(6, 4);
    grey(g).Canvas().CopyRect(Rect(0, 0, 6, 4), colour.Canvas(), Rect(0, 0, 3, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(g.pixel(x, y), greyColor(greyLevel(colour.pixel(x / 2, y / 2)))) << x << "," << y;
    TBitmap back(6, 4);
    back.Canvas().CopyRect(Rect(0, 0, 6, 4), g.Canvas(), Rect(0, 0, 6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(back.pixel(x, y), g.pixel(x, y));
    // Within one grey image, overlapping: the source is read before it is overwritten.
    g.Canvas().CopyRect(Rect(1, 0, 6, 4), g.Canvas(), Rect(0, 0, 5, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            EXPECT_EQ(g.pixel(x, y), back.pixel(x - 1, y)) << x << "," << y;
}

struct Painted {
    const char* name;
    std::function<std::unique_ptr<TSymbolControl>()> make;
};

// Symbols in black and white, and with antialiased text (grey levels).
const Painted symbols[] = {
    {"EAN-13 with text", [] {
         auto c = std::make_unique<TBarcode1D>(nullptr);
         c->barType = TSymbology::EAN13;
         c->Code = u"590123412345";
         return c;
     }},
    {"Code 128 bars only", [] {
         auto c = std::make_unique<TBarcode1D>(nullptr);
         c->barType = TSymbology::CODE128;
         c->Code = u"Order 47-B";
         c->Font.reset();
         return c;
     }},
    {"PDF417", [] {
         auto c = std::make_unique<TPDF417>(nullptr);
         c->Code = u"Grey bitmaps for label printers";
         return c;
     }},
    {"QR Code", [] {
         auto c = std::make_unique<TQRCode>(nullptr);
         c->code = u"https://quenzo.example/grey";
         return c;
     }},
    {"Data Matrix", [] {
         auto c = std::make_unique<TDatamatrix>(nullptr);
         c->Code = u"Data Matrix 0123456789";
         return c;
     }},
    {"MaxiCode", [] {
         auto c = std::make_unique<TMaxicode>(nullptr);
         c->data = u"MaxiCode in grey 123";
         return c;
     }},
};

// A grey image written as PNG and as BMP reads back as the same greys.
TEST(GreyBitmap, PngAndBmpFilesHoldTheGreyPixels)
{
    for (const Painted& p : symbols) {
        auto c = p.make();
        const TPoint size = c->measure();
        TBitmap image(size.x, size.y, TPixelFormat::pf8bit);
        c->paintBarcode(image.Canvas());
        const std::string base = ::testing::TempDir() + "quenzo-grey-" + std::to_string(&p - symbols);
        image.SaveToPNGFile(base + ".png");
        image.SaveToFile(base + ".bmp");
        for (const auto& read : {testing::readPng(base + ".png"), testing::readBmp(base + ".bmp")}) {
            ASSERT_TRUE(read) << p.name;
            ASSERT_EQ(read->Width(), image.Width()) << p.name;
            ASSERT_EQ(read->Height(), image.Height()) << p.name;
            int differences = 0;
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    differences += read->pixel(x, y) != image.pixel(x, y);
            EXPECT_EQ(differences, 0) << p.name;
        }
    }
}

} // namespace
} // namespace quenzo
