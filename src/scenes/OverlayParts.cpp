/*
 * Each builder adds components to an object and hands back the part a caller may want to adjust
 * further. Fill and Canvas create the object themselves, while Plate and Text dress one that
 * already exists.
 */
#include "scenes/OverlayParts.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "platform/ads/AdUiParts.h"

namespace Lexiweave::OverlayParts {

using namespace engine;

SceneObject* Fill(SceneObject& parent, const char* name) {
    SceneObject* o = parent.GetScene().CreateObject(name, &parent);
    LayoutRect::Ensure(*o).Stretch();
    return o;
}

Image* Plate(SceneObject& o, float radius, Color color, bool hit, float blur, RoundedPlate::Shape shape) {
    auto* image = o.AddComponent<Image>();
    image->SetColor(color);
    image->raycastTarget = hit;
    auto* plate = o.AddComponent<RoundedPlate>();
    plate->shape = shape;
    plate->radius = radius;
    plate->blur = blur;
    // Shape, radius and blur are set first, so the refresh works from the final values.
    plate->Refresh();
    return image;
}

TextLabel* Text(SceneObject& o, const std::string& text, int size, Color color, bool bold) {
    TextLabel* label = platform::adui::Label(o, text, size, color, bold);
    label->SetHorizontalOverflow(HorizontalWrap::Overflow);
    label->raycastTarget = false;
    return label;
}

SceneObject* Canvas(Scene& scene, const char* name, int sortingOrder) {
    SceneObject* root = scene.CreateObject(name);
    LayoutRect::Ensure(*root);
    // The type needs its namespace here, because this function's own name hides it.
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // Expand uses the smaller of the two ratios: a 1440 x 1920 screen gives min(1.33, 1) = 1, so
    // the extra width becomes spare canvas.
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    return root;
}

}  // namespace Lexiweave::OverlayParts
