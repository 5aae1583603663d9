#pragma once
// Drives one symbol control with fuzzer input: the data text and random
// values for the writable properties go in through the control's property
// table, then the control measures and paints onto a bitmap and an SVG
// canvas (and auto-sizes and paints its own area where that is cheap).
//
// A symbol or a quenzo::Exception with a one-line message is the only
// accepted outcome. Any other exception escapes (libFuzzer reports it),
// and a message that is empty or spans lines aborts the run, as does a
// paint that ends elsewhere than the measuring run or a property that
// refuses the text it reads as.
#include "quenzo/frame/SymbolControl.h"

#include <cstddef>
#include <cstdint>

namespace quenzo::fuzz {

// Largest image, in pixels, that a run paints; larger symbols are measured
// and painted as SVG only, so that legitimate but huge work stays out.
inline constexpr std::int64_t MaxPaintedPixels = std::int64_t{1} << 22;

void exercise(TSymbolControl& control, const std::uint8_t* data, std::size_t size);

} // namespace quenzo::fuzz
