#pragma once
// The bytes a PDF417 or MicroPDF417 control encodes: one per UTF-16 code
// unit of its text, which must be 0 to 255.
#include "quenzo/pdf417/Compaction.h"

#include <string_view>

namespace quenzo::pdf417 {

// Raises Exception for a code unit above 255.
TByteVector inputBytes(std::u16string_view code, std::string_view symbology);

// MicroPDF417 with tilde escapes: "~d" and three more characters give the
// byte with that decimal value (read leniently, 0 to 255); every other
// character, a "~" that begins no escape included, gives itself.
TByteVector microInputBytes(std::u16string_view code, bool processTilde);

} // namespace quenzo::pdf417
