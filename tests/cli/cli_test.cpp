/*
 * Drives the command-line program through testing::runCli, which returns an Outcome holding the
 * exit status and the captured standard output and error. The files it writes are read back with
 * the BMP and PNG readers and decoded with ZXing hints that name the expected format. Output paths
 * come from the fixture's file(), so a name such as "c.png" is reused and overwritten from case to
 * case within a test. Success exits 0, usage errors exit 2, and data or output failures exit 1;
 * the failure tests check the "quenzo: " message and that no output file is left. A few tests run
 * the built program through std::system with QUENZO_CLI instead, to see real exit codes and pipes.
 */
#include "support/BmpFile.h"
#include "support/CliRun.h"
#include "support/Decode.h"
#include "support/DmtxDecode.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <iterator>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

using testing::Outcome;

// Thin wrapper around testing::runCli; the argument list leaves out the program name, so its first
// element is a control such as "barcode1d" or an option such as "--help".
Outcome run(const std::vector<std::string>& args) { return testing::runCli(args); }

using Cli = testing::CliTest;

TEST_F(Cli, WritesADecodableSymbolInEveryFormat)
{
    // The same Code 39 symbol is written in each format, chosen by the file extension; the BMP is
    // decoded and the SVG searched as text below, while the PNG gets only the exit and size
    // checks.
    for (const char* name : {"a.bmp", "a.png", "a.svg"}) {
        const Outcome o = run({"barcode1d", "--data", "QUENZO 1D", "--set", "X=2", "-o", file(name)});
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(o.err.empty());
        // More than 100 bytes rules out an empty or truncated file without depending on the exact
        // encoder output.
        EXPECT_GT(fs::file_size(file(name)), 100u) << name;
        // After a successful write, no file named name + ".part" may be left beside the output.
        EXPECT_FALSE(fs::exists(file(std::string(name) + ".part")));
    }
    const auto image = testing::readBmp(file("a.bmp"));
    ASSERT_NE(image, nullptr);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    // With checksum validation the decoder verifies and strips the trailing check character, which
    // is why the decoded text equals the data alone while the SVG text shows "QUENZO 1DW".
    hints.setValidateCode39CheckSum(true);
    const auto decoded = testing::decode(*image, hints);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "QUENZO 1D");
    std::ifstream svg(file("a.svg"));
    // Reads the whole file into one string; the extra parentheses around the first iterator keep
    // the line from parsing as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find(">QUENZO 1DW<"), std::string::npos); // the human-readable text with its check character
}

TEST_F(Cli, PngOutputDecodesAsCode39AndFullAscii)
{
    struct Case {
        std::vector<std::string> settings;
        const char* data;
        bool extended;
    };
    // The second case needs CODE39EXT on the writer side and extended mode on the reader side,
    // because full-ASCII Code 39 carries lower case and punctuation as pairs of basic characters.
    const Case cases[] = {
        {{"X=3"}, "HELLO-39", false},
        {{"X=3", "barType=CODE39EXT"}, "Hello, World! (lower & punctuation)", true},
    };
    for (const Case& c : cases) {
        // Every case writes to the same c.png, overwriting the previous case's image before it is
        // read back.
        std::vector<std::string> args = {"barcode1d", "--data", c.data, "-o", file("c.png")};
        for (const std::string& s : c.settings) {
            args.push_back("--set");
            args.push_back(s);
        }
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        const auto image = testing::readPng(file("c.png"));
        ASSERT_NE(image, nullptr);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::Code39);
        hints.setValidateCode39CheckSum(true);
        // Without extended mode the decoder would return the raw character pairs instead of the
        // original text.
        hints.setTryCode39ExtendedMode(c.extended);
        const auto decoded = testing::decode(*image, hints);
        ASSERT_TRUE(decoded) << c.data;
        EXPECT_EQ(decoded->text, c.data);
    }
}

