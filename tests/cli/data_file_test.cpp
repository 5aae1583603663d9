// --data-file takes regular files up to the longest message any symbol can hold.
#include "cli/DataFile.h"
#include "support/CliRun.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

using DataFiles = testing::CliTest;

TEST_F(DataFiles, OnlyRegularFilesWithinTheLimitAreRead)
{
    fs::create_directory(file("dir"));
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0); // opening it for reading must not wait for a writer
    {
        std::ofstream(file("long.txt"), std::ios::binary) << std::string(cli::MaxDataFileBytes + 1, '1');
    }
    std::ofstream(file("huge.txt"), std::ios::binary).close();
    fs::resize_file(file("huge.txt"), 300'000'000); // sparse: refused by its size, not by reading it
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {file("dir"), "Cannot read \"" + file("dir") + "\": it is a directory, not a regular file"},
        {file("pipe"), "Cannot read \"" + file("pipe") + "\": not a regular file"},
        {"/dev/zero", "Cannot read \"/dev/zero\": not a regular file"},
        {file("long.txt"), "Data file \"" + file("long.txt") + "\" has 65537 bytes, more than the 65536 that any symbol can hold"},
        {file("huge.txt"),
         "Data file \"" + file("huge.txt") + "\" has 300000000 bytes, more than the 65536 that any symbol can hold"},
    };
    for (const Case& c : cases) {
        const testing::Outcome o = testing::runCli({"qrcode", "--data-file", c.path, "-o", file("out.png")});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "quenzo: " + c.message + "\n");
        EXPECT_FALSE(fs::exists(file("out.png")));
    }
    // The program itself, so that a pipe that blocked would show.
    const std::string command = std::string(QUENZO_CLI) + " datamatrix --data-file " + file("pipe") + " -o " + file("p.png") +
                                " 2>" + file("err.txt");
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    std::ifstream err(file("err.txt"));
    std::string line;
    std::getline(err, line);
    EXPECT_EQ(line, "quenzo: Cannot read \"" + file("pipe") + "\": not a regular file");
}

TEST_F(DataFiles, TheLongestLinearMessageFitsTheLimit)
{
    // Interleaved 2 of 5 at one pixel per module, the narrowest linear symbol:
    // 13,103 digits and the check digit fill an image 65,527 pixels wide; each
    // digit is written as a ~dNNN escape.
    std::string data;
    for (int i = 0; i < 13103; ++i)
        data += "~d0" + std::to_string(48 + i % 10);
    ASSERT_LE(data.size(), cli::MaxDataFileBytes);
    {
        std::ofstream(file("digits.txt"), std::ios::binary) << data;
    }
    const testing::Outcome o =
        testing::runCli({"barcode1d", "--data-file", file("digits.txt"), "--set", "barType=INTERLEAVED25", "--set", "N=1",
                         "--set", "LeftMargin=0", "--set", "ProcessTilde=true", "--set", "BarHeightPixels=10", "-o", file("i25.png")});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto image = testing::readPng(file("i25.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 65527);
}

} // namespace
} // namespace quenzo
