/*
 * Runs a routine on its own new scene object by wrapping it in a second routine that awaits it and
 * then destroys that object.
 */
#include "framework/foundation/RoutineStarter.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Tallowcraft {

namespace {

engine::Routine RunThenDestroy(engine::Routine routine, engine::Ref<engine::SceneObject> object) {
    co_await std::move(routine);
    // The object may already be gone when the wait ends, so the handle is checked first.
    if (engine::SceneObject* o = object.Get()) o->GetScene().Destroy(o);
}

}  // namespace

RoutineStarter* RoutineStarter::Start(engine::Routine routine) {
    engine::SceneObject* object = engine::Engine::Current().ActiveScene().CreateObject("routine");
    auto* starter = object->AddComponent<RoutineStarter>();
    starter->StartRoutine(RunThenDestroy(std::move(routine), engine::Ref<engine::SceneObject>(object)));
    return starter;
}

}  // namespace Tallowcraft
