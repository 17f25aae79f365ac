// The ranked word list the game ships (resources/targets.txt), which the levels it makes as it
// runs are drawn from: its text, a reading of its own for a test that wants nothing shared, and
// one reading for the whole test program. A list that does not parse fails the test reading it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/content/RankedWords.h"

namespace testkit {

inline std::string ShippedRankedText() {
    std::ifstream in(std::string(LEXIWEAVE_RESOURCES_DIR) + "/targets.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::shared_ptr<const Lexiweave::RankedWords> ReadShippedRankedWords() {
    std::string error;
    auto parsed = Lexiweave::RankedWords::Parse(ShippedRankedText(), error);
    EXPECT_TRUE(parsed) << error;
    return std::make_shared<const Lexiweave::RankedWords>(parsed ? std::move(*parsed) : Lexiweave::RankedWords{});
}

inline const std::shared_ptr<const Lexiweave::RankedWords>& ShippedRankedWords() {
    static const std::shared_ptr<const Lexiweave::RankedWords> words = ReadShippedRankedWords();
    return words;
}

}  // namespace testkit
