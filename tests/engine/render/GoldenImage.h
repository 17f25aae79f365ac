#pragma once
// Compares a headless frame with a golden PNG in tests/engine/render/golden/. Goldens belong to
// the software renderer; a small per-channel tolerance absorbs rounding in blending and scaling.
// LEXIWEAVE_UPDATE_GOLDEN=1 rewrites the goldens from the current frames (look at them before
// committing). On a mismatch the frame is written to the temp folder as NAME.actual.png.

#include <gtest/gtest.h>

#include <string>

namespace engine {
class RenderOutput;
}

::testing::AssertionResult MatchesGolden(engine::RenderOutput& output, const std::string& name, int tolerance = 6);
