#pragma once
// The dictionary of extra words: loaded once at start-up on the workers, and taken over
// on the first frame after the loader has stopped. Until then there is no dictionary and extra
// words are not recognised.

#include <memory>
#include <optional>

#include "game/puzzle/LoadExtraWordsWorker.h"
#include "game/puzzle/WordSet.h"

namespace Lexiweave {

class GameController;

class WordDictionary {
public:
    explicit WordDictionary(GameController& game) : game(game) {}
    WordDictionary(const WordDictionary&) = delete;
    WordDictionary& operator=(const WordDictionary&) = delete;
    ~WordDictionary() { Stop(); }

    // Starts the loader on the controller's word file.
    void LoadWordFile();
    // The per-frame poll: takes the words once the loader has stopped.
    void Poll();
    // Waits for the loader and takes its words now.
    void FinishLoading();
    // Asks the loader to stop and waits for its job.
    void Stop();

    // The words, once loaded; none before.
    const WordSet* AllWords() const { return allWords ? &*allWords : nullptr; }
    bool IsLoading() const { return static_cast<bool>(loadExtraWordsWorker); }

private:
    GameController& game;
    std::shared_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;
    std::optional<WordSet> allWords;
};

}  // namespace Lexiweave