TEST_F(Cli, TwoDimensionalControlsWriteDecodableSymbols)
{
    struct Case {
        const char* control;
        std::vector<std::string> settings;
        std::string data;
        ZXing::BarcodeFormat format;
    };
    // An immediately invoked lambda builds 2953 bytes deterministically: the pattern has 40
    // characters and 7 shares no factor with 40, so (i * 7) % 40 visits all 40 before repeating; i
    // = 0, 1, 2 give 'a', 'h', 'o'.
    const std::string bytes2953 = [] {
        std::string s;
        for (int i = 0; i < 2953; ++i)
            s.push_back("abcdefghijklmnopqrstuvwxyz0123456789 .,;"[(i * 7) % 40]);
        return s;
    }();
    // Data goes through a file so long inputs stay off the command line; the last case reuses the
    // first 1500 bytes of the long string for Aztec.
    const Case cases[] = {
        {"pdf417", {}, "Quenzo PDF417 from the command line", ZXing::BarcodeFormat::PDF417},
        {"pdf417", {"PDFColumns=6", "PDFECLevel=4", "BarWidthPixels=2"}, "0123456789012345678901234567890", ZXing::BarcodeFormat::PDF417},
        {"datamatrix", {"Encoding=E_AUTO"}, "Quenzo Data Matrix, 2026-12-13", ZXing::BarcodeFormat::DataMatrix},
        {"datamatrix", {"Encoding=E_C40", "PreferredFormat=C16X48"}, "SHIPMENT 4711", ZXing::BarcodeFormat::DataMatrix},
        {"qrcode", {"correctionLevel=LEVEL_L"}, "https://quenzo.example/level/L", ZXing::BarcodeFormat::QRCode},
        {"qrcode", {"correctionLevel=LEVEL_M", "preferredVersion=7"}, "Version 7 at level M", ZXing::BarcodeFormat::QRCode},
        {"qrcode", {"correctionLevel=LEVEL_Q", "preferredVersion=10"}, "Version 10 at level Q", ZXing::BarcodeFormat::QRCode},
        {"qrcode", {"correctionLevel=LEVEL_H", "preferredVersion=27"}, "Version 27 at level H", ZXing::BarcodeFormat::QRCode},
        {"qrcode", {"preferredVersion=40", "moduleWidth=3"}, bytes2953, ZXing::BarcodeFormat::QRCode},
        {"azteccode", {}, "Quenzo Aztec Code from the command line", ZXing::BarcodeFormat::Aztec},
        {"azteccode", {"CorrectionLevel=33", "ConfigurationType=CONFIGURATION_FULL", "ModuleSize=2"},
         bytes2953.substr(0, 1500), ZXing::BarcodeFormat::Aztec},
    };
    for (const Case& c : cases) {
        {
            // The temporary stream closes at the end of this statement, so the whole file is on
            // disk before the program reads it; binary mode writes the bytes unchanged.
            std::ofstream(file("data.txt"), std::ios::binary) << c.data;
        }
        std::vector<std::string> args = {c.control, "--data-file", file("data.txt"), "-o", file("s.bmp")};
        for (const std::string& s : c.settings) {
            args.push_back("--set");
            args.push_back(s);
        }
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << c.control << ": " << o.err;
        const auto image = testing::readBmp(file("s.bmp"));
        ASSERT_NE(image, nullptr);
        ZXing::DecodeHints hints;
        hints.setFormats(c.format);
        // Latin-1 maps each byte to one character, so the decoded text compares byte for byte with
        // the ASCII data.
        hints.setCharacterSet("ISO-8859-1");
        const auto decoded = testing::decode(*image, hints);
        // Only the first 40 characters of the data are printed on failure, which keeps the long
        // cases readable.
        ASSERT_TRUE(decoded) << c.control << " " << c.data.substr(0, 40);
        EXPECT_EQ(decoded->text, c.data) << c.control;
        // Data Matrix images are also read by a second decoder, dmtxDecode, which must return the
        // same bytes.
        if (c.format == ZXing::BarcodeFormat::DataMatrix) {
            EXPECT_EQ(testing::dmtxDecode(*image), c.data);
        }
    }
    // Micro PDF417 is written as SVG and is not decoded; only a clean exit and the file's
    // existence are checked.
    const Outcome micro = run({"micropdf417", "--data", "Micro 417", "-o", file("m.svg")});
    EXPECT_EQ(micro.status, 0) << micro.err;
    EXPECT_TRUE(fs::exists(file("m.svg")));
}

