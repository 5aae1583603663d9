// The options of the command line that the print layer acts on are parsed
// and checked here; the per-control help shows examples that work.
#include "cli/Help.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

using Options = testing::CliTest;

// Each malformed value must end in a usage error with exit status 2, not the status 1 of a refused
// symbol. The message must be exactly one line that begins with "quenzo: ".
TEST_F(Options, MalformedValuesAreUsageErrors)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--dpi", "0"}, "--dpi expects dots per inch from 1 to 10000, got \"0\""},
        {{"--dpi", "300dpi"}, "--dpi expects dots per inch from 1 to 10000, got \"300dpi\""},
        {{"--dpi", "nan"}, "--dpi expects dots per inch from 1 to 10000, got \"nan\""},
        {{"--dpi", "300", "--module-mm", "0"}, "--module-mm expects millimetres, more than 0 and at most 100, got \"0\""},
        {{"--dpi", "300", "--module-mm", "-0.5"}, "--module-mm expects millimetres, more than 0 and at most 100, got \"-0.5\""},
        {{"--dpi", "300", "--module-mm", "0,5"}, "--module-mm expects millimetres, more than 0 and at most 100, got \"0,5\""},
        {{"--dpi", "300", "--height-mm", "1e3"}, "--height-mm expects millimetres, more than 0 and at most 1000, got \"1e3\""},
        {{"--module-mm", "0.5"}, "--module-mm needs --dpi (the printer's dots per inch)"},
        {{"--height-mm", "15"}, "--height-mm needs --dpi (the printer's dots per inch)"},
        {{"--quiet-zone", "-1"}, "--quiet-zone expects a whole number of modules from 0 to 1000, got \"-1\""},
        {{"--quiet-zone", "2.5"}, "--quiet-zone expects a whole number of modules from 0 to 1000, got \"2.5\""},
        {{"--font-size", "8"}, "--font-size expects points or pixels such as 8pt or 20px, got \"8\""},
        {{"--font-size", "pt"}, "--font-size expects points or pixels such as 8pt or 20px, got \"pt\""},
        {{"--font-size", "0px"}, "--font-size expects points or pixels such as 8pt or 20px, got \"0px\""},
        {{"--font-size", "8 pt"}, "--font-size expects points or pixels such as 8pt or 20px, got \"8 pt\""},
        {{"--font", ""}, "--font expects a font family name, got \"\""},
        {{"--format", "gif"}, "--format expects png, bmp, svg, pdf or eps, got \"gif\""},
        {{"--scale", "1001"}, "--scale expects a whole number of pixels from 1 to 1000, got \"1001\""},
        {{"--font-size"}, "--font-size needs a value"},
        {{"--no-text=maybe"}, ""}, // CLI11's own words, on one line
        {{"stray"}, "unexpected argument \"stray\" (the data goes after --data)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"barcode1d"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A lone "--font-size" must stay the last argument so that it lacks a value. Appending
        // "-o" after it would make "-o" its value, since the argument after an option is always
        // taken as that option's value.
        if (c.args.size() > 1 || c.args[0] != "--font-size")
            args.insert(args.end(), {"-o", file("x.png")});
        const testing::Outcome o = testing::runCli(args);
        EXPECT_EQ(o.status, 2) << c.args[0];
        // An empty message marks a case worded by CLI11. For those, only the exit status and the
        // single line are checked.
        if (!c.message.empty()) {
            EXPECT_EQ(o.err, "quenzo: " + c.message + "\n");
        }
        // Whatever the source of the message, standard error must hold exactly one newline.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    // No case may leave an output file, even though most of them name one with -o.
    EXPECT_TRUE(entries().empty());
}

TEST_F(Options, WellFormedValuesAreTaken)
{
    // A value may begin with '-': the argument after an option is its value.
    const testing::Outcome dash = testing::runCli({"barcode1d", "--data", "-5-", "-o", file("dash.png")});
    EXPECT_EQ(dash.status, 0) << dash.err;
    const testing::Outcome o = testing::runCli({"qrcode", "--data", "Options 42", "--dpi", "300", "--module-mm", "0.5",
                                                "--quiet-zone", "4", "--verbose", "-o", file("q.png")});
    EXPECT_EQ(o.status, 0) << o.err;
    // --verbose: what was made, one line.
    EXPECT_EQ(o.err.rfind("quenzo: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find("image "), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
    // Three ways of setting the text under a linear symbol, each run separately on the same data
    // and output name.
    for (const std::vector<std::string>& text : {std::vector<std::string>{"--font", "DejaVu Sans", "--font-size", "7.5pt"},
                                                 std::vector<std::string>{"--font-size", "20px"},
                                                 std::vector<std::string>{"--no-text"}}) {
        std::vector<std::string> args{"barcode1d", "--data", "TEXT-42", "-o", file("t.png")};
        args.insert(args.end(), text.begin(), text.end());
        const testing::Outcome t = testing::runCli(args);
        EXPECT_EQ(t.status, 0) << text[0] << ": " << t.err;
    }
}

// Each control's help shows its examples, and each example works as shown.
TEST_F(Options, EveryControlHasHelpExamplesThatRun)
{
    // Every control's help must succeed, and every example registered for that control must both
    // appear in it and run.
    for (const ControlInfo& control : controls()) {
        const testing::Outcome help = testing::runCli({std::string(control.name), "--help"});
        ASSERT_EQ(help.status, 0);
        int shown = 0;
        for (const cli::Example& e : cli::examples()) {
            if (e.control != control.name)
                continue;
            ++shown;
            // Each example appears in the help as a line of its own, indented by two spaces.
            EXPECT_NE(help.out.find("  " + std::string(e.command) + "\n"), std::string::npos) << e.command;
            // Split as a shell does: words, with single quotes.
            std::vector<std::string> args;
            std::string word;
            bool quoted = false, inWord = false;
            // The words are split after the leading "quenzo " prefix, which every example command
            // is taken to start with. runCli supplies the program itself.
            for (const char c : std::string_view(e.command).substr(std::string_view("quenzo ").size())) {
                // A quote toggles quoting and marks a word as begun, so '' gives an empty argument
                // and quoted spaces stay inside the word.
                if (c == '\'') {
                    quoted = !quoted;
                    inWord = true;
                } else if (c == ' ' && !quoted) {
                    if (inWord)
                        args.push_back(word);
                    word.clear();
                    inWord = false;
                } else {
                    word += c;
                    inWord = true;
                }
            }
            // The last word has no space after it, so it is pushed once the loop ends.
            args.push_back(word);
            // An unbalanced quote in an example fails here rather than producing a wrong split.
            ASSERT_FALSE(quoted) << e.command;
            ASSERT_GE(args.size(), 2u);
            // Each example must end in "-o NAME". The name is moved into the test's directory so
            // that running the examples writes nowhere else.
            ASSERT_EQ(args[args.size() - 2], "-o") << e.command;
            args.back() = file(args.back());
            const testing::Outcome o = testing::runCli(args);
            EXPECT_EQ(o.status, 0) << e.command << ": " << o.err;
            // More than 100 bytes rules out an empty or truncated output file.
            EXPECT_GT(fs::file_size(args.back()), 100u) << e.command;
        }
        // Each control must show between two and four examples.
        EXPECT_GE(shown, 2) << control.name;
        EXPECT_LE(shown, 4) << control.name;
    }
}

} // namespace
} // namespace quenzo
