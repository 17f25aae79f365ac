#pragma once
// A level's letters set on a circle, the way the letter wheel will show them: the first letter at
// the top, the others following counter-clockwise, each glyph upright.

#include "engine/ui/TextLabel.h"

namespace Lexiweave {

class LevelPreviewText : public engine::TextLabel {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

    // Where letter i of n sits, relative to the label's origin.
    static engine::Vec2 LetterCentre(int i, int n, float radius);

protected:
    void PopulateMesh(engine::VertexHelper& vh) override;

private:
    float radius = 0.0f;
};

}  // namespace Lexiweave
