#pragma once
// The answer a popup closes with: the action the player chose ("play_next", "back", "ok", ...),
// carried in the popup's result values as their one text. Popups pack it with Pack (HideWithAction)
// and the callers who asked read it with Unpack.

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tallowcraft {

using PopupValues = std::vector<std::any>;

struct PopupAnswer {
    std::string action;

    PopupValues Pack() const { return PopupValues{std::any(action)}; }

    // None when the popup was cancelled or closed without exactly one value; throws
    // std::invalid_argument when its one value is not a text (no popup answers that way).
    static std::optional<PopupAnswer> Unpack(bool cancelled, const std::optional<PopupValues>& values) {
        if (cancelled || !values || values->size() != 1) return std::nullopt;
        const auto* text = std::any_cast<std::string>(&values->front());
        if (text == nullptr) throw std::invalid_argument("[Popup] An answer that is not a text");
        return PopupAnswer{*text};
    }
};

}  // namespace Tallowcraft
