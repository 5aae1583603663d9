#pragma once
// The compaction mode as a property of TPDF417 and TMicroPDF417: its value names.
#include "quenzo/frame/Properties.h"
#include "quenzo/pdf417/Compaction.h"

namespace quenzo {

template <>
inline constexpr std::span<const std::string_view> enumValueNames<pdf417::TEncoding>{pdf417::encodingNames};

} // namespace quenzo
