// The output appears whole or not at all, and nothing else in its directory is touched.
#include "cli/OutputFile.h"
#include "support/CliRun.h"
#include "support/Decode.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

using OutputFiles = testing::CliTest;
using OutputFilesDeathTest = testing::CliTest;

// Reads the whole file as bytes. A missing file gives an empty string, because the stream fails
// and both iterators compare equal.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Files named like a temporary output (a plain x.png.part and y.png.part linking to victim) must
// survive runs that succeed and runs that fail. The directory must end with only the two outputs
// added.
TEST_F(OutputFiles, LeaveFilesAndLinksBesideTheOutputAlone)
{
    writeText(file("victim"), "victim");
    writeText(file("x.png.part"), "keep");
    fs::create_symlink(file("victim"), file("y.png.part"));
    for (const char* data : {"OK", "lower case"}) { // the second cannot be Code 39
        for (const char* name : {"x.png", "y.png"}) {
            const testing::Outcome o = testing::runCli({"barcode1d", "--data", data, "-o", file(name)});
            // Only "OK" can be encoded, so the run writing "lower case" must exit 1. Even a
            // failing run must leave the .part files as they were.
            EXPECT_EQ(o.status, data[0] == 'O' ? 0 : 1) << o.err;
        }
    }
    EXPECT_EQ(contents(file("x.png.part")), "keep");
    EXPECT_EQ(contents(file("victim")), "victim");
    EXPECT_TRUE(fs::is_symlink(file("y.png.part")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"victim", "x.png", "x.png.part", "y.png", "y.png.part"}));
}

// A run that fails (exit 1) must leave an existing output byte for byte as it was, and must create
// no other file beside it.
TEST_F(OutputFiles, AFailedRunKeepsTheOldOutput)
{
    writeText(file("out.png"), "old");
    const testing::Outcome o = testing::runCli({"barcode1d", "--data", "abc", "-o", file("out.png")});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(contents(file("out.png")), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.png"});
}

TEST_F(OutputFiles, ALinkAtTheOutputIsReplacedNotFollowed)
{
    writeText(file("victim"), "victim");
    fs::create_symlink(file("victim"), file("out.svg"));
    // With no --data, the run still succeeds, and its output must replace the link itself rather
    // than writing through it into victim.
    const testing::Outcome o = testing::runCli({"barcode1d", "-o", file("out.svg")});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(contents(file("victim")), "victim");
    EXPECT_FALSE(fs::is_symlink(file("out.svg")));
    EXPECT_NE(contents(file("out.svg")).find("<svg"), std::string::npos);
    // Permissions as for any new file, not those of a private temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file("out.svg").c_str(), &st), 0);
    // A new file gets 0666 less the umask, for example 0644 under umask 022.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(OutputFiles, TwoProgramsWritingOneOutputLeaveOneWholeImage)
{
    const std::string out = file("out.png");
    // Each program runs the CLI in a subshell, with standard error dropped, and writes its exit
    // status to its own file.
    auto program = [&](const char* data, const char* status) {
        std::string command(1, '(');
        command += QUENZO_CLI;
        return command + " qrcode --data " + data + " --set moduleWidth=12 -o " + out + " 2>/dev/null; echo $? >" +
               file(status) + ")";
    };
    // Both subshells run in the background and the shell waits for both, so the two writes to
    // out.png can overlap.
    const std::string both = program("FIRST", "s1") + " & " + program("SECOND", "s2") + " & wait";
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(std::system(both.c_str()), 0);
        EXPECT_EQ(contents(file("s1")), "0\n");
        EXPECT_EQ(contents(file("s2")), "0\n");
        // After each round, no temporary file of either writer may remain.
        EXPECT_EQ(entries(), (std::vector<std::string>{"out.png", "s1", "s2"}));
        const auto image = testing::readPng(out);
        ASSERT_NE(image, nullptr) << "round " << round;
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        const auto decoded = testing::decode(*image, hints);
        ASSERT_TRUE(decoded) << "round " << round;
        // Whichever writer finishes last wins. The image must still be whole and decode as one of
        // the two texts, never a mix of both.
        EXPECT_TRUE(decoded->text == "FIRST" || decoded->text == "SECOND") << decoded->text;
    }
}

// In a child process, OutputFile opens its temporary file, writes part of an image, and checks
// that the temporary file is the one entry in the directory (else exit 3). The child then raises
// the signal. Exit 4 means the signal did not end the process. The test needs both that the child
// died by that same signal and that the temporary file is gone.
TEST_F(OutputFilesDeathTest, ASignalRemovesTheTemporaryFile)
{
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                std::signal(signal, SIG_DFL); // as for a program started from a terminal
                cli::OutputFile output(file("s.png"));
                std::fputs("the first part of an image", output.file());
                std::fflush(output.file());
                if (entries().size() != 1)
                    std::_Exit(3);
                std::raise(signal);
                std::_Exit(4);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_TRUE(entries().empty()) << entries().front();
    }
}

void ownHandler(int) {}

// While an OutputFile exists, a SIGTERM handler installed earlier must be replaced, and an ignored
// SIGINT must stay ignored. Once the OutputFile is destroyed, the earlier handler must be back.
// The test restores both original actions itself before its last check.
TEST_F(OutputFiles, TheProgramsSignalHandlingIsRestored)
{
    struct sigaction own {}, oldTerm {}, oldInt {}, now {};
    own.sa_handler = ownHandler;
    ::sigaction(SIGTERM, &own, &oldTerm);
    ::sigaction(SIGINT, nullptr, &oldInt);
    std::signal(SIGINT, SIG_IGN);
    {
        cli::OutputFile output(file("a.png"));
        ::sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, ownHandler);
        ::sigaction(SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN); // an ignored signal stays ignored
    }
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, ownHandler);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGINT, &oldInt, nullptr);
    EXPECT_TRUE(entries().empty());
}

} // namespace
} // namespace quenzo
