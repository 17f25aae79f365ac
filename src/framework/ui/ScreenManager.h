#pragma once
// The screens of the interface by id, exactly one of them current. Switching plays the screens'
// transitions and keeps a back stack of the ids left behind; the device back key closes the top
// popup, else goes back, else (on the home screen) quits the app.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/ui/Screen.h"

namespace Tallowcraft {

class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    std::string homeScreenId = "main";
    std::vector<engine::Ref<Screen>> screens;

    // (from id, to id): raised when leaving a screen for another.
    engine::UIEvent<std::string, std::string> OnSwitchingScreens;
    // (screen id): raised after a screen has been told to show.
    engine::UIEvent<std::string> OnShowingScreen;

    const std::string& HomeScreenId() const { return homeScreenId; }
    // The current screen's id, or "" before the first frame.
    std::string CurrentScreenId() const;
    Screen* CurrentScreen() const { return currentScreen.Get(); }
    const std::vector<std::string>& BackStack() const { return backStack; }

    // A forward switch; the current screen's id goes on the back stack. Showing the current
    // screen again does nothing.
    void Show(const std::string& screenId);
    void Back();
    // Goes back to the given screen, dropping what lies above it on the stack; when it is not on
    // the stack, goes home and clears the stack.
    void BackTo(const std::string& screenId);
    void Home();

    // The device back key: the top popup, else back, else quit with 0 on the home screen.
    void HandleBackKey();

    void OnStart() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void Show(const std::string& screenId, bool back, bool immediate);
    Screen* GetScreenById(const std::string& screenId) const;

    std::vector<std::string> backStack;
    engine::Ref<Screen> currentScreen;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::ScreenManager;
}
