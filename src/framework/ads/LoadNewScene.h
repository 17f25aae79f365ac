#pragma once
// Two actions for the scenes' controls and animation events: leave for "Main_Grid" when ads are
// removed (the splash has no other way on then), and tell the ad controller that play started.

#include <string>

#include "engine/core/Component.h"

class LoadNewScene : public engine::Component {
public:
    // The name is not used: the only scene to go to is "Main_Grid".
    void _LoadScene(const std::string& m_scene_name);
    void _GameStarted();
};
