/*
 * Turns the command line after the program name into a Request. parseArguments answers a leading
 * --help or --version at once, otherwise looks up the control named by the first argument.
 * parseOptions lets CLI11 collect every option as raw text, then checks and converts each one
 * itself, so each message names the option and the values it takes. checkCombinations then refuses
 * options that cannot go together and picks the output format. Every refusal goes through usage,
 * which throws UsageError.
 */
#include "cli/Arguments.h"

#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Text.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenzo::cli {

namespace {

// Being noreturn, it can end a branch the way a throw would, as the checks below rely on.
[[noreturn]] void usage(std::string message) { throw UsageError{std::move(message)}; }

// A whole number in [low, high], all of `text`.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t low, std::int64_t high)
{
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The whole text must be consumed, so "12x" and " 12" are refused, as is a number outside
    // [low, high].
    if (text.empty() || ec != std::errc() || ptr != end || n < low || n > high)
        return std::nullopt;
    return n;
}

// A finite decimal number in (low, high] (or [low, high] when `lowIncluded`), all of `text`.
std::optional<double> realNumber(std::string_view text, double low, double high, bool lowIncluded = false)
{
    double v = 0;
    const char* end = text.data() + text.size();
    // With the fixed format no exponent is read: "1e3" stops after the 1, leaves "e3" unread and
    // is refused below.
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    // Unless lowIncluded, low itself is refused: for --module-mm, "0" fails and "0.01" passes.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || v > high || v < low ||
        (v == low && !lowIncluded))
        return std::nullopt;
    return v;
}

// A message with whatever the user typed kept on one line (control
// characters as <U+000A>), without the quotes quoteUtf8 adds.
std::string oneLine(std::string_view text)
{
    const std::string quoted = quoteUtf8(text);
    // Drops the first and last characters, the quotes quoteUtf8 puts around its result.
    return quoted.substr(1, quoted.size() - 2);
}

std::string got(const std::string& text) { return ", got " + quoteUtf8(text); }

std::string formatNames() { return "png, bmp, svg, pdf or eps"; }

// The raw text of every option, as CLI11 collects it; numbers are checked
// here afterwards so that every message names the option and what it takes.
struct RawOptions {
    std::string data, dataFile, output, format, maxPixels, scale, fg, bg, dpi, moduleMm, heightMm, quietZone, font,
        fontSize, batch, pattern, jobs;
    std::vector<std::string> set;
    bool help = false, version = false, gs1 = false, noText = false, verbose = false;
};

