#pragma once
// Holds the text a label shows. The menus and the top bar are rebuilt on the UI layer's text
// labels by their own issue; until then the controllers write their captions here.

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
