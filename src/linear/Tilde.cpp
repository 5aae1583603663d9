#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"

#include <algorithm>

namespace quenzo {

// ~~ gives ~; ~dNNN gives the character with code NNN (the letter after ~
// is not checked; codes above 255 give 255); a ~ with fewer than three
// characters after it is dropped.
std::u16string TBarcode1D::applyTilde(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u'~') {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t rest = text.size() - i - 1;
        if (rest >= 1 && text[i + 1] == u'~') {
            out.push_back(u'~');
            i += 2;
        } else if (rest >= 3) {
            const std::size_t digits = std::min<std::size_t>(3, rest - 1);
            const int code = std::clamp(lenientStrToInt(text.substr(i + 2, digits)), 0, 255);
            out.push_back(static_cast<char16_t>(code));
            i += 2 + digits;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace quenzo
