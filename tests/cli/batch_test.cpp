// quenzo CONTROL --batch FILE: one symbol per line (or per row of a table),
// each written whole to the file its pattern names, failures reported by
// line while the rest go on.
#include "cli/Progress.h"
#include "support/CliRun.h"
#include "support/Decode.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

// Fixture for the batch tests, built on CliTest, whose file(), dir and entries() the tests use.
// Each test writes its list with write(), runs the command line, then reads the outputs back
// through contents() or decoded().
class Batch : public testing::CliTest {
protected:
    // Binary mode keeps "\r\n" and embedded NUL bytes in the list exactly as given. The temporary
    // stream closes at the end of the statement, so the file is complete before any run reads it.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    // Returns the whole file as bytes; if the file cannot be opened the iterator starts at end and
    // the result is empty. It is used for byte comparison of images and for checking the start of
    // an SVG.
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The text of the symbol in a PNG file, empty when none is found.
    static std::string decoded(const std::string& path, ZXing::BarcodeFormat format)
    {
        // A missing or unreadable image yields an empty text, the same as an image with no symbol,
        // so callers test emptiness for both.
        const auto image = testing::readPng(path);
        if (!image)
            return {};
        ZXing::DecodeHints hints;
        hints.setFormats(format);
        hints.setValidateCode39CheckSum(true); // the command line's Code 39 carries its check character
        const auto result = testing::decode(*image, hints);
        return result ? result->text : std::string();
    }
    // The error stream without its last line, the summary, which is checked.
    static std::string withoutSummary(const std::string& err, const std::string& counts)
    {
        // The search starts at size() - 2 to pass over the summary's own final line break. For
        // "a\nsum\n" (size 6) it finds the break at 1, so the summary is "sum\n" and the rest is
        // "a\n". With no earlier break, the whole stream is the summary and the rest is empty.
        const std::size_t last = err.rfind('\n', err.size() - 2);
        const std::string summary = err.substr(last == std::string::npos ? 0 : last + 1);
        // Timing varies between runs, so only the shape is matched: the exact counts, then seconds
        // with two decimals and a whole rate.
        EXPECT_TRUE(std::regex_match(summary, std::regex(counts + ", [0-9]+\\.[0-9]{2} s \\([0-9]+ per second\\)\n")))
            << summary;
        return last == std::string::npos ? std::string() : err.substr(0, last + 1);
    }
};

