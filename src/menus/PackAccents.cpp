/*
 * Recolours the accent graphics once per active level, telling levels apart by address.
 */
#include "menus/PackAccents.h"

#include "game/puzzle/GameController.h"

namespace Lexiweave {

void PackAccents::VisitRefs(engine::RefVisitor& v) {
    for (auto& a : accents) v(a);
}

void PackAccents::OnUpdate() {
    const GameController* game = GameController::Instance();
    const ActiveLevel* level = game ? game->CurrentActiveLevel() : nullptr;
    if (!level || level == tintedLevel || !level->packInfo) return;
    // Noted only once the pack info is there, so a level without it is tried again next frame.
    tintedLevel = level;
    for (auto& ref : accents) {
        if (engine::Graphic* g = ref.Get()) g->SetColor(level->packInfo->color.WithAlpha(g->GetColor().a));
    }
}

}  // namespace Lexiweave
