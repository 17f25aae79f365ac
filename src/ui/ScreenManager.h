#pragma once
// Screens by id with a back stack. Only the bookkeeping is here; the screen transitions and the
// screens themselves come with the navigation issue.

#include <string>
#include <vector>

#include "foundation/SingletonComponent.h"

namespace Tallowcraft {

class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    std::string homeScreenId = "main";

    void OnStart() override {
        if (currentScreenId.empty()) currentScreenId = homeScreenId;
    }

    // A forward switch: the current screen goes on the back stack.
    void Show(const std::string& screenId);
    void Back();
    void Home();

    const std::string& CurrentScreenId() const { return currentScreenId; }
    const std::vector<std::string>& BackStack() const { return backStack; }

private:
    std::string currentScreenId;
    std::vector<std::string> backStack;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::ScreenManager;
}
