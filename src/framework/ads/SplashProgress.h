#pragma once
// The splash screen's progress bar. It fills over `totalTime` seconds while the ad controller
// comes up, and after `waitTime` seconds it leaves for "Main_Grid" unless the first app-open ad
// has loaded, whose closing then makes the change. With ads removed it shows nothing and leaves
// the scene change to the splash's own animation.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class SplashProgress : public engine::Component {
public:
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::Image> progress;
    float waitTime = 10.0f;
    float totalTime = 15.0f;

    void LoadScene();

    void OnStart() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(loading)(progress); }
};
