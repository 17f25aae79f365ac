#pragma once
// The root of a UI tree. A root canvas sizes its own layout rect to the screen divided by its
// scale factor and places it so that world units are screen pixels (overlay mode, origin at the
// lower-left corner, y up) or the world units of a camera (screen-space camera mode). Everything
// below it is laid out in layout units.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Camera;
class SceneObject;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    // Canvases draw in ascending order (and take input in descending order); ties keep the order
    // in which they were enabled.
    int sortingOrder = 0;

    float ScaleFactor() const { return scaleFactor_; }
    // Set directly, or by a CanvasScaler on the same object every frame.
    void SetScaleFactor(float s);

    // The camera that screen points go through for this canvas: its camera in camera mode,
    // none for an overlay.
    Camera* EventCamera() const;
    bool IsRootCanvas() const;
    // The nearest canvas at or above an object (the game's UI-root lookup).
    static Canvas* Of(const SceneObject& object);
    // The camera of the canvas above the object when it is drawn through one.
    static Camera* CameraOf(const SceneObject& object);

    // Screen size in pixels; the back end calls this when the window changes.
    static void SetScreenSize(int width, int height);

    // Brings the root rect in line with the screen, the scaler and the camera.
    void ApplyPlacement();

    // The enabled root canvases in draw order.
    static std::vector<Canvas*> RootCanvases();

    // Appends this canvas's triangles (or every root canvas's) in draw order.
    void BuildDrawList(DrawList& out);
    static void BuildAllDrawLists(DrawList& out);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& v) override { v(worldCamera); }

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

private:
    float scaleFactor_ = 1.0f;
    bool registered_ = false;
    unsigned long long order_ = 0;
};

}  // namespace engine
