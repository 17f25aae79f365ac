#pragma once
// Holds the text a label would show, for a caption no screen draws yet (the game controller's
// score, which the home screen does not show).

#include <string>

#include "engine/core/Component.h"

namespace Lexiweave {

class TextField : public engine::Component {
public:
    std::string text;
    void SetText(std::string value) { text = std::move(value); }
    const std::string& Text() const { return text; }
};

}  // namespace Lexiweave
