/*
 * Calls encodeSegment for segments 0, 1, ... until the recorded input position reaches the length,
 * raising Exception at the table's end or when a segment takes no input.
 */
#include "pdf417/SegmentTable.h"

#include "quenzo/core/Exception.h"

#include <string>

namespace quenzo::pdf417 {

int SegmentTable::prepare(std::size_t length, const std::function<void(int)>& encodeSegment, std::string_view symbology)
{
    int i = 0;
    while (entry(i) < length) {
        if (i > MaxSegment)
            throw Exception(std::string(symbology) + ": the data needs more than " + std::to_string(MaxSegment + 1) +
                            " segments");
        encodeSegment(i);
        // encodeSegment(i) must have recorded entry i + 1 before this check.
        if (entry(i + 1) <= start(i))
            throw Exception(std::string(symbology) + ": segment " + std::to_string(i) +
                            " has no room for data; raise the rows or columns, or shorten the file fields");
        ++i;
    }
    return i;
}

} // namespace quenzo::pdf417
