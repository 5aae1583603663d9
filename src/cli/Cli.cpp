#include "cli/Cli.h"
#include "cli/DataFile.h"
#include "cli/OutputFile.h"

#include "quenzo/Render.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzo::cli {

namespace {

struct UsageError {
    std::string message;
};

// The largest image written unless --max-pixels says otherwise: 2^26 pixels
// (8,192 x 8,192), several times a 4 x 6 inch label at 600 dots per inch.
constexpr std::int64_t DefaultMaxPixels = RenderOptions{}.maxPixels;
static_assert(DefaultMaxPixels == std::int64_t{1} << 26);

void printUsage(std::ostream& out)
{
    out << "Usage: quenzo CONTROL [--data TEXT | --data-file FILE] [--set NAME=VALUE]... [--gs1]\n"
           "                      [--scale N] [--fg COLOUR] [--bg COLOUR] [--max-pixels N] [--format FORMAT] -o OUTPUT\n"
           "       quenzo CONTROL --help\n"
           "       quenzo --version\n\n"
           "Paints one symbol 1:1 with its quiet zones and writes it as BMP, PNG or SVG\n"
           "(chosen by --format or the extension of OUTPUT).\n\n"
           "Controls:\n";
    for (const ControlInfo& c : controls())
        out << "  " << c.name << std::string(14 - c.name.size(), ' ') << c.description << '\n';
    out << "\nOptions:\n"
           "  --data TEXT        the data to encode (UTF-8); - reads it from standard input\n"
           "  --data-file FILE   read the data from FILE as it is (UTF-8); - for standard input\n"
           "  --set NAME=VALUE   set a property: enumerations by value name, booleans true/false,\n"
           "                     integers in decimal, colours as decimal or #RRGGBB\n"
           "  -o OUTPUT          output file (.bmp, .png or .svg); - for standard output\n"
           "  --format FORMAT    png, bmp, svg (pdf, eps to come), whatever the output's name\n"
           "  --max-pixels N     refuse an image of more than N pixels (default 67108864)\n"
           "  --gs1              the data is GS1 element strings in brackets, (01)09501101530003(10)AB-123\n"
           "  --scale N          module (narrow bar) width in pixels, for every control but maxicode\n"
           "  --fg COLOUR        dark colour, #RRGGBB or decimal; --bg COLOUR the light one\n"
           "  --help             this text; after CONTROL, the control's properties\n"
           "  --version          the program's version\n";
}

void printProperties(const ControlInfo& entry, std::ostream& out)
{
    const auto control = createControl(entry);
    out << "Properties of " << entry.name << " (name, type, default):\n";
    for (const PropertyInfo& p : control->properties()) {
        // The image is always the symbol with its quiet zones at one pixel per
        // pixel, so the control's area and auto-fit change nothing here, and
        // read-only properties are results, not settings.
        if (p.readOnly() || p.name == "Width" || p.name == "Height" || p.name == "AutoFit")
            continue;
        std::string type(propertyTypeName(p.type));
        if (p.type == PropertyType::Enumeration) {
            type += " {";
            for (std::size_t i = 0; i < p.enumNames.size(); ++i) {
                if (i > 0)
                    type += ',';
                type += p.enumNames[i];
            }
            type += "}";
        } else if (p.range) {
            type += " (" + std::to_string(p.range->low) + " to " + std::to_string(p.range->high) + ")";
        }
        out << "  " << p.name << "  " << type << "  \"" << p.get(*control) << "\"\n";
    }
}

void render(TSymbolControl& control, OutputFormat format, const std::string& path, const RenderOptions& options)
{
    if (path == "-") {
        writeOutput(control, format, options, stdout, "standard output");
        if (std::fflush(stdout) != 0)
            throw Exception("Cannot write standard output: write error");
        return;
    }
    // Created first, so that an output that cannot be written fails before any painting.
    OutputFile output(path);
    writeOutput(control, format, options, output.file(), path);
    output.commit();
}

struct Request {
    const ControlInfo* control = nullptr;
    std::optional<std::string> data;
    std::optional<std::string> dataFile;
    RenderOptions options;
    std::optional<std::string> output;
    std::optional<OutputFormat> format; // --format, else the output's extension
    bool help = false;
    bool version = false;
};

std::int64_t parseMaxPixels(const std::string& text)
{
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end || n < 1 || n > TBitmap::MaxPixels)
        throw UsageError{"--max-pixels expects a whole number from 1 to " + std::to_string(TBitmap::MaxPixels) + ", got " +
                         quoteUtf8(text)};
    return n;
}

