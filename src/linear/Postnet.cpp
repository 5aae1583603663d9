// POSTNET: tall and short bars between two frame bars, with a check digit.
#include "linear/Encoders.h"
#include "linear/PostnetTables.h"

#include <string>

namespace quenzo::linear {

LinearSymbol encodePostnet(std::u16string_view code, const LinearOptions& o)
{
    requireDigits("POSTNET", code);
    BarBuilder b(o.wide);
    int sum = 0;
    for (char16_t d : code)
        sum = (sum + (d - u'0')) % 10;
    std::u16string work(code);
    if (o.checkCharacter)
        work.push_back(static_cast<char16_t>(u'0' + (10 - sum) % 10));

    std::string pattern = "1";
    for (char16_t d : work)
        pattern += postnet::digits[static_cast<std::size_t>(d - u'0')];
    pattern += '1';
    for (char tall : pattern)
        b.postnetBar(tall == '1');
    return b.take();
}

} // namespace quenzo::linear
