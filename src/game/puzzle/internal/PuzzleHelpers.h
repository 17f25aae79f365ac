#pragma once
// Small helpers the game controller's pieces share: required collaborators, and the cells of a
// word on the character grid.

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "game/content/LevelSaveData.h"
#include "game/content/WordData.h"

namespace Lexiweave::detail {

// The controller's collaborators are required scene content: a missing one is a broken
// precondition that ends the current operation with a clear error instead of a crash.
template <class T>
T& Require(T* component, const char* what) {
    if (component == nullptr) throw std::logic_error(std::string("[GameController] Missing ") + what);
    return *component;
}

template <class T>
T& Require(const engine::Ref<T>& ref, const char* what) {
    return Require(ref.Get(), what);
}

inline AnalyticsLogEvent& Analytics() { return Require(AnalyticsLogEvent::Instance(), "analytics component"); }

// The cell of letter letterIndex of a word.
inline std::pair<int, int> CellOf(const WordData& word, int letterIndex) {
    if (word.IsVerticalOnBoard()) return {word.BoardRowStartIndex() + letterIndex, word.BoardColStartIndex()};
    return {word.BoardRowStartIndex(), word.BoardColStartIndex() + letterIndex};
}

inline char16_t& GridCell(LevelSaveData& save, int row, int col) {
    return save.characterGrid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

inline char16_t GridCell(const LevelSaveData& save, int row, int col) {
    return save.characterGrid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

}  // namespace Lexiweave::detail
