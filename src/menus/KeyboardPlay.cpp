/*
 * Turns key presses on the game screen into calls on the letter wheel and the hint commands, and
 * steers a cursor over the board's tiles while a target hint is being aimed. OnEnable registers
 * HandleKey with the input router, and its result says whether the key was used. The cursor's
 * state is split between cursor, the tile, and cursorShown, whether its ring is up; OnLateUpdate
 * drops both when the aiming ends. The candidate tiles are worked out afresh on each use, so a
 * tile revealed in the meantime is noticed before the cursor moves.
 */
#include "menus/KeyboardPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Keys.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "game/board/LetterWheel.h"
#include "game/board/WordBoard.h"
#include "game/board/WordBoardCell.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

using engine::Key;
using engine::LayoutRect;
using engine::Vec2;

namespace {

Vec2 ScreenCentre(const WordBoardCell& cell) {
    const LayoutRect* r = cell.RectT();
    return r ? LayoutRect::WorldToScreenPoint(nullptr, r->WorldMatrix().Apply(r->GetRect().center())) : Vec2{};
}

}  // namespace

// A true result also means that game and wheel are set; HandleKey dereferences both on the
// strength of it. Null entries in the popup list do not count as popups.
bool KeyboardPlay::Active() const {
    const ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    if (!screens || screens->CurrentScreenId() != gameScreenId) return false;
    if (const PopupManager* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr) {
        for (const auto& p : popups->ActivePopups()) {
            if (p) return false;
        }
    }
    const GameController* gc = game.Get();
    return gc && gc->CurrentActiveLevel() && wheel;
}

// Walks the words not yet found, on the board that fits the level's type, and gathers their blank
// tiles. A blank tile shared by two crossing words is listed once. The result is empty without a
// level, its save data or its board.
std::vector<WordBoardCell*> KeyboardPlay::HintableCells() const {
    std::vector<std::pair<Vec2, WordBoardCell*>> cells;
    const GameController* gc = game.Get();
    const ActiveLevel* level = gc ? gc->CurrentActiveLevel() : nullptr;
    if (!level || !level->levelData || !level->levelSaveData) return {};
    WordBoard* board = level->levelData->LevelType() == LevelDataType::Grid ? grid.Get() : list.Get();
    if (!board) return {};
    for (const WordData& w : level->levelData->Words()) {
        if (level->levelSaveData->IsFound(w.Word())) continue;
        for (WordBoardCell* c : board->WordCells(w)) {
            // A tile that shows its letter already has nothing to reveal (a crossing tile once).
            if (c->CurrentState() != WordBoardCell::State::Blank) continue;
            if (std::any_of(cells.begin(), cells.end(), [c](const auto& e) { return e.second == c; })) continue;
            cells.emplace_back(ScreenCentre(*c), c);
        }
    }
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > 4.0f) return a.first.y < b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<WordBoardCell*> out;
    for (const auto& [p, c] : cells) out.push_back(c);
    return out;
}

void KeyboardPlay::ShowCursor() {
    const std::vector<WordBoardCell*> cells = HintableCells();
    if (cells.empty()) {
        cursor = nullptr;
        return;
    }
    // A cursor still on a hintable tile stays there; otherwise it starts at the first tile in the
    // list.
    if (!cursor || std::find(cells.begin(), cells.end(), cursor.Get()) == cells.end()) cursor = cells.front();
    cursorShown = true;
    if (FocusNavigator* f = focus.Get()) f->Highlight(cursor->RectT());
}

