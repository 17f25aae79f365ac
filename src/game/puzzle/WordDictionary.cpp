#include "game/puzzle/WordDictionary.h"

#include <utility>

#include "engine/core/Engine.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

void WordDictionary::LoadWordFile() {
    loadExtraWordsWorker = std::make_shared<LoadExtraWordsWorker>();
    loadExtraWordsWorker->wordFileContents = game.wordFile.text;
    // The per-frame poll takes the words; an idle window sleeps until something is posted, so
    // the worker's end posts an empty call to wake it.
    if (engine::Engine::HasCurrent()) {
        loadExtraWordsWorker->OnStopped = [queue = engine::Engine::Current().DispatchHandle()] {
            if (auto q = queue.lock()) q->Post([] {});
        };
    }
    loadExtraWordsWorker->StartWorker();
}

void WordDictionary::Poll() {
    if (loadExtraWordsWorker && loadExtraWordsWorker->Stopped()) {
        allWords = std::move(loadExtraWordsWorker->allWords);
        loadExtraWordsWorker->Join();
        loadExtraWordsWorker.reset();
    }
}

void WordDictionary::FinishLoading() {
    if (!loadExtraWordsWorker) return;
    loadExtraWordsWorker->Join();
    allWords = std::move(loadExtraWordsWorker->allWords);
    loadExtraWordsWorker.reset();
}

void WordDictionary::Stop() {
    if (!loadExtraWordsWorker) return;
    loadExtraWordsWorker->Stop();
    loadExtraWordsWorker->Join();
}

}  // namespace Lexiweave
