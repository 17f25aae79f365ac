#pragma once
// The player's notice (a save that could not be read, a folder where nothing can be saved) on the
// game's canvas: a dark rounded plate with a line or two of text near the top of the screen.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tallowcraft {
class NoticeToast;
}

namespace Lexiweave {

// Built last on the root, so it draws above the screens and popups.
Tallowcraft::NoticeToast* BuildNoticeToast(engine::Scene& scene, engine::SceneObject* root);

}  // namespace Lexiweave
