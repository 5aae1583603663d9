/*
 * Builds the control block in a fixed order: the marker and the five-digit segment index, the file
 * ID codewords as given, then each optional field as 923, its number and its encoded value, with
 * the segment-0-only fields and the terminator last. Values go through the numeric and text field
 * encoders, each given a name built by fieldName for its messages.
 */
#include "pdf417/ControlBlock.h"

#include "pdf417/NumericCompaction.h"
#include "pdf417/TextCompaction.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

namespace quenzo::pdf417 {

namespace {

constexpr int MaxFileIdCodeword = 899; // 900 and above are mode and control codewords
constexpr int MaxSequenceNumber = 99999;

std::u16string fiveDigits(int value)
{
    std::string digits = std::to_string(value);
    // Left-pads to five digits: 42 becomes "00042", while a value already five digits long, up to
    // the 99999 the caller checks, is left as it is.
    digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
    return std::u16string(digits.begin(), digits.end());
}

std::string fieldName(const MacroFields& f, std::string_view name)
{
    return std::string(f.symbology) + ": " + std::string(f.propertyPrefix) + std::string(name);
}

void append(TVector& out, std::initializer_list<int> head, const TVector& tail)
{
    out.insert(out.end(), head);
    out.insert(out.end(), tail.begin(), tail.end());
}

} // namespace

TVector buildControlBlock(const MacroFields& f)
{
    TVector out;
    // A negative segment means no block at all; segmentCount and every other field are then
    // ignored.
    if (f.segment < 0)
        return out;
    if (f.segment > MaxSequenceNumber || f.segmentCount > MaxSequenceNumber)
        throw Exception(std::string(f.symbology) + ": segment index and count must be at most " +
                        std::to_string(MaxSequenceNumber));
    append(out, {ControlBlockMarker}, encodeNumericField(fiveDigits(f.segment), fieldName(f, "Segment")));
    for (std::size_t i = 0; i < f.fileId.size(); ++i) {
        if (f.fileId[i] > MaxFileIdCodeword)
            throw Exception(fieldName(f, "FileId") + ": character " + describeChar(f.fileId[i]) + " at position " +
                            std::to_string(i + 1) + " is above " + std::to_string(MaxFileIdCodeword) +
                            ", the largest value a file ID codeword can take");
        out.push_back(f.fileId[i]);
    }
    if (!f.fileName.empty())
        append(out, {OptionalField, 0}, encodeTextField(f.fileName, fieldName(f, "FileName")));
    if (f.segmentCount >= 0)
        append(out, {OptionalField, 1}, encodeNumericField(fiveDigits(f.segmentCount), fieldName(f, "SegmentCount")));
    // Time stamp, sender, addressee and file size are written only in the first segment.
    if (f.segment == 0) {
        if (!f.timeStamp.empty())
            append(out, {OptionalField, 2}, encodeNumericField(f.timeStamp, fieldName(f, "TimeStamp")));
        if (!f.sender.empty())
            append(out, {OptionalField, 3}, encodeTextField(f.sender, fieldName(f, "Sender")));
        if (!f.addressee.empty())
            append(out, {OptionalField, 4}, encodeTextField(f.addressee, fieldName(f, "Addresse")));
        // The file size is numeric-encoded from its decimal digits; a zero or negative size is
        // left out.
        if (f.fileSize > 0) {
            const std::string size = std::to_string(f.fileSize);
            append(out, {OptionalField, 5},
                   encodeNumericField(std::u16string(size.begin(), size.end()), fieldName(f, "FileSize")));
        }
    }
    if (f.terminator)
        out.push_back(Terminator);
    return out;
}

} // namespace quenzo::pdf417
