/*
 * The first call parses the word list under the lock and keeps either the factory or the reason
 * there is none; later callers get that same outcome.
 */
#include "game/puzzle/SharedPuzzleFactory.h"

namespace Lexiweave {

std::shared_ptr<const PuzzleFactory> SharedPuzzleFactory::Get(std::string& error) {
    std::lock_guard<std::mutex> lock(mutex);
    // Both are unset only before the first attempt, so a failure isn't retried.
    if (!factory && problem.empty()) {
        std::string why;
        auto ranked = RankedWords::Parse(text, why);
        if (!ranked) {
            problem = "the ranked word list cannot be read: " + why;
        } else if (ranked->Words().empty()) {
            problem = "the ranked word list is empty";
        } else {
            factory = std::make_shared<const PuzzleFactory>(std::make_shared<const RankedWords>(std::move(*ranked)));
        }
        // The text is not needed again either way.
        std::string().swap(text);
    }
    error = problem;
    return factory;
}

}  // namespace Lexiweave