// Everything after CONTROL. CLI11 takes the argument after an option as its
// value whatever it looks like ("--data -5", "--data --"), as the program
// always has.
void parseOptions(std::span<const std::string> args, Request& r)
{
    CLI::App app("quenzo");
    // Called with no arguments it removes CLI11's own help flag, so -h and --help can be plain
    // flags added below.
    app.set_help_flag(); // our own --help text
    app.allow_extras();   // reported below as one line, the first unknown argument named
    // A repeated option keeps its last value: "--scale 2 --scale 3" gives 3.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    RawOptions raw;
    struct Valued {
        const char* names;
        std::string* value;
    };
    const Valued valued[] = {
        {"--data", &raw.data},          {"--data-file", &raw.dataFile},   {"-o,--output", &raw.output},
        {"--format", &raw.format},      {"--max-pixels", &raw.maxPixels}, {"--scale", &raw.scale},
        {"--fg", &raw.fg},              {"--bg", &raw.bg},                {"--dpi", &raw.dpi},
        {"--module-mm", &raw.moduleMm}, {"--height-mm", &raw.heightMm},   {"--quiet-zone", &raw.quietZone},
        {"--font", &raw.font},          {"--font-size", &raw.fontSize},   {"--batch", &raw.batch},
        {"--output-pattern", &raw.pattern}, {"--jobs", &raw.jobs},
    };
    // Each option is kept beside the string it fills, so `has` can tell an option given with an
    // empty value from one not given.
    std::vector<std::pair<CLI::Option*, std::string*>> given;
    for (const Valued& v : valued)
        given.emplace_back(app.add_option(v.names, *v.value), v.value);
    // One NAME=VALUE per --set, in order.
    app.add_option("--set", raw.set)->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("-h,--help", raw.help);
    app.add_flag("--version", raw.version);
    app.add_flag("--gs1", raw.gs1);
    app.add_flag("--no-text", raw.noText);
    app.add_flag("--verbose", raw.verbose);

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 reads from the back
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch&) {
        // Only an option at the very end can miss its value.
        std::string option = args.empty() ? std::string("option") : args.back();
        // For "--scale=", the "=" and anything after it are cut off, so the message names only the
        // option.
        option = option.substr(0, option.find('='));
        usage(oneLine(option) + " needs a value");
    } catch (const CLI::ParseError& e) {
        usage(oneLine(e.what()));
    }
    // The first extra argument throws, so only that one is reported. A lone "-" counts as an
    // unexpected argument, not an option.
    for (const std::string& extra : app.remaining()) {
        if (extra.size() > 1 && extra[0] == '-')
            usage("unknown option " + quoteUtf8(extra));
        usage("unexpected argument " + quoteUtf8(extra) + " (the data goes after --data)");
    }
    // The match is by address, so the argument must be the member of raw itself, never a copy of
    // it.
    auto has = [&](const std::string& value) {
        for (const auto& [option, text] : given)
            if (text == &value)
                return option->count() > 0;
        return false;
    };

    r.help = raw.help;
    r.version = raw.version;
    r.verbose = raw.verbose;
    if (has(raw.data))
        r.data = raw.data;
    if (has(raw.dataFile))
        r.dataFile = raw.dataFile;
    if (has(raw.output))
        r.output = raw.output;
    if (has(raw.batch))
        r.batch = raw.batch;

    RenderOptions& o = r.options;
    o.gs1 = raw.gs1;
    o.noText = raw.noText;
    for (const std::string& s : raw.set) {
        const auto eq = s.find('=');
        // An empty name ("=5") is refused; an empty value ("name=") is accepted.
        if (eq == std::string::npos || eq == 0)
            usage("--set expects NAME=VALUE, got " + quoteUtf8(s));
        o.set.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    if (has(raw.maxPixels)) {
        const auto n = wholeNumber(raw.maxPixels, 1, TBitmap::MaxPixels);
        if (!n)
            usage("--max-pixels expects a whole number from 1 to " + std::to_string(TBitmap::MaxPixels) + got(raw.maxPixels));
        o.maxPixels = *n;
    }
    if (has(raw.scale)) {
        const auto n = wholeNumber(raw.scale, 1, 1000);
        if (!n)
            usage("--scale expects a whole number of pixels from 1 to 1000" + got(raw.scale));
        o.scale = static_cast<int>(*n);
    }
    if (has(raw.fg))
        o.foreground = raw.fg;
    if (has(raw.bg))
        o.background = raw.bg;
    if (has(raw.dpi)) {
        // Here low is included, so "1" is a valid dpi.
        o.dpi = realNumber(raw.dpi, 1, 10000, true);
        if (!o.dpi)
            usage("--dpi expects dots per inch from 1 to 10000" + got(raw.dpi));
    }
    if (has(raw.moduleMm)) {
        o.moduleMm = realNumber(raw.moduleMm, 0, 100);
        if (!o.moduleMm)
            usage("--module-mm expects millimetres, more than 0 and at most 100" + got(raw.moduleMm));
    }
    if (has(raw.heightMm)) {
        o.heightMm = realNumber(raw.heightMm, 0, 1000);
        if (!o.heightMm)
            usage("--height-mm expects millimetres, more than 0 and at most 1000" + got(raw.heightMm));
    }
    // This runs after both sizes are read, so --dpi may come before or after them on the command
    // line.
    if ((o.moduleMm || o.heightMm) && !o.dpi)
        usage(std::string(o.moduleMm ? "--module-mm" : "--height-mm") + " needs --dpi (the printer's dots per inch)");
    if (has(raw.quietZone)) {
        const auto n = wholeNumber(raw.quietZone, 0, 1000);
        if (!n)
            usage("--quiet-zone expects a whole number of modules from 0 to 1000" + got(raw.quietZone));
        o.quietZone = static_cast<int>(*n);
    }
    if (has(raw.font)) {
        if (raw.font.empty())
            usage("--font expects a font family name, got \"\"");
        o.fontName = raw.font;
    }
    if (has(raw.fontSize)) {
        const std::string_view t = raw.fontSize;
        // The length check leaves at least one character before the unit: "8pt" checks "8" in (0,
        // 1000]. A bare "pt" is refused, and so is "0px".
        const bool unit = t.size() > 2 && (t.ends_with("pt") || t.ends_with("px"));
        if (!unit || !realNumber(t.substr(0, t.size() - 2), 0, 1000))
            usage("--font-size expects points or pixels such as 8pt or 20px" + got(raw.fontSize));
        o.fontSize = raw.fontSize;
    }
    if (has(raw.format)) {
        r.format = outputFormatNamed(raw.format);
        if (!r.format)
            usage("--format expects " + formatNames() + got(raw.format));
    }
    if (has(raw.pattern)) {
        // r.batch was set further up, so this works wherever --batch stands among the arguments.
        if (!r.batch)
            usage("--output-pattern goes with --batch");
        r.outputPattern = raw.pattern;
    }
    if (has(raw.jobs)) {
        const auto n = wholeNumber(raw.jobs, 1, 256);
        if (!n)
            usage("--jobs expects a whole number of threads from 1 to 256" + got(raw.jobs));
        // The range is checked first, so "--jobs 0" without --batch reports the range, not the
        // missing --batch.
        if (!r.batch)
            usage("--jobs goes with --batch");
        r.jobs = static_cast<unsigned>(*n);
    }
}

void checkCombinations(Request& r)
{
    // In batch mode the format comes from the output pattern later on, so nothing else is checked
    // here.
    if (r.batch) {
        if (r.data || r.dataFile)
            usage("--batch reads the data from its list; give no --data or --data-file");
        if (r.output)
            usage("--batch names its files with --output-pattern, not -o");
        return;
    }
    if (r.data && r.dataFile)
        usage("give either --data or --data-file, not both");
    if (!r.output)
        usage("no output file given (-o OUTPUT)");
    // "-" has no extension to take a format from.
    if (!r.format && *r.output == "-")
        usage("standard output (-o -) needs --format " + formatNames());
    // Without --format, the extension of the output decides: "out.svg" gives SVG.
    if (!r.format)
        r.format = outputFormatOf(*r.output);
    if (!r.format)
        usage("output " + quoteUtf8(*r.output) + " must end in .bmp, .png, .svg, .pdf or .eps (or give --format)");
}

} // namespace

Request parseArguments(std::span<const std::string> args)
{
    Request r;
    if (args.empty())
        usage("no control given (try quenzo --help)");
    // --help and --version are only taken here as the first argument. After a control they are
    // ordinary flags.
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
        usage("unknown control " + quoteUtf8(args[0]) + " (try quenzo --help)");
    parseOptions(args.subspan(1), r);
    // With --help or --version after a control, "quenzo CONTROL --help" needs no -o.
    if (!r.help && !r.version)
        checkCombinations(r);
    return r;
}

} // namespace quenzo::cli
