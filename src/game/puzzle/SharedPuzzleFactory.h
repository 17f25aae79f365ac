#pragma once
// The puzzle factory the workers share: built once, from the text of the ranked word list, by the
// first job that needs it (reading the list and building the factory take about 10 ms, which the
// frame must not pay), and then used by every job at once.

#include <memory>
#include <mutex>
#include <string>

#include "game/content/PuzzleFactory.h"

namespace Lexiweave {

class SharedPuzzleFactory {
public:
    explicit SharedPuzzleFactory(std::string rankedWordsText) : text(std::move(rankedWordsText)) {}
    SharedPuzzleFactory(const SharedPuzzleFactory&) = delete;
    SharedPuzzleFactory& operator=(const SharedPuzzleFactory&) = delete;

    // Any thread: the factory, built at the first call; none, with the reason in error, when the
    // list cannot be read (every later call says the same).
    std::shared_ptr<const PuzzleFactory> Get(std::string& error);

private:
    std::mutex mutex;
    std::string text;
    std::shared_ptr<const PuzzleFactory> factory;
    std::string problem;
};

}  // namespace Lexiweave
