// Function patterns and the format and version areas of TQRBitMap.
#include "quenzo/qr/QRBitMap.h"

#include "qr/QRFormatInfo.h"
#include "qr/QRMask.h"
#include "qr/QRLayout.h"
#include "qr/QRTables.h"
#include "quenzo/core/Exception.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace quenzo {

namespace {
const qr::SymbolLayout& checkedLayout(const qr::SymbolLayout& layout, int version)
{
    if (version < layout.minVersion || version > layout.maxVersion)
        throw Exception(std::string(layout.symbology) + ": version " + std::to_string(version) +
                        " does not exist (allowed: " + std::to_string(layout.minVersion) + " to " +
                        std::to_string(layout.maxVersion) + ")");
    return layout;
}
} // namespace

TQRBitMap::TQRBitMap(int version) : TQRBitMap(qr::qrCodeLayout, version) {}

// A copy of the kept function patterns of the version: building them anew
// for every symbol costs more than the symbol's own codewords in the small
// versions.
TQRBitMap::TQRBitMap(const qr::SymbolLayout& layout, int version)
    : FLayout(&checkedLayout(layout, version)), FcodeVersion(version)
{
    FPrepared = &prepared(layout, version);
    FBitmap = FPrepared->functionPatterns;
    FFresh = true;
}

const TQRBitMap::Prepared& TQRBitMap::prepared(const qr::SymbolLayout& layout, int version)
{
    static std::mutex lock;
    static std::map<std::pair<const qr::SymbolLayout*, int>, std::unique_ptr<const Prepared>> kept;
    const std::lock_guard<std::mutex> guard(lock);
    auto& slot = kept[{&layout, version}];
    if (!slot) {
        TQRBitMap built(BuildTag{}, layout, version);
        const int timingColumn = layout.timingLine;
        std::vector<std::uint32_t> order = placementOrder(built.FBitmap, timingColumn);
        std::vector<std::uint8_t> patterns;
        patterns.reserve(order.size());
        const auto width = static_cast<std::uint32_t>(built.FBitmap.width());
        for (const std::uint32_t i : order)
            patterns.push_back(qr::maskPeriods[(i / width) % qr::maskPeriod][(i % width) % qr::maskPeriod]);
        slot = std::make_unique<const Prepared>(
            Prepared{std::move(built.FBitmap), std::move(order), std::move(patterns)});
    }
    return *slot;
}

TQRBitMap::TQRBitMap(BuildTag, const qr::SymbolLayout& layout, int version)
    : FLayout(&layout), FBitmap(layout.size(version), layout.size(version)), FcodeVersion(version)
{
    const int size = FBitmap.width();
    placeFinder(0, 0);
    if (layout.finderCount == 3) {
        placeFinder(size - 7, 0);
        placeFinder(0, size - 7);
    }
    if (layout.alignment)
        placeAlignments();
    placeFormatInfo(0);
    if (layout.darkModule)
        set(8, size - 8, Cell::DarkModule);
    if (layout.versionInfoFrom > 0 && version >= layout.versionInfoFrom)
        placeVersionInfo(0);
    placeTiming();
}

// The finder pattern with its top-left corner at (x0, y0), inside its light
// separator (the 9 x 9 square around it, clipped to the symbol).
void TQRBitMap::placeFinder(int x0, int y0)
{
    FBitmap.fillSquare(x0 - 1, y0 - 1, 9, Cell::Separator);
    FBitmap.fillSquare(x0, y0, 7, Cell::FinderDark);
    FBitmap.fillSquare(x0 + 1, y0 + 1, 5, Cell::FinderLight);
    FBitmap.fillSquare(x0 + 2, y0 + 2, 3, Cell::FinderDark);
}

void TQRBitMap::placeAlignments()
{
    const qr::AlignmentCentres& centres = qr::alignmentTable[FcodeVersion];
    for (int i = 0; i < centres.count; ++i)
        for (int j = 0; j < centres.count; ++j) {
            const int a = centres.coords[i];
            const int b = centres.coords[j];
            if (sameKind(getBit(a, b), Cell::FinderLight))
                continue; // the three places taken by finder patterns
            FBitmap.fillSquare(a - 2, b - 2, 5, Cell::AlignmentDark);
            FBitmap.fillSquare(a - 1, b - 1, 3, Cell::AlignmentLight);
            set(a, b, Cell::AlignmentDark);
        }
}

// Dark on even indices, along the timing row and column; they overwrite the
// middle row or column of alignment patterns in their way, with the same colours.
void TQRBitMap::placeTiming()
{
    const int line = FLayout->timingLine;
    const int end = FLayout->timingEnd(FBitmap.width());
    for (int i = 8; i <= end; ++i) {
        const Cell c = i % 2 == 0 ? Cell::TimingDark : Cell::TimingLight;
        set(i, line, c);
        set(line, i, c);
    }
}

void TQRBitMap::placeFormatInfo(int bits)
{
    const int size = FBitmap.width();
    for (int k = 0; k < 15; ++k) {
        const auto places = FLayout->formatPositions(k, size);
        for (int copy = 0; copy < FLayout->formatCopies; ++copy)
            set(places[copy].x, places[copy].y, (bits >> k) & 1 ? Cell::FormatDark : Cell::FormatLight);
    }
}

void TQRBitMap::placeVersionInfo(int bits)
{
    for (int k = 0; k < 18; ++k)
        for (const qr::ModulePosition p : qr::versionInfoPositions(k, FBitmap.width()))
            set(p.x, p.y, (bits >> k) & 1 ? Cell::VersionDark : Cell::VersionLight);
}

} // namespace quenzo
