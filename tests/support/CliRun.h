/*
 * Runs the command-line program in-process and gives each test its own scratch directory. runCli
 * passes the arguments to cli::run with string streams in place of standard output and error, and
 * returns the status with both texts. CliTest names its directory from the random seed, suite and
 * test name, and empties it before each test and deletes it afterwards.
 */
#pragma once
// Running the command-line program in-process in a scratch directory.
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quenzo::testing {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome runCli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, out.str(), err.str()};
}

// A fresh directory per test, removed afterwards.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* unit = ::testing::UnitTest::GetInstance();
        dir = std::filesystem::temp_directory_path() /
              ("quenzo-cli-" + std::to_string(unit->random_seed()) + unit->current_test_info()->test_suite_name() + "-" +
               unit->current_test_info()->name());
        // Removes whatever an earlier run with the same name left behind, before the directory is
        // recreated.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    // The names in the directory, sorted.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path dir;
};

} // namespace quenzo::testing