Request parse(std::span<const std::string> args)
{
    Request r;
    if (args.empty())
        throw UsageError{"no control given (try quenzo --help)"};
    if (args[0] == "--help" || args[0] == "-h") {
        r.help = true;
        return r;
    }
    if (args[0] == "--version") {
        r.version = true;
        return r;
    }
    r.control = findControl(args[0]);
    if (!r.control)
        throw UsageError{"unknown control " + quoteUtf8(args[0]) + " (try quenzo --help)"};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--data") {
            r.data = value();
        } else if (a == "--data-file") {
            r.dataFile = value();
        } else if (a == "--set") {
            const std::string& s = value();
            const auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError{"--set expects NAME=VALUE, got " + quoteUtf8(s)};
            r.options.set.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (a == "-o" || a == "--output") {
            r.output = value();
        } else if (a == "--max-pixels") {
            r.options.maxPixels = parseMaxPixels(value());
        } else if (a == "--gs1") {
            r.options.gs1 = true;
        } else if (a == "--scale") {
            const std::string& text = value();
            int n = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || n < 1 || n > 1000)
                throw UsageError{"--scale expects a whole number of pixels from 1 to 1000, got " + quoteUtf8(text)};
            r.options.scale = n;
        } else if (a == "--fg") {
            r.options.foreground = value();
        } else if (a == "--bg") {
            r.options.background = value();
        } else if (a == "--format") {
            const std::string& name = value();
            r.format = outputFormatNamed(name);
            if (!r.format)
                throw UsageError{"--format expects png, bmp or svg, got " + quoteUtf8(name)};
        } else {
            throw UsageError{"unknown option " + quoteUtf8(a)};
        }
    }
    if (r.help)
        return r;
    if (r.data && r.dataFile)
        throw UsageError{"give either --data or --data-file, not both"};
    if (!r.output)
        throw UsageError{"no output file given (-o OUTPUT)"};
    if (!r.format && *r.output == "-")
        throw UsageError{"standard output (-o -) needs --format png, bmp or svg"};
    if (!r.format)
        r.format = outputFormatOf(*r.output);
    if (!r.format)
        throw UsageError{"output " + quoteUtf8(*r.output) + " must end in .bmp, .png or .svg (or give --format)"};
    return r;
}

} // namespace

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    Request request;
    std::unique_ptr<TSymbolControl> control;
    try {
        request = parse(args);
        if (request.version) {
            out << "quenzo " << QUENZO_VERSION << '\n';
            return 0;
        }
        if (request.help) {
            if (request.control)
                printProperties(*request.control, out);
            else
                printUsage(out);
            return 0;
        }
        control = createControl(*request.control);
        try {
            configureControl(*control, request.control->name, request.options);
        } catch (const Exception& e) {
            throw UsageError{e.what()};
        }
    } catch (const UsageError& e) {
        err << "quenzo: " << e.message << '\n';
        return 2;
    }

    try {
        if (request.data || request.dataFile) {
            const std::string& source = request.data ? *request.data : *request.dataFile;
            control->setText(source == "-" ? readStandardInput() : request.data ? source : readDataFile(source));
        }
        render(*control, *request.format, *request.output, request.options);
    } catch (const std::exception& e) {
        err << "quenzo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quenzo::cli
