// The log file: each line carries the moment it was written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(FileLogSink, EachLineStartsWithItsLocalTimeToTheMillisecond) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexi_log_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "lexiweave.log";
    // The sink stamps lines from the precise clock; time() reads the coarse one, which may lag it
    // by a tick across a second's edge, so the window is read from the same clock as the sink.
    const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const std::time_t before = now();
    {
        auto sink = std::make_shared<engine::FileLogSink>(path.string(), 1 << 20);
        sink->Write(engine::LogLevel::Info, "first");
        sink->Write(engine::LogLevel::Error, "second line");
    }
    const std::time_t after = now();
    std::istringstream lines(ReadAll(path));
    const std::regex shape(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)\.\d{3}[+-]\d{4} \[(info|error)\] (.*))");
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        std::tm when{};
        std::istringstream(m[1].str()) >> std::get_time(&when, "%Y-%m-%dT%H:%M:%S");
        when.tm_isdst = -1;
        const std::time_t stamp = std::mktime(&when);
        EXPECT_GE(stamp, before) << line;
        EXPECT_LE(stamp, after) << line;
        EXPECT_EQ(m[3].str(), count == 0 ? "first" : "second line");
    }
    EXPECT_EQ(count, 2);
    std::filesystem::remove_all(dir);
}
