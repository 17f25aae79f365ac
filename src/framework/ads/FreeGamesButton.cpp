/*
 * Copies the store pages and names from the build configuration once, at construction, and answers
 * by index from those copies. A press raises isInstallBtnClick before the link opens, so the flag
 * is already set when the player leaves.
 */
#include "framework/ads/FreeGamesButton.h"

#include "engine/core/Log.h"
#include "framework/ads/AdBuildConfig.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/ui/PopupManager.h"
#include "platform/store/LinkOpener.h"

FreeGamesButton::FreeGamesButton() {
    storePages = AdBuildConfig::Load().moreApps;
    if (storePages.size() != static_cast<std::size_t>(kStorePageCount)) {
        engine::Log::Warning("[FreeGamesButton] The build lists " + std::to_string(storePages.size()) +
                             " more-apps store pages instead of " + std::to_string(kStorePageCount));
    }
    // Pads a short list with empty strings or cuts a long one, so indexes 0 to 12 stay valid in
    // PressInstallButton.
    storePages.resize(kStorePageCount);
    appNames = AdBuildConfig::Load().moreAppNames;
}

std::string FreeGamesButton::AppName(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // appNames is never resized, so its own length is checked; index 0 without a name gives "Game
    // 1".
    if (index >= 0 && i < appNames.size() && !appNames[i].empty()) return appNames[i];
    return "Game " + std::to_string(index + 1);
}

void FreeGamesButton::PressInstallButton(int index) {
    if (Tallowcraft::PopupManager::Exists()) Tallowcraft::PopupManager::Instance()->CloseActivePopup();
    if (AnalyticsLogEvent* analytics = AnalyticsLogEvent::Instance()) analytics->SetEventScreenView("More Apps Popup");
    isInstallBtnClick = true;
    engine::Log::Info("Press install button");
    if (index < 0 || index >= kStorePageCount) return;
    platform::LinkOpener::Default().OpenUrl(storePages[index]);
}
