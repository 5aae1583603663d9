/*
 * Prints the program's usage text and each control's own help. printUsage writes fixed option text
 * around a list of controls taken from controls() and padded into a column. printControlHelp
 * creates a fresh control of the chosen kind, lists the properties the command line can change
 * with their type and default value, then prints the examples from the constant table whose
 * control name matches. The same table is exposed through examples(), so the two views never
 * differ.
 */
#include "cli/Help.h"

#include "quenzo/core/Text.h"

#include <array>
#include <ostream>
#include <string>

namespace quenzo::cli {

namespace {

// Two to four per control, in the order of the controls.
constexpr std::array<Example, 24> exampleTable{{
    {"barcode1d", "a Code 128 shipping label, 3 pixels per narrow bar",
     "quenzo barcode1d --set barType=CODE128 --data 'SHIP-2026-004217' --scale 3 -o label.png"},
    {"barcode1d", "GS1-128 with GTIN, best-before date and batch",
     "quenzo barcode1d --set barType=EAN128 --gs1 --data '(01)09501101530003(15)261231(10)AB-123' --scale 2 "
     "-o gs1-128.png"},
    {"barcode1d", "EAN-13 with a 5-digit add-on (price) for print",
     "quenzo barcode1d --set barType=EAN13 --data 978186197271 --set UPCEANSupplement5=true "
     "--set supplement=52495 --dpi 300 --module-mm 0.33 -o book.png"},
    {"barcode1d", "Code 39 in SVG without the human-readable text",
     "quenzo barcode1d --data 'PART-0042' --scale 2 --no-text -o part.svg"},
    {"pdf417", "an invoice summary at error correction level 5",
     "quenzo pdf417 --data 'Invoice 2026-0042; 3 items; total 129.90 EUR; due 2027-01-15' --set PDFECLevel=5 "
     "--scale 2 -o invoice.png"},
    {"pdf417", "a boarding-pass style symbol with 6 data columns in SVG",
     "quenzo pdf417 --data 'M1QUENZO/ADA  E1A2B3C ZRHFRAXX 1234 347Y012A0042 100' --set PDFColumns=6 "
     "-o boarding.svg"},
    {"micropdf417", "a small label for a test tube",
     "quenzo micropdf417 --data 'SAMPLE-2026-00042' --scale 2 -o tube.png"},
    {"micropdf417", "digits in the narrowest format that holds them",
     "quenzo micropdf417 --data 123456789012 --set preferredFormat=FORMAT_1X14 --scale 3 -o narrow.png"},
    {"datamatrix", "GS1 Data Matrix with GTIN, expiry date and batch",
     "quenzo datamatrix --gs1 --data '(01)09501101530003(17)261231(10)AB-123' --scale 5 -o gs1.png"},
    {"datamatrix", "a rectangular symbol for a narrow part, in SVG",
     "quenzo datamatrix --data 'SN 4711-0815' --set PreferredFormat=C16X48 --scale 4 -o part.svg"},
    {"datamatrix", "a serial number at 0.5 mm per module for print",
     "quenzo datamatrix --data 'SN 2026-000042' --dpi 300 --module-mm 0.5 -o serial.png"},
    {"datamatrix", "EPS for a label program, 0.5 mm per module",
     "quenzo datamatrix --data 'LOT 2026-12-A' --dpi 300 --module-mm 0.5 -o lot.eps"},
    {"qrcode", "a URL, 4 pixels per module",
     "quenzo qrcode --data 'https://example.com/products/42' --scale 4 -o url.png"},
    {"qrcode", "a Wi-Fi login at level Q in dark blue",
     "quenzo qrcode --data 'WIFI:T:WPA;S:Quenzo Guest;P:correct-horse-battery;;' --set correctionLevel=LEVEL_Q "
     "--fg '#002060' -o wifi.png"},
    {"qrcode", "for print: SVG in millimetres at 0.5 mm per module",
     "quenzo qrcode --data 'https://example.com/menu' --dpi 300 --module-mm 0.5 -o menu.svg"},
    {"qrcode", "a PDF page the size of the symbol for the print shop, 0.4 mm per module",
     "quenzo qrcode --data 'https://example.com/flyer' --set correctionLevel=LEVEL_M --dpi 600 --module-mm 0.4 "
     "-o flyer.pdf"},
    {"maxicode", "a mode 2 shipping symbol with US postal code, country and service",
     "quenzo maxicode --data 'Quenzo Ltd, 1 Main St' --set mode=2 --set zipCode=152382802 --set country=840 "
     "--set serviceClass=001 -o parcel.png"},
    {"maxicode", "mode 4 (standard symbol) at 300 dpi",
     "quenzo maxicode --data 'Tracking 1Z999AA10123456784' --set resolution=300 -o tracking.png"},
    {"microqrcode", "a short number, 6 pixels per module",
     "quenzo microqrcode --data 01234567 --scale 6 -o small.png"},
    {"microqrcode", "text at level M in SVG",
     "quenzo microqrcode --data 'LOT 42A' --set correctionLevel=LEVEL_M --scale 4 -o lot.svg"},
    {"microqrcode", "the quiet zone reduced to 2 modules",
     "quenzo microqrcode --data 12345 --scale 5 --quiet-zone 2 -o tight.png"},
    {"azteccode", "a ticket with 33 % error correction",
     "quenzo azteccode --data 'TICKET 2026-12-13 ROW 7 SEAT 12' --set CorrectionLevel=33 --scale 4 -o ticket.png"},
    {"azteccode", "a compact symbol in SVG",
     "quenzo azteccode --data 'Quenzo' --set ConfigurationType=CONFIGURATION_COMPACT --scale 5 -o compact.svg"},
    {"azteccode", "GS1 data with white on black",
     "quenzo azteccode --gs1 --data '(01)09501101530003(21)A42' --fg '#FFFFFF' --bg '#000000' -o gs1.png"},
}};

// Properties that change nothing on the command line: the image is always
// the symbol with its quiet zones at one pixel per pixel, so the control's
// area and auto-fit play no part, and read-only properties are results.
bool shownOnCommandLine(const PropertyInfo& p)
{
    // Names are compared without regard to case, so "width" and "WIDTH" are hidden alike.
    return !p.readOnly() && !equalsIgnoringCase(p.name, "Width") && !equalsIgnoringCase(p.name, "Height") &&
           !equalsIgnoringCase(p.name, "AutoFit");
}

} // namespace

// The span views a constant table in static storage, so it stays valid for the whole program; it
// covers all 24 entries in table order.
std::span<const Example> examples() { return exampleTable; }

void printUsage(std::ostream& out)
{
    // Adjacent string literals join into one text, and the controls list is written between this
    // block and the next.
    out << "Usage: quenzo CONTROL [--data TEXT | --data-file FILE] [--set NAME=VALUE]... [OPTIONS] -o OUTPUT\n"
           "       quenzo CONTROL --batch FILE [--output-pattern PATTERN] [--jobs N] [--set NAME=VALUE]... [OPTIONS]\n"
           "       quenzo CONTROL --help\n"
           "       quenzo --version\n\n"
           "Paints one symbol with its quiet zones and writes it as PNG, BMP, SVG, PDF or EPS\n"
           "(chosen by --format or the extension of OUTPUT); with --batch, one symbol per line of FILE.\n\n"
           "Controls:\n";
    // Each control name is padded with spaces to 14 characters so the descriptions line up:
    // "qrcode" (6 characters) gets 8 spaces.
    for (const ControlInfo& c : controls())
        out << "  " << c.name << std::string(14 - c.name.size(), ' ') << c.description << '\n';
    // The options and defaults named here are plain text; only the controls list above is built
    // from the program's data.
    out << "\nData and output:\n"
           "  --data TEXT        the data to encode (UTF-8); - reads it from standard input\n"
           "  --data-file FILE   read the data from FILE as it is (UTF-8); - for standard input\n"
           "  --set NAME=VALUE   set a property: enumerations by value name, booleans true/false,\n"
           "                     integers in decimal, colours as decimal or #RRGGBB\n"
           "  --gs1              the data is GS1 element strings in brackets, (01)09501101530003(10)AB-123\n"
           "  -o OUTPUT          output file (.png, .bmp, .svg, .pdf or .eps); - for standard output\n"
           "  --format FORMAT    png, bmp, svg, pdf or eps, whatever the output's name\n"
           "  --max-pixels N     refuse an image of more than N pixels (default 67108864)\n"
           "  --verbose          say on the error stream what was made (size, module size)\n"
           "\nSize, colours and text (the same names for every control):\n"
           "  --scale N          module (narrow bar) width in pixels, for every control but maxicode\n"
           "  --dpi D            the printer's resolution in dots per inch (recorded in PNG and BMP,\n"
           "                     millimetres in SVG, PDF and EPS)\n"
           "  --module-mm M      module (narrow bar) width in millimetres, with --dpi\n"
           "  --height-mm H      bar height of linear symbols in millimetres, with --dpi\n"
           "  --quiet-zone N     quiet zone in modules on every side instead of the standard's minimum\n"
           "  --fg COLOUR        dark colour, #RRGGBB or decimal; --bg COLOUR the light one\n"
           "  --font NAME        font family of the human-readable text\n"
           "  --font-size SIZE   its size in points at the dpi (8pt) or pixels (20px)\n"
           "  --no-text          no human-readable text\n"
           "\nBatch:\n"
           "  --batch FILE       one symbol per line of FILE (- for standard input); or a table of\n"
           "                     tab-separated values whose first line is: data<TAB>PROPERTY<TAB>...\n"
           "                     and whose cells set those properties for their line (empty: not set)\n"
           "  --output-pattern P the file of each symbol: {n} its number, {n:05} the number with five\n"
           "                     digits, {data} its data; default {n:05}.png; the format from the\n"
           "                     extension or --format\n"
           "  --jobs N           threads that paint (default: one per processor)\n"
           "\n"
           "  --help             this text; after CONTROL, the control's properties and examples\n"
           "  --version          the program's version\n"
           "\nExit status: 0 done, 1 a symbol could not be made or written (in a batch: any line), 2 usage.\n";
}

void printControlHelp(const ControlInfo& entry, std::ostream& out)
{
    // A new, unconfigured control, so each value printed below is that control's default.
    const auto control = createControl(entry);
    out << "Properties of " << entry.name << " (name, type, default):\n";
    // Properties appear in the order properties() returns them, and those hidden by
    // shownOnCommandLine are skipped.
    for (const PropertyInfo& p : control->properties()) {
        if (!shownOnCommandLine(p))
            continue;
        // The type starts as the name from propertyTypeName and gains either the enumeration's
        // value names or the numeric range, never both, since the range is only looked at for a
        // non-enumeration.
        std::string type(propertyTypeName(p.type));
        if (p.type == PropertyType::Enumeration) {
            type += " {";
            // Value names are joined with commas and no spaces: names A, B and C give " {A,B,C}"
            // after the type name.
            for (std::size_t i = 0; i < p.enumNames.size(); ++i) {
                if (i > 0)
                    type += ',';
                type += p.enumNames[i];
            }
            type += "}";
        } else if (p.range) {
            // A range of 1 to 10 reads " (1 to 10)"; a property with neither enumeration nor range
            // shows its type name alone.
            type += " (" + std::to_string(p.range->low) + " to " + std::to_string(p.range->high) + ")";
        }
        // One line per property: two spaces, the name, two spaces, the type, two spaces and the
        // default in double quotes, with any quotes inside the value printed as they are.
        out << "  " << p.name << "  " << type << "  \"" << p.get(*control) << "\"\n";
    }
    // The heading is printed even for a control that has no entries in the table.
    out << "\nExamples:\n";
    // Matching is exact and case-sensitive against the control's name, and entries print in table
    // order, each as a "# purpose" line followed by the command, both indented by two spaces.
    for (const Example& e : exampleTable)
        if (e.control == entry.name)
            out << "  # " << e.purpose << "\n  " << e.command << '\n';
}

} // namespace quenzo::cli