TEST_F(Batch, OneSymbolPerLineNamedByNumberAndData)
{
    // A CR before the line break is not data; the last line needs no line break.
    const std::string list = write("list.txt", "Alpha 1\r\nBravo-2\nCharlie_3");
    // The pattern's folder must already exist; UsageErrors shows that a missing one is refused.
    fs::create_directory(file("out"));
    // {n:05} pads the line number to five digits and {data} inserts the line's text, including the
    // space in "Alpha 1".
    const testing::Outcome o =
        testing::runCli({"qrcode", "--batch", list, "--output-pattern", file("out/{n:05}-{data}.png"), "--jobs", "2"});
    EXPECT_EQ(o.status, 0) << o.err;
    // A run with no failures prints nothing on the error stream but the summary.
    EXPECT_EQ(withoutSummary(o.err, "3 symbols written, 0 failed"), "");
    const std::pair<const char*, const char*> expected[] = {
        {"out/00001-Alpha 1.png", "Alpha 1"}, {"out/00002-Bravo-2.png", "Bravo-2"}, {"out/00003-Charlie_3.png", "Charlie_3"}};
    for (const auto& [name, data] : expected)
        EXPECT_EQ(decoded(file(name), ZXing::BarcodeFormat::QRCode), data) << name;
    // Exactly three entries, so nothing besides the named images is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file("out")), fs::directory_iterator()), 3);

    // {n} without padding, the format from --format, the shared options for every line.
    const testing::Outcome svg = testing::runCli({"datamatrix", "--batch", list, "--output-pattern", file("dm{n}"),
                                                  "--format", "svg", "--scale", "2"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    // The pattern has no extension, so --format decides the type; rfind("<svg", 0) == 0 checks
    // that the file starts with that tag.
    for (const char* name : {"dm1", "dm2", "dm3"})
        EXPECT_EQ(contents(file(name)).rfind("<svg", 0), 0u) << name;
}

TEST_F(Batch, TableColumnsSetPropertiesPerLine)
{
    // An empty cell sets nothing: the command line's --set holds there.
    const std::string table = write("t.tsv", "data\tbarType\tX\n"
                                             "CODE-128 label\tCODE128\t3\n"
                                             "CODE39\t\t\n"
                                             "400638133393\tEAN13\n");
    const testing::Outcome o = testing::runCli(
        {"barcode1d", "--batch", table, "--output-pattern", file("{n}.png"), "--set", "X=2", "--jobs", "1"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(decoded(file("1.png"), ZXing::BarcodeFormat::Code128), "CODE-128 label");
    EXPECT_EQ(decoded(file("2.png"), ZXing::BarcodeFormat::Code39), "CODE39");
    // Twelve digits go in and the reader returns thirteen, the last being the check digit the
    // encoder appended.
    EXPECT_EQ(decoded(file("3.png"), ZXing::BarcodeFormat::EAN13), "4006381333931");
    const auto wide = testing::readPng(file("1.png"));
    ASSERT_NE(wide, nullptr);
    // 3 pixels per module for line 1: 11 modules per character, 14 characters and start, check, stop.
    EXPECT_GT(wide->Width(), 3 * 11 * 16);

    // A column that is no property is refused before anything is written;
    // a value a line's property refuses fails that line alone.
    const std::string badColumn = write("c.tsv", "data\tColour\nA\tred\n");
    const testing::Outcome column = testing::runCli({"barcode1d", "--batch", badColumn, "--output-pattern", file("c{n}.png")});
    // A header error exits with 2, the status of usage errors, and stops the run before any line
    // is processed.
    EXPECT_EQ(column.status, 2);
    EXPECT_EQ(column.err, "quenzo: --batch \"" + badColumn + "\", column 2: Unknown property \"Colour\"\n");
    const std::string badValue = write("v.tsv", "data\tX\tN\nA\ttwo\nB\t2\t3\nC\t1\t2\textra\n");
    const testing::Outcome value =
        testing::runCli({"barcode1d", "--batch", badValue, "--output-pattern", file("v{n}.png"), "--jobs", "1"});
    // Status 1 means some lines failed while the list itself was valid.
    EXPECT_EQ(value.status, 1);
    EXPECT_EQ(withoutSummary(value.err, "1 symbol written, 2 failed"),
              "quenzo: line 2: Property X: invalid value \"two\": expected an integer\n"
              "quenzo: line 4: 4 cells, but the header names 3 columns\n");
    EXPECT_FALSE(fs::exists(file("v1.png")));
    EXPECT_TRUE(fs::exists(file("v2.png")));
    EXPECT_FALSE(fs::exists(file("v3.png")));
}

TEST_F(Batch, AFailingLineIsReportedAndTheOthersAreWritten)
{
    // "not code 39" fails on its lowercase 'n'. The message gives position 1 for the first
    // character, so positions count from 1.
    const std::string list = write("l.txt", "GOOD-1\nnot code 39\nGOOD-3\n");
    // Both thread counts must give the same messages and files; each run writes under its own
    // prefix so their outputs do not mix.
    for (const char* jobs : {"1", "2"}) {
        const testing::Outcome o = testing::runCli(
            {"barcode1d", "--batch", list, "--output-pattern", file(std::string("j") + jobs + "-{n:03}.png"), "--jobs", jobs});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(withoutSummary(o.err, "2 symbols written, 1 failed"),
                  "quenzo: line 2: Code 39: character 'n' (U+006E) at position 1 is not in the character set "
                  "(0-9, A-Z, space and - . $ / + %)\n");
        EXPECT_EQ(decoded(file(std::string("j") + jobs + "-001.png"), ZXing::BarcodeFormat::Code39), "GOOD-1");
        EXPECT_FALSE(fs::exists(file(std::string("j") + jobs + "-002.png")));
        EXPECT_EQ(decoded(file(std::string("j") + jobs + "-003.png"), ZXing::BarcodeFormat::Code39), "GOOD-3");
    }
    // Five entries: l.txt plus files 001 and 003 for each of the two runs.
    EXPECT_EQ(entries().size(), 5u); // the list and four images: no temporary file is left
}

TEST_F(Batch, NamesThatWouldLeaveTheFolderOrRepeatAreRefused)
{
    fs::create_directory(file("out"));
    // sizeof - 1 drops only the terminating NUL, and building the string with an explicit length
    // keeps the NUL inside "nul\0byte".
    constexpr char lines[] = "ok\n../up\na/b\nback\\slash\n..\n.\nok\nnul\0byte\n";
    const std::string list = write("l.txt", std::string(lines, sizeof lines - 1));
    const testing::Outcome o =
        testing::runCli({"qrcode", "--batch", list, "--output-pattern", file("out/{data}"), "--format", "png", "--jobs", "2"});
    EXPECT_EQ(o.status, 1);
    const std::string folder = file("out");
    std::string messages = withoutSummary(o.err, "1 symbol written, 7 failed");
    // Worker threads report in any order; each line once.
    for (const std::string& expected : std::vector<std::string>{
             "quenzo: line 2: the data \"../up\" cannot be part of a file name: it holds a '/', '\\' or NUL\n",
             "quenzo: line 3: the data \"a/b\" cannot be part of a file name: it holds a '/', '\\' or NUL\n",
             "quenzo: line 4: the data \"back\\slash\" cannot be part of a file name: it holds a '/', '\\' or NUL\n",
             "quenzo: line 5: the data \"..\" would make the file name \"" + folder + "/..\", outside the output folder\n",
             "quenzo: line 6: the data \".\" would make the file name \"" + folder + "/.\", outside the output folder\n",
             "quenzo: line 7: output \"" + folder + "/ok\" is already the output of line 1\n",
             "quenzo: line 8: the data \"nul<U+0000>byte\" cannot be part of a file name: it holds a '/', '\\' or NUL\n",
         }) {
        // Each expected message is erased once it is found. Any duplicate or extra report
        // therefore remains, and the check that follows the loop fails.
        const std::size_t at = messages.find(expected);
        ASSERT_NE(at, std::string::npos) << expected << "in\n" << messages;
        messages.erase(at, expected.size());
    }
    EXPECT_EQ(messages, "");
    // Failed lines leave nothing behind: the out folder holds only "ok".
    EXPECT_EQ(entries(), (std::vector<std::string>{"l.txt", "out"}));
    EXPECT_EQ(decoded(file("out/ok"), ZXing::BarcodeFormat::QRCode), "ok");
}

TEST_F(Batch, OneOrTwoThreadsWriteTheSameBytes)
{
    std::string table = "data\tcorrectionLevel\n";
    // Every third row sets LEVEL_H, and the others leave the cell empty. Multiplying by 7919 keeps
    // the data distinct, so row 40 holds 316760.
    for (int i = 1; i <= 40; ++i)
        table += "https://quenzo.example/item/" + std::to_string(i * 7919) + (i % 3 == 0 ? "\tLEVEL_H\n" : "\t\n");
    const std::string list = write("l.tsv", table);
    fs::create_directory(file("one"));
    fs::create_directory(file("two"));
    ASSERT_EQ(testing::runCli({"qrcode", "--batch", list, "--output-pattern", file("one/{n:02}.png"), "--jobs", "1"}).status, 0);
    ASSERT_EQ(testing::runCli({"qrcode", "--batch", list, "--output-pattern", file("two/{n:02}.png"), "--jobs", "2"}).status, 0);
    for (int i = 1; i <= 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", i);
        const std::string one = contents(file(std::string("one/") + name));
        EXPECT_FALSE(one.empty()) << name;
        // Identical bytes show that output does not depend on how lines are spread over threads.
        EXPECT_EQ(one, contents(file(std::string("two/") + name))) << name;
    }
    EXPECT_EQ(decoded(file("two/40.png"), ZXing::BarcodeFormat::QRCode), "https://quenzo.example/item/316760");
}

// The program itself: the list from standard input, nothing but the summary
// on an error stream that is not a terminal, and the exit status.
TEST_F(Batch, ListFromStandardInput)
{
    // The real program runs through a shell. "-" reads the list from standard input, the single
    // quotes keep the braces away from the shell, and standard error goes to a file that is not a
    // terminal.
    const std::string command = "cd " + dir.string() + " && printf 'ONE\\nTWO\\n' | " + QUENZO_CLI +
                                " barcode1d --batch - --output-pattern '{data}.png' 2>err.txt";
    // WEXITSTATUS takes the program's exit code out of the wait status that system() returns.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    EXPECT_EQ(decoded(file("ONE.png"), ZXing::BarcodeFormat::Code39), "ONE");
    EXPECT_EQ(decoded(file("TWO.png"), ZXing::BarcodeFormat::Code39), "TWO");
    EXPECT_EQ(withoutSummary(contents(file("err.txt")), "2 symbols written, 0 failed"), "");

    // Lowercase "ok" is outside Code 39's character set, so the single line fails and the status
    // is 1.
    const std::string failing = "cd " + dir.string() + " && printf 'ok\\n' | " + QUENZO_CLI +
                                " barcode1d --batch - --output-pattern '{n}.png' 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(failing.c_str())), 1);
}

TEST_F(Batch, ASignalLeavesNoTemporaryFile)
{
    std::string list;
    // 20,000 lines keep the run busy past the 0.3-second pause, so the signal arrives mid-work.
    for (int i = 0; i < 20000; ++i)
        list += "https://quenzo.example/" + std::to_string(i) + "\n";
    write("l.txt", list);
    fs::create_directory(file("out"));
    // Ended at some point of its work, whichever: never a file but whole images.
    const std::string command = "cd " + dir.string() + " && (" + QUENZO_CLI +
                                " qrcode --batch l.txt --output-pattern 'out/{n}.png' --jobs 2 2>/dev/null & pid=$!; "
                                "sleep 0.3; kill -TERM $pid; wait $pid; echo $? >status) 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(contents(file("status")), std::to_string(128 + SIGTERM) + "\n");
    for (const auto& e : fs::directory_iterator(file("out"))) {
        const std::string name = e.path().filename().string();
        // A name starting with '.' would be a leftover temporary file, and every remaining file
        // must hold a readable symbol.
        ASSERT_NE(name[0], '.') << name;
        ASSERT_FALSE(decoded(e.path().string(), ZXing::BarcodeFormat::QRCode).empty()) << name;
    }
}

TEST(BatchProgress, LineShowsBarCountRateAndTimeToGo)
{
    // The examples show the rate as done over seconds and the time to go as remaining over rate.
    // For 25 of 100 in 0.5 s that is 50/s with 75 left, so 1.5 s shows as 0:02. For 9,900 left at
    // 100/s it is 99 s, or 1:39. With nothing done the time to go is "?".
    EXPECT_EQ(cli::progressLine(0, 100, 0.0, 10), "[----------] 0/100  0/s  ETA ?");
    // The bar fills done/total of its width, rounded down: 25% of 10 gives 2 '#', and 1% gives
    // none.
    EXPECT_EQ(cli::progressLine(25, 100, 0.5, 10), "[##--------] 25/100  50/s  ETA 0:02");
    EXPECT_EQ(cli::progressLine(100, 10000, 1.0, 10), "[----------] 100/10000  100/s  ETA 1:39");
    EXPECT_EQ(cli::progressLine(100, 1000000, 1.0, 10), "[----------] 100/1000000  100/s  ETA 2:46:39");
    EXPECT_EQ(cli::progressLine(10, 10, 2.0, 10), "[##########] 10/10  5/s  ETA 0:00");
}

TEST_F(Batch, UsageErrors)
{
    const std::string list = write("l.txt", "A\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--batch", list, "--output-pattern", "{n}.gif"}, "--output-pattern \"{n}.gif\" must end in .png, .bmp, .svg, .pdf or .eps (or give --format)"},
        {{"--batch", list, "--output-pattern", "{data}"}, "--output-pattern \"{data}\" must end in .png, .bmp, .svg, .pdf or .eps (or give --format)"},
        {{"--batch", list, "--output-pattern", "{N}.png"}, "--output-pattern \"{N}.png\": unknown placeholder {N} (use {n}, {n:05} or {data})"},
        {{"--batch", list, "--output-pattern", "{n:00}.png"}, "--output-pattern \"{n:00}.png\": {n:00} needs a width from 1 to 20, as in {n:05}"},
        {{"--batch", list, "--output-pattern", "{n.png"}, "--output-pattern \"{n.png\": a { without } (write {{ for a brace)"},
        {{"--batch", list, "--jobs", "0"}, "--jobs expects a whole number of threads from 1 to 256, got \"0\""},
        {{"--batch", list, "--data", "A"}, "--batch reads the data from its list; give no --data or --data-file"},
        {{"--batch", list, "-o", "x.png"}, "--batch names its files with --output-pattern, not -o"},
        {{"--jobs", "2", "-o", "x.png"}, "--jobs goes with --batch"},
        {{"--output-pattern", "{n}.png", "-o", "x.png"}, "--output-pattern goes with --batch"},
        {{"--batch"}, "--batch needs a value"},
    };
    // Each case is run after "barcode1d" and must exit with 2, printing exactly one line prefixed
    // "quenzo: ".
    for (const auto& c : cases) {
        std::vector<std::string> args{"barcode1d"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const testing::Outcome o = testing::runCli(args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.err, "quenzo: " + c.message + "\n");
    }
    const testing::Outcome missing = testing::runCli({"barcode1d", "--batch", file("none.txt")});
    // A list that cannot be read exits with 1, not the usage status 2.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "quenzo: Cannot read \"" + file("none.txt") + "\": No such file or directory\n");
    const testing::Outcome noFolder =
        testing::runCli({"barcode1d", "--batch", list, "--output-pattern", file("none/{n}.png")});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err, "quenzo: Cannot write into \"" + file("none") + "\": no such folder\n");
    // Neither failure left a file: only the list remains.
    EXPECT_EQ(entries(), std::vector<std::string>{"l.txt"});
}

} // namespace
} // namespace quenzo