void KeyboardPlay::MoveCursor(Vec2 direction) {
    const std::vector<WordBoardCell*> cells = HintableCells();
    WordBoardCell* now = cursor.Get();
    if (!now || std::find(cells.begin(), cells.end(), now) == cells.end()) {
        ShowCursor();
        return;
    }
    const Vec2 from = ScreenCentre(*now);
    WordBoardCell* best = nullptr;
    float bestScore = 0.0f;
    for (WordBoardCell* c : cells) {
        if (c == now) continue;
        const Vec2 d = ScreenCentre(*c) - from;
        const float along = d.Dot(direction);
        // A tile must lie more than one unit ahead in the pressed direction, so for Left and Right
        // the tiles of the same column drop out.
        if (along <= 1.0f) continue;
        // The lowest score wins, and sideways distance costs 2.5 times as much as distance ahead.
        // Going right, a tile at (100, 0) scores 100 and one at (50, 30) scores 50 + 75 = 125, so
        // the straight one is taken although it is farther.
        const float score = along + 2.5f * std::fabs(d.x * direction.y - d.y * direction.x);
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    // With nothing ahead the cursor stays where it is, and its ring is put back on it.
    if (best) cursor = best;
    ShowCursor();
}

bool KeyboardPlay::HandleKey(const engine::KeyEvent& k) {
    if (!Active()) return false;
    GameController& gc = *game;
    LetterWheel& w = *wheel;
    if (const char letter = engine::KeyLetter(k.key)) {
        w.TypeLetter(letter);
        return true;
    }
    // Read before the switch; Digit3 has to ask again because its toggle changes the answer.
    const bool choosingTile = gc.PlayerSelectingHint();
    switch (k.key) {
        case Key::Backspace: w.RemoveLastLetter(); return true;
        case Key::Enter:
            if (choosingTile && cursor && cursorShown) {
                // As a tap on the tile would.
                cursor->OnClick();
                return true;
            }
            return w.SubmitSelection();
        case Key::Escape:
        case Key::Back:
            // Each press undoes one layer: selected letters first, then the waiting hint. With
            // neither, the key is reported unused and can act as the back key.
            if (w.CancelSelection()) return true;
            if (choosingTile) {
                gc.EndPlayerSelectingHint();
                return true;
            }
            return false;
        case Key::Space:
            // The shuffle button: logged, and refused while letters are selected.
            w.Scramble();
            return true;
        case Key::Digit1: gc.ShowHint(); return true;
        case Key::Digit2: gc.ShowMultiHint(); return true;
        case Key::Digit3:
            gc.TogglePlayerSelectingHint();
            if (gc.PlayerSelectingHint()) ShowCursor();
            return true;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            if (!choosingTile) return false;
            // Screen y grows downward here, so Up is negative.
            const Vec2 dir = k.key == Key::Left    ? Vec2{-1, 0}
                             : k.key == Key::Right ? Vec2{1, 0}
                             : k.key == Key::Up    ? Vec2{0, -1}
                                                   : Vec2{0, 1};
            // If the hint was started without the keyboard, no ring is up yet, and the first arrow
            // press only brings it up.
            if (cursorShown) {
                MoveCursor(dir);
            } else {
                ShowCursor();
            }
            return true;
        }
        default: return false;
    }
}

void KeyboardPlay::OnEnable() {
    engine::Ref<KeyboardPlay> self(this);
    // The handler tests its reference before use, so a key that arrives after this component is
    // gone is reported unused.
    keyHandler = engine::InputRouter::Instance().AddKeyHandler(
        [self](const engine::KeyEvent& k) { return self && self->HandleKey(k); }, keyPriority);
}

void KeyboardPlay::OnDisable() {
    if (keyHandler) engine::InputRouter::Instance().RemoveKeyHandler(keyHandler);
    keyHandler = 0;
}

void KeyboardPlay::OnLateUpdate() {
    if (!cursorShown) return;
    const GameController* gc = game.Get();
    // Losing the ring does not end the hint: the tile is forgotten, and the next arrow key starts
    // again from the first one.
    FocusNavigator* f = focus.Get();
    // The hint was used or put away, or the ring went away with a touch: the cursor goes too.
    if (!gc || !gc->PlayerSelectingHint() || !f || f->Highlighted() == nullptr) {
        cursorShown = false;
        cursor = nullptr;
        if (f && gc && !gc->PlayerSelectingHint()) f->Highlight(nullptr);
    }
}

}  // namespace Lexiweave
