#include "framework/foundation/SaveValue.h"

#include <stdexcept>
#include <type_traits>

namespace Tallowcraft {

void SaveMap::Add(std::string key, SaveValue value) {
    if (Contains(key)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    entries.emplace_back(std::move(key), std::move(value));
}

void SaveMap::Set(std::string key, SaveValue value) {
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

const SaveValue* SaveMap::Find(std::string_view key) const {
    for (const auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

}  // namespace Tallowcraft

// Records are moved, never copied, on their way into the file's tree; a throwing move would make
// every vector growth copy whole subtrees.
static_assert(std::is_nothrow_move_constructible_v<Tallowcraft::SaveValue>);
static_assert(std::is_nothrow_move_constructible_v<Tallowcraft::SaveMap>);
