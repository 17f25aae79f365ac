#pragma once
// Builds the set of accepted extra words from the dictionary text on the workers. The text is
// one word per line (LF, with or without CR); case and surrounding white space do not matter.

#include <string>

#include "framework/foundation/Worker.h"
#include "game/puzzle/WordSet.h"

namespace Lexiweave {

class LoadExtraWordsWorker : public Worker {
public:
    std::string wordFileContents;
    WordSet allWords;

    // The whole load in one call on the calling thread (what DoWork does), for tools and checks.
    static void AddWords(const std::string& text, WordSet& into);

protected:
    void Begin() override { allWords = {}; }
    void DoWork() override;
};

}  // namespace Lexiweave
