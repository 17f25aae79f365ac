#pragma once
// Pictures of the claw machine drawn in code: a prize of every kind (the game's coin for gold, an
// energy bolt, four cut gems, a heart, a star), the claw's head and arms and the move arrows.
// Shapes are given y up; a prize's outline is also the outline of its collider, so what the player
// sees is what the physics holds.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"
#include "game/claw/GameController.h"

namespace Lexiweave::ClawArt {

using RewardKind = ClawMachine::GameController::RewardEnum;

// A prize of this kind, size pixels square, the shape filling the square but for a thin margin.
std::shared_ptr<const engine::Picture> Prize(RewardKind kind, int size);
// The shape of a prize on the square [-1, 1]² (y up), as drawn by Prize; empty for a round prize
// (the coin), which fills the square.
std::vector<engine::Vec2> PrizeOutline(RewardKind kind);
// The shape a prize's collider takes on the same square: its drawn outline made convex and of at
// most eight corners (a concave outline, cut into pieces, jitters in a pile and never sleeps).
std::vector<engine::Vec2> PrizeBody(RewardKind kind);
// The part of the square Prize leaves as margin on each side.
inline constexpr float kPrizeMargin = 0.05f;

// The claw's head: a red dome over a steel hub with two hinge bolts, width x height pixels.
std::shared_ptr<const engine::Picture> ClawHead(int width, int height);
// One steel arm. `outline` is in layout units of the arm's own rect, whose local area is `bounds`;
// the picture covers the rect at `pixelsPerUnit`.
std::shared_ptr<const engine::Picture> ClawArm(const std::vector<engine::Vec2>& outline, engine::Rect bounds,
                                               float pixelsPerUnit, bool right);
// A white arrow head for the move controls.
std::shared_ptr<const engine::Picture> Arrow(int size, bool pointsRight);

}  // namespace Lexiweave::ClawArt