TEST_F(Cli, ImageIsTheSymbolWithItsQuietZones)
{
    // Code 39 of 1234567 with check character: 129 pixels from x = 10 (the
    // standard's 10 modules of quiet zone), bars 58 high from y = 7 (room for
    // the half text line by which the text below reaches down), text below.
    const Outcome o = run({"barcode1d", "--set", "BarHeightPixels=58", "-o", file("q.bmp")});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto image = testing::readBmp(file("q.bmp"));
    ASSERT_NE(image, nullptr);
    // Width is the 129-pixel symbol plus a 10-pixel quiet zone on each side; height is only
    // bounded from below because the text line adds rows whose count is not pinned here.
    EXPECT_EQ(image->Width(), 10 + 129 + 10);
    EXPECT_GT(image->Height(), 7 + 58 + 7);
    // Edge probes: x = 9 is the last quiet-zone column, y = 6 the row just above the bars, (10, 7)
    // the first bar's top-left pixel, x = 138 = 10 + 129 - 1 the last bar column and x = 139 the
    // first column of the right quiet zone.
    EXPECT_EQ(image->pixel(9, 30), clWhite);
    EXPECT_EQ(image->pixel(10, 6), clWhite);
    EXPECT_EQ(image->pixel(10, 7), clBlack);
    EXPECT_EQ(image->pixel(138, 65), clBlack);
    EXPECT_EQ(image->pixel(139, 30), clWhite);
}

TEST_F(Cli, ReadsDataFromAFileAsItIs)
{
    {
        // The file's bytes are taken as UTF-8, so the error names the two-byte sequence as one
        // character, U+00E9, at position 4; positions count characters from 1, not bytes.
        std::ofstream(file("data.txt"), std::ios::binary) << "CAF\xc3\xa9";
    }
    const Outcome o = run({"barcode1d", "--data-file", file("data.txt"), "-o", file("x.png")});
    // Data that the symbology refuses is status 1 and leaves no output file.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "quenzo: Code 39: character '\xc3\xa9' (U+00E9) at position 4 is not in the character set "
                     "(0-9, A-Z, space and - . $ / + %)\n");
    EXPECT_FALSE(fs::exists(file("x.png")));
}

