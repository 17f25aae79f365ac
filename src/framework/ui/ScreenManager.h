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
    // While one lives, the player's way back (the back key and the on-screen back buttons) goes
    // nowhere: a screen that must not be left yet (a completed level whose card is about to
    // open) holds it. Popups still close with the back key.
    class BackHold {
    public:
        BackHold() = default;
        explicit BackHold(ScreenManager& manager);
        BackHold(BackHold&& other) noexcept;
        BackHold& operator=(BackHold&& other) noexcept;
        BackHold(const BackHold&) = delete;
        BackHold& operator=(const BackHold&) = delete;
        ~BackHold() { Release(); }
        void Release();

    private:
        engine::Ref<ScreenManager> manager;
        bool held = false;
    };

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
    // Does nothing while the way back is held.
    void Back();
    // Goes back to the given screen, dropping what lies above it on the stack; when it is not on
    // the stack, goes home and clears the stack.
    void BackTo(const std::string& screenId);
    void Home();

    // The device back key: the top popup, else (unless the way back is held) back, else quit with
    // 0 on the home screen.
    void HandleBackKey();
    BackHold HoldBack() { return BackHold(*this); }
    bool BackHeld() const { return backHolds > 0; }

    void OnStart() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void Show(const std::string& screenId, bool back, bool immediate);
    Screen* GetScreenById(const std::string& screenId) const;

    std::vector<std::string> backStack;
    engine::Ref<Screen> currentScreen;
    int backHolds = 0;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::ScreenManager;
}
