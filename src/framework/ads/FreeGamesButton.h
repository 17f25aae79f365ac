#pragma once
// The more-apps list: each install button opens the store page of one of the maker's other
// apps. The thirteen pages and the games' names are build configuration ("moreApps" and
// "moreAppNames" of the ads build file). Pressing
// one also tells the ad controller, so the app-open ad that would greet the player on the way
// back is skipped once.

#include <string>
#include <vector>

#include "framework/foundation/SingletonComponent.h"

class FreeGamesButton : public Tallowcraft::SingletonComponent<FreeGamesButton> {
public:
    static constexpr int kStorePageCount = 13;

    bool isInstallBtnClick = false;
    // Indexed 0 to 12; filled from the build configuration when the component is made.
    std::vector<std::string> storePages;
    // The names the list shows, in the same order.
    std::vector<std::string> appNames;

    FreeGamesButton();

    void PressInstallButton(int index);
    // The name of the game at index, or "Game N" when the build names none.
    std::string AppName(int index) const;
};
