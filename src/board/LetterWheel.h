#pragma once
// The letter wheel. This holds what the game controller uses: set-up with the level's letters
// and the two callbacks through which a swipe reports its letters and its word. The wheel's
// tiles, the swipe input and the selection line come with the play-surface issue.

#include <string>

#include "content/ActiveLevel.h"
#include "engine/core/Component.h"
#include "foundation/CallbackList.h"

namespace Lexiweave {

class LetterWheel : public engine::Component {
public:
    CallbackList<void(const std::string&)> OnWordSelected;
    CallbackList<void(const std::string&)> OnSelectedLettersUpdated;

    void Initialize() {}
    void Setup(ActiveLevel& level) { letters = level.levelData->Letters(); }

    const std::string& Letters() const { return letters; }

private:
    std::string letters;
};

}  // namespace Lexiweave
