#pragma once
// An on-screen back button: its click goes back a screen; it fades in when the player leaves the
// home screen and out when the player comes back to it. Only its alpha changes, so it still takes
// clicks while invisible (on the home screen a click only finds the back stack empty).

#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

class ScreenBackButton : public UIComponentBase {
public:
    float fadeDuration = 0.5f;

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    int listener = 0;
};

}  // namespace Tallowcraft
