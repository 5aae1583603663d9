#pragma once
// Reads Data Matrix symbols back with libdmtx, a second independent decoder.
//
// Header-only on purpose: every tests/support/*.cpp joins every test
// program, and only the Data Matrix suite links libdmtx.
#include "quenzo/frame/Bitmap.h"

#include <dmtx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenzo::testing {

// Decodes the first Data Matrix symbol found in the bitmap (grey levels).
// The message bytes come back unchanged (one char per byte, no character
// set conversion); nullopt when nothing is read within `timeoutMs`.
inline std::optional<std::string> dmtxDecode(const TBitmap& image, int timeoutMs = 5000)
{
    const int w = image.Width();
    const int h = image.Height();
    std::vector<unsigned char> grey(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor c = image.pixel(x, y);
            grey[static_cast<std::size_t>(y) * w + x] =
                static_cast<unsigned char>((GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000);
        }
    DmtxImage* img = dmtxImageCreate(grey.data(), w, h, DmtxPack8bppK);
    if (img == nullptr)
        return std::nullopt;
    DmtxDecode* dec = dmtxDecodeCreate(img, 1);
    std::optional<std::string> result;
    if (dec != nullptr) {
        dmtxDecodeSetProp(dec, DmtxPropScanGap, 2);
        DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), timeoutMs);
        DmtxRegion* reg = dmtxRegionFindNext(dec, &timeout);
        if (reg != nullptr) {
            DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined);
            if (msg != nullptr) {
                result = std::string(reinterpret_cast<const char*>(msg->output), static_cast<std::size_t>(msg->outputIdx));
                dmtxMessageDestroy(&msg);
            }
            dmtxRegionDestroy(&reg);
        }
        dmtxDecodeDestroy(&dec);
    }
    dmtxImageDestroy(&img);
    return result;
}

} // namespace quenzo::testing