TEST_F(Cli, UsageErrorsExitWithTwoAndOneLine)
{
    struct Case {
        std::vector<std::string> args;
        std::string message; // empty: checked below
    };
    const std::string out = file("o.png");
    // Every case is a usage error, so each must exit 2 and print exactly one line; none writes
    // o.png even when -o is valid.
    const Case cases[] = {
        {{}, "quenzo: no control given (try quenzo --help)\n"},
        {{"qr", "-o", out}, "quenzo: unknown control \"qr\" (try quenzo --help)\n"},
        {{"barcode1d", "--colour", "red", "-o", out}, "quenzo: unknown option \"--colour\"\n"},
        {{"barcode1d", "--data"}, "quenzo: --data needs a value\n"},
        {{"barcode1d", "--data", "A"}, "quenzo: no output file given (-o OUTPUT)\n"},
        {{"barcode1d", "-o", file("o.gif")}, "quenzo: output \"" + file("o.gif") + "\" must end in .bmp, .png, .svg, .pdf or .eps (or give --format)\n"},
        {{"barcode1d", "--data", "A", "--data-file", "f", "-o", out}, "quenzo: give either --data or --data-file, not both\n"},
        {{"barcode1d", "--set", "X", "-o", out}, "quenzo: --set expects NAME=VALUE, got \"X\"\n"},
        {{"barcode1d", "--set", "Colour=1", "-o", out}, "quenzo: Unknown property \"Colour\"\n"},
        {{"barcode1d", "--set", "X=two", "-o", out}, "quenzo: Property X: invalid value \"two\": expected an integer\n"},
        {{"barcode1d", "--set", "barType=QR", "-o", out}, ""},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << o.err;
        if (!c.message.empty())
            EXPECT_EQ(o.err, c.message);
        else
            EXPECT_EQ(o.err.rfind("quenzo: Property barType: invalid value \"QR\": expected one of CODE39,", 0), 0u) << o.err;
        // Exactly one newline in the captured error means the message is a single line ending in
        // '\n'.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Cli, FailuresExitWithOneAndWriteNothing)
{
    // The parent directory does not exist, so writing fails with the system's error text and
    // status 1.
    const Outcome unwritable = run({"barcode1d", "-o", file("missing/dir/x.bmp")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "quenzo: Cannot write \"" + file("missing/dir/x.bmp") + "\": No such file or directory\n");

    // X and N are set so large that the measured width and height both exceed 65536; the size is
    // refused before any image is written, so big.png must not appear.
    const Outcome tooLarge = run({"barcode1d", "--set", "X=1000", "--set", "N=100", "--data", "WWWWWWWW", "-o", file("big.png")});
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_EQ(tooLarge.err,
              "quenzo: the image would be 3396000 x 1523859 pixels; width and height must be between 1 and 65536\n");
    EXPECT_FALSE(fs::exists(file("big.png")));
}

TEST_F(Cli, MessagesShowLineBreaksInNamesAndValuesAsCodes)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string out = file("o.png");
    // Control characters in any echoed name, value, control, option or path are printed as
    // <U+XXXX>. For example, "X=1\r\n2" shows as "1<U+000D><U+000A>2", and the ESC byte of
    // "\x1b[2J" becomes <U+001B>, so the rest prints as inert text. The property suggestion still
    // finds "Code" for "Co\nde". Parsing errors exit 2, while errors raised by a symbology's own
    // checks exit 1.
    const Case cases[] = {
        {{"barcode1d", "--set", "Co\nde=1", "-o", out}, 2, "quenzo: Unknown property \"Co<U+000A>de\"; did you mean \"Code\"?\n"},
        {{"barcode1d", "--set", "X=1\r\n2", "-o", out}, 2,
         "quenzo: Property X: invalid value \"1<U+000D><U+000A>2\": expected an integer\n"},
        {{"barcode1d", "--set", "barType=CODABAR", "--set", "CODABARStartChar=A\nB", "--data", "123", "-o", out}, 1,
         "quenzo: Codabar: CODABARStartChar must be one of A, B, C, D (is \"A<U+000A>B\")\n"},
        {{"pdf417", "--set", "PDFMacroSegment=0", "--set", "PDFMacroTimeStamp=12\r34", "-o", out}, 1,
         "quenzo: PDF417: PDFMacroTimeStamp must be at most 18 decimal digits (is \"12<U+000D>34\")\n"},
        {{"barcode1d", "--set", "barType=UPCE", "--set", "UPCESytem=1\n", "--data", "01200000345", "-o", out}, 1,
         "quenzo: UPC-E: the number system 0 of the data differs from number system 1 that UPCESytem \"1<U+000A>\" "
         "selects\n"},
        {{"qr\n", "-o", out}, 2, "quenzo: unknown control \"qr<U+000A>\" (try quenzo --help)\n"},
        {{"barcode1d", "--\x1b[2J", "-o", out}, 2, "quenzo: unknown option \"--<U+001B>[2J\"\n"},
        {{"barcode1d", "--set", "\n", "-o", out}, 2, "quenzo: --set expects NAME=VALUE, got \"<U+000A>\"\n"},
        {{"barcode1d", "-o", file("o\n.gif")}, 2, "quenzo: output \"" + file("o<U+000A>.gif") + "\" must end in .bmp, .png, .svg, .pdf or .eps (or give --format)\n"},
        {{"barcode1d", "--data-file", file("no\nfile"), "-o", out}, 1,
         "quenzo: Cannot read \"" + file("no<U+000A>file") + "\": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_EQ(o.err, c.message);
    }
    // None of the cases, including those failing with status 1, writes o.png.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Cli, EveryLinearSymbologyByName)
{
    // One sample per barType name, each meant to be valid for its symbology; only a clean exit and
    // an existing file are checked, not decoding.
    const std::pair<const char*, const char*> cases[] = {
        {"CODE39", "HELLO-39"}, {"CODE39EXT", "Hello, 39!"}, {"INTERLEAVED25", "123456"}, {"CODE11", "123-45"},
        {"CODABAR", "40156"},   {"MSI", "80523"},            {"UPCA", "01234567890"},    {"IND25", "12345"},
        {"MAT25", "12345"},     {"CODE93", "CODE 93"},       {"EAN13", "400638133393"},  {"EAN8", "9638507"},
        {"UPCE", "01200000345"}, {"CODE128", "Code 128"},    {"CODE93EXT", "Code 93"},   {"POSTNET", "12345"},
        {"EAN128", "0112345678901231"},
    };
    for (const auto& [name, data] : cases) {
        const std::string out = file(std::string(name) + ".png");
        const Outcome o = run({"barcode1d", "--set", std::string("barType=") + name, "--data", data, "-o", out});
        EXPECT_EQ(o.status, 0) << name << ": " << o.err;
        EXPECT_TRUE(fs::exists(out)) << name;
    }
}

TEST_F(Cli, HelpListsControlsAndProperties)
{
    // Help without a control exits 0 and lists the controls on standard output.
    const Outcome general = run({"--help"});
    EXPECT_EQ(general.status, 0);
    EXPECT_NE(general.out.find("barcode1d"), std::string::npos);
    const Outcome props = run({"barcode1d", "--help"});
    EXPECT_EQ(props.status, 0);
    // Each property line is two spaces, the name, two spaces, the type, two spaces and the quoted
    // default.
    EXPECT_NE(props.out.find("  barType  enumeration {CODE39,CODE39EXT,"), std::string::npos);
    EXPECT_NE(props.out.find("  Code  text  \"1234567\""), std::string::npos);
    // What changes nothing on the command line is not offered.
    for (const char* hidden : {"  CurrentX ", "  Width ", "  Height ", "  AutoFit "})
        EXPECT_EQ(props.out.find(hidden), std::string::npos) << hidden;
    // Ranged integers show their range; enumerations their names alone.
    EXPECT_NE(props.out.find("  X  integer (1 to 1000)  \"1\"\n"), std::string::npos);
    EXPECT_NE(props.out.find("  offsetX  integer (-268435456 to 268435456)  \"0\"\n"), std::string::npos);
    const Outcome pdf = run({"pdf417", "--help"});
    // The command line's own defaults: automatic compaction and the recommended level.
    EXPECT_NE(pdf.out.find("  PDFECLevel  integer (-1 to 8)  \"-1\"\n"), std::string::npos);
    EXPECT_NE(pdf.out.find("  PDFMode  enumeration {PDF_BINARY,PDF_TEXT,PDF_NUMERIC,PDF_AUTO}  \"PDF_AUTO\""),
              std::string::npos);
    // An integer with no range prints no parenthesised bounds.
    EXPECT_NE(pdf.out.find("  PDFRows  integer  \"0\"\n"), std::string::npos);
}

TEST_F(Cli, ProgramExitStatus)
{
    // Runs the built binary through the shell so the real exit status is checked rather than
    // runCli's; std::system returns a wait status, from which WEXITSTATUS extracts the code, and
    // stderr is discarded.
    const std::string ok = std::string(QUENZO_CLI) + " barcode1d --data ABC -o " + file("p.png") + " 2>/dev/null";
    // Lower-case "abc" is outside the basic Code 39 character set, which is a data failure with
    // status 1.
    const std::string bad = std::string(QUENZO_CLI) + " barcode1d --data abc -o " + file("p2.png") + " 2>/dev/null";
    // An unknown control is a usage error with status 2.
    const std::string usage = std::string(QUENZO_CLI) + " nothing 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(ok.c_str())), 0);
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 1);
    EXPECT_EQ(WEXITSTATUS(std::system(usage.c_str())), 2);
    EXPECT_TRUE(fs::exists(file("p.png")));
    // The failed run must leave no p2.png behind.
    EXPECT_FALSE(fs::exists(file("p2.png")));
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// --gs1: bracketed GS1 data, checked, read back with the GS1 identifier.
TEST_F(Cli, Gs1DataIsCheckedAndCarriedWithItsIdentifier)
{
    // Bracketed GS1 element strings: AI (01) with a 14-digit number, (17) a six-digit date and
    // (10) a variable field; --gs1 validates them before encoding.
    const char* data = "(01)09501101530003(17)261231(10)AB-123";
    // The decoder returns the element strings without brackets; the literal is split in two only
    // for readability and is joined at compile time.
    const std::string carried = "010950110153000317261231" "10AB-123";
    // Each carrier must report its GS1 symbology identifier, ]C1, ]d2 or ]Q3, so the test proves
    // the symbol is marked as GS1 and does not just carry the same digits.
    const struct {
        std::vector<std::string> control;
        ZXing::BarcodeFormat format;
        const char* identifier;
    } carriers[] = {
        {{"barcode1d", "--set", "barType=EAN128"}, ZXing::BarcodeFormat::Code128, "]C1"},
        {{"datamatrix"}, ZXing::BarcodeFormat::DataMatrix, "]d2"},
        {{"qrcode"}, ZXing::BarcodeFormat::QRCode, "]Q3"},
    };
    for (const auto& c : carriers) {
        std::vector<std::string> args = c.control;
        for (const char* a : {"--gs1", "--data", data, "-o"})
            args.push_back(a);
        args.push_back(file("gs1.png"));
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << c.control[0] << ": " << o.err;
        const auto image = testing::readPng(file("gs1.png"));
        ASSERT_NE(image, nullptr);
        ZXing::DecodeHints hints;
        hints.setFormats(c.format);
        const auto decoded = testing::decode(*image, hints);
        ASSERT_TRUE(decoded) << c.control[0];
        EXPECT_EQ(decoded->text, carried) << c.control[0];
        EXPECT_EQ(decoded->symbologyIdentifier, c.identifier) << c.control[0];
    }

    // A bad check digit and an impossible date (month 13) are data failures with status 1, and the
    // check-digit message names the expected digit '3'. Asking for GS1 on pdf417 is refused as a
    // usage error with status 2.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } refused[] = {
        {{"barcode1d", "--set", "barType=EAN128", "--gs1", "--data", "(01)09501101530004"}, 1,
         "quenzo: AI (01): invalid check digit '4' in 09501101530004, expecting '3'\n"},
        {{"datamatrix", "--gs1", "--data", "(01)09501101530003(17)261332"}, 1, "quenzo: AI (17): 261332 is not a valid date\n"},
        {{"pdf417", "--gs1", "--data", "(01)09501101530003"}, 2, "quenzo: pdf417 takes no GS1 data (--gs1)\n"},
    };
    for (const auto& r : refused) {
        std::vector<std::string> args = r.args;
        args.push_back("-o");
        args.push_back(file("refused.png"));
        const Outcome o = run(args);
        EXPECT_EQ(o.status, r.status) << r.args[0];
        EXPECT_EQ(o.err, r.message);
        EXPECT_FALSE(fs::exists(file("refused.png")));
    }
}


// --data is UTF-8: beyond Latin-1 it is carried under ECI 26 where the
// symbology has ECI, and refused with the character named where not.
TEST_F(Cli, UnicodeDataIsCarriedOrRefusedByName)
{
    const std::string text = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xe4\xb8\x96\xe7\x95\x8c"; // Привет, 世界
    // QR Code takes this text and must round-trip its exact UTF-8 bytes.
    const Outcome o = run({"qrcode", "--data", text, "-o", file("u.png")});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto image = testing::readPng(file("u.png"));
    ASSERT_NE(image, nullptr);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const auto decoded = testing::decode(*image, hints);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, text);

    // Code 128 refuses the same text. Positions count characters from 1, so the first letter, two
    // bytes in UTF-8, is reported at position 1.
    const Outcome refused = run({"barcode1d", "--set", "barType=CODE128", "--data", text, "-o", file("r.png")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(": cannot encode '\xd0\x9f' (U+041F) at position 1"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(file("r.png")));
}


// Data from standard input and the image to standard output, as in a pipe.
TEST_F(Cli, StandardInputAndOutput)
{
    const std::string png = file("piped.png");
    // printf feeds standard input, read through --data -; -o - sends the image to standard output,
    // and --format is required because there is no file extension to infer it from.
    const std::string command = "printf 'Piped data 42' | " + std::string(QUENZO_CLI) +
                                " qrcode --data - -o - --format png > " + png;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto image = testing::readPng(png);
    ASSERT_NE(image, nullptr);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const auto decoded = testing::decode(*image, hints);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "Piped data 42");

    const std::string svg = file("piped.svg");
    // --data-file - reads standard input as well, and the format name is accepted in upper case.
    const std::string svgCommand = "printf 'ABC' | " + std::string(QUENZO_CLI) + " datamatrix --data-file - -o - --format SVG > " + svg;
    ASSERT_EQ(std::system(svgCommand.c_str()), 0);
    std::ifstream in(svg);
    const std::string document{std::istreambuf_iterator<char>(in), {}};
    // The document must begin at byte 0 with "<svg", so nothing else reached standard output
    // before it.
    EXPECT_EQ(document.rfind("<svg", 0), 0u);

    // Both format errors are usage errors and exit 2.
    const Outcome noFormat = run({"qrcode", "--data", "x", "-o", "-"});
    EXPECT_EQ(noFormat.status, 2);
    EXPECT_EQ(noFormat.err, "quenzo: standard output (-o -) needs --format png, bmp, svg, pdf or eps\n");
    const Outcome badFormat = run({"qrcode", "--data", "x", "--format", "gif", "-o", "x.gif"});
    EXPECT_EQ(badFormat.status, 2);
    EXPECT_EQ(badFormat.err, "quenzo: --format expects png, bmp, svg, pdf or eps, got \"gif\"\n");
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // --version prints the program name and the QUENZO_VERSION macro on standard output.
    EXPECT_EQ(version.out, std::string("quenzo ") + QUENZO_VERSION + "\n");
}


// The names every control shares: --scale, --fg and --bg.
TEST_F(Cli, SharedNamesScaleAndColour)
{
    // --scale, --fg and --bg are options shared by the controls rather than --set properties;
    // colours are given as #rrggbb.
    const Outcome o = run({"qrcode", "--data", "Shared 42", "--scale", "3", "--fg", "#102030", "--bg", "#f0e0d0", "-o",
                           file("s.png")});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto image = testing::readPng(file("s.png"));
    ASSERT_NE(image, nullptr);
    // The top-left pixel lies in the quiet zone, so it must be the --bg colour; the successful
    // decode then shows that the --fg modules still contrast with it.
    EXPECT_EQ(image->pixel(0, 0), RGB(0xF0, 0xE0, 0xD0));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const auto decoded = testing::decode(*image, hints);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "Shared 42");

    // A scale of 0 is below its range of 1 to 1000, and maxicode refuses --scale altogether; both
    // exit 2.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"qrcode", "--scale", "0"}, "quenzo: --scale expects a whole number of pixels from 1 to 1000, got \"0\"\n"},
        {{"maxicode", "--scale", "2"}, "quenzo: maxicode has no module size in pixels (--scale); set its resolution\n"},
    };
    for (const auto& r : refused) {
        std::vector<std::string> args = r.args;
        // Data and output are appended so that each case fails on the option under test alone.
        for (const char* a : {"--data", "x", "-o"})
            args.push_back(a);
        args.push_back(file("r.png"));
        const Outcome bad = run(args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.err, r.message);
    }
}

} // namespace
} // namespace quenzo
