// Font configuration starts only when text is drawn: a symbol without text
// runs without it. Fontconfig reports a configuration it cannot load on
// standard error as it starts, which shows whether it started.
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quenzo {
namespace {

using StartUp = testing::CliTest;

TEST_F(StartUp, FontConfigurationStartsOnlyForText)
{
    auto errorsOf = [&](const std::string& arguments) {
        const std::string command = "FONTCONFIG_FILE=" + file("missing.conf") + " " + QUENZO_CLI + " " + arguments +
                                    " 2>" + file("err.txt");
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << command;
        std::ifstream in(file("err.txt"));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(errorsOf("qrcode --data Q -o " + file("q.png")), "");
    EXPECT_EQ(errorsOf("datamatrix --data Q -o " + file("d.svg")), "");
    EXPECT_EQ(errorsOf("qrcode --data Q -o " + file("q.pdf")), "");
    // The check itself: text starts it.
    EXPECT_NE(errorsOf("barcode1d --data Q -o " + file("b.png")).find("Fontconfig"), std::string::npos);
}

// cairo, and the libraries it needs, are loaded for PDF and EPS only: the
// dynamic loader names every library it starts under LD_DEBUG=libs.
TEST_F(StartUp, CairoLoadsOnlyForPdfAndEps)
{
    auto loaderLog = [&](const std::string& arguments) {
        const std::string command = "LD_DEBUG=libs LD_DEBUG_OUTPUT=" + file("ld") + " " + QUENZO_CLI + " " +
                                    arguments + " 2>/dev/null";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << command;
        std::string log;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind("ld.", 0) == 0) {
                std::ifstream in(entry.path());
                std::ostringstream s;
                s << in.rdbuf();
                log += s.str();
                std::filesystem::remove(entry.path());
            }
        return log;
    };
    for (const char* name : {"q.png", "q.svg", "q.bmp"})
        EXPECT_EQ(loaderLog("qrcode --data Q -o " + file(name)).find("libcairo"), std::string::npos) << name;
    EXPECT_NE(loaderLog("qrcode --data Q -o " + file("q.pdf")).find("libcairo"), std::string::npos);
    EXPECT_NE(loaderLog("qrcode --data Q -o " + file("q.eps")).find("libcairo"), std::string::npos);
}

} // namespace
} // namespace quenzo
