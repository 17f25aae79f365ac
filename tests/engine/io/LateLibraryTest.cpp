// Libraries opened on first use: the first name that opens is taken, a missing one is said once
// and leaves every function null (its users fall back), and many threads asking at once open it
// once.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/LateLibrary.h"

using engine::LateLibrary;

TEST(LateLibrary, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    LateLibrary math({"libno-such-library.so.9", "libm.so.6"});
    std::vector<std::thread> askers;
    std::vector<double (*)(double)> found(8, nullptr);
    for (std::size_t i = 0; i < found.size(); ++i) {
        askers.emplace_back([&, i] { found[i] = math.Find<double(double)>("cos"); });
    }
    for (auto& t : askers) t.join();
    for (auto* cosine : found) {
        ASSERT_NE(cosine, nullptr);
        EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    }
    EXPECT_EQ(math.Find<void()>("no_such_function"), nullptr);
}

TEST(LateLibrary, AMissingLibraryIsReportedOnceAndGivesNoFunctions) {
    engine::ScopedLogCapture log;
    LateLibrary missing({"libno-such-library.so.9"});
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(missing.Find<void()>("anything"), nullptr);
    EXPECT_EQ(missing.Find<void()>("anything_else"), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log->ContainsSubstring("libno-such-library.so.9"));
    EXPECT_FALSE(missing.Error().empty());
}
