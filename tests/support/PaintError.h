#pragma once
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/SymbolControl.h"

#include <string>

namespace quenzo::testing {

// The message a paint raises, or "(no exception)" when it succeeds.
inline std::string paintError(TSymbolControl& control, int width = 300, int height = 300)
{
    TBitmap image(width, height);
    try {
        control.paintBarcode(image.Canvas());
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace quenzo::testing
