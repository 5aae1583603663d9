#pragma once
// A linear symbol in pixels, as TBarcode1D draws it: the encoder's module
// widths turned into element widths and bar tops by the control's X, I,
// supSeparation, supHeight and POSTNET heights.
#include "linear/LinearSymbol.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace quenzo::linear {

enum class BarStyle : std::uint8_t {
    Plain,   // reaches from the top to the bar height plus the current extra height
    Guard,   // EAN/UPC guard or add-on element: extended by one text line when text is shown
    Postnet, // reaches to the tall POSTNET bar height plus the current extra height
};

struct BarElement {
    int width = 0; // pixels
    bool bar = false;
    BarStyle style = BarStyle::Plain;
    bool endsGroup = false; // last element of one guard pattern
    int topOffset = 0;      // pixels below the top of the bars where this bar starts
};

// How the elements of each role become pixels: `modulePixels` per module, but
// never narrower than the role's minimum.
class PixelScale {
public:
    struct Role {
        BarStyle style = BarStyle::Plain;
        int topOffset = 0;
        int minimumWidth = 0;
    };
    static constexpr std::size_t roleCount = 7;

    PixelScale(int modulePixels, const std::array<Role, roleCount>& roles) : FModulePixels(modulePixels), FRoles(roles)
    {
        for (const Role& r : roles)
            FLargestMinimum = std::max(FLargestMinimum, r.minimumWidth);
    }

    int width(const Element& e) const
    {
        return std::max(e.modules * FModulePixels, FRoles[static_cast<std::size_t>(e.role)].minimumWidth);
    }
    // The width of an element of role Plain.
    int plainWidth(const Element& e) const { return e.modules * FModulePixels; }
    BarElement operator()(const Element& e) const
    {
        if (e.role == ElementRole::Plain) // most elements
            return {e.modules * FModulePixels, e.bar, BarStyle::Plain, e.endsGroup, 0};
        const Role& r = FRoles[static_cast<std::size_t>(e.role)];
        return {std::max(e.modules * FModulePixels, r.minimumWidth), e.bar, r.style, e.endsGroup, r.topOffset};
    }
    // Pixels left of the element boundary `position` (all elements by default).
    std::int64_t pixelsBefore(const LinearSymbol& symbol, std::size_t position = SIZE_MAX) const
    {
        std::int64_t pixels = 0;
        const std::size_t end = std::min(position, symbol.elements.size());
        for (std::size_t i = 0; i < end; ++i)
            pixels += width(symbol.elements[i]);
        return pixels;
    }

    // At least the width of all elements, found without walking them.
    std::int64_t widthBound(const LinearSymbol& symbol) const
    {
        return symbol.modules * FModulePixels + static_cast<std::int64_t>(symbol.elements.size()) * FLargestMinimum;
    }

private:
    int FModulePixels;
    int FLargestMinimum = 0;
    std::array<Role, roleCount> FRoles;
};

} // namespace quenzo::linear
