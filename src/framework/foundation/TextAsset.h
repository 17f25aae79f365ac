#pragma once
// A text resource handed to a component as design data (a level file, the dictionary). An entry
// whose resource could not be found is kept as an empty asset so that lists keep their positions.

#include <string>
#include <utility>

namespace Tallowcraft {

struct TextAsset {
    std::string name;
    std::string text;
    bool present = false;

    TextAsset() = default;
    TextAsset(std::string name, std::string text) : name(std::move(name)), text(std::move(text)), present(true) {}

    static TextAsset Missing(std::string name) {
        TextAsset asset;
        asset.name = std::move(name);
        return asset;
    }
    bool IsEmpty() const { return !present; }
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::TextAsset;
}
