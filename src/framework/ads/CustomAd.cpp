/*
 * Runs the house-ad popup from request to store link. callCustomAd starts a routine that waits for
 * RetriveDocumentData to settle, then stores the picked index in random, which selects the name,
 * the icon address and later the link opened by OnClickInstall. setImage downloads the icon and
 * fills one texture owned by this component, numbering requests so that an outdated answer is
 * ignored. Closing the popup also loads a scene when the ad controller exists and the game has not
 * started.
 */
#include "framework/ads/CustomAd.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureStore.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/RetriveDocumentData.h"
#include "platform/net/ImageDownloader.h"
#include "platform/store/LinkOpener.h"

namespace {

bool HouseAdsRead() { return RetriveDocumentData::Exists() && RetriveDocumentData::Instance()->isDataRetrive; }
bool HouseAdsFailed() { return RetriveDocumentData::Exists() && RetriveDocumentData::Instance()->isReadFailed; }
bool HouseAdsSettled() { return HouseAdsRead() || HouseAdsFailed(); }

}  // namespace

// Copies the references and the pick but not the texture id, the pending routine or the request
// state; two owners of one id would each release it in the destructor.
CustomAd::CustomAd(const CustomAd& other)
    : Tallowcraft::SingletonComponent<CustomAd>(other), icon(other.icon), appName(other.appName),
      customAdPopup(other.customAdPopup), random(other.random), placeholderIcon(other.placeholderIcon) {}

CustomAd::~CustomAd() {
    if (iconTexture_ != 0) engine::TextureStore::Instance().Release(iconTexture_);
}

void CustomAd::OnStart() {
    if (Object().Parent() == nullptr) Object().KeepAcrossScenes();
}

void CustomAd::callCustomAd() {
    engine::Log::Info("Show custom ad");
    // Every ad that is not ready asks again; one waiting show is enough, and waiting for data that
    // will not come this run would only pile up.
    if (ShowPending()) return;
    if (HouseAdsFailed()) return;
    pendingShow_ = StartRoutine(showCustomAd());
}

engine::Routine CustomAd::showCustomAd() {
    co_await engine::WaitUntil(HouseAdsSettled);
    // The wait also ends on a failed read, so the popup stays closed then, as it does with an
    // empty list.
    if (!HouseAdsRead()) co_return;
    RetriveDocumentData& data = *RetriveDocumentData::Instance();
    const int count = static_cast<int>(data.AppCount());
    if (count == 0) co_return;
    if (engine::SceneObject* popup = customAdPopup.Get()) popup->SetActive(true);
    random = engine::Random::Range(0, count);
    engine::Log::Info("Random no = " + std::to_string(random));
    if (engine::TextLabel* label = appName.Get()) label->SetText(data.appNameAndroid[random]);
    setImage(data.iconPath[random]);
}

void CustomAd::setImage(const std::string& address) {
    engine::Log::Info("url = " + address);
    // Each pick takes the next number: if pick 1 is still downloading when pick 2 starts, its
    // answer finds 1 != 2 and returns, leaving iconPending_ set for pick 2.
    const std::uint64_t request = ++iconRequest_;
    iconPending_ = true;
    // The icon of the previous pick must not stay beside this app's name.
    if (engine::Image* image = icon.Get()) image->SetPicture(placeholderIcon);
    platform::Task<platform::DownloadedImage> download = platform::ImageDownloader::Default().Download(address);
    const engine::Ref<CustomAd> self(this);
    download.ContinueOnMainThread([self, request](const platform::Task<platform::DownloadedImage>& done) {
        CustomAd* ad = self.Get();
        if (ad == nullptr || request != ad->iconRequest_) return;
        ad->iconPending_ = false;
        if (!done.IsCompletedSuccessfully()) {
            engine::Log::Warning("[CustomAd] The icon could not be downloaded (" + done.Exception().Message() +
                                 "); the placeholder stays");
            return;
        }
        const platform::DownloadedImage& picture = done.Result();
        engine::TextureStore& store = engine::TextureStore::Instance();
        // Update consumes this copy, so picture.rgba is still intact for Create when there is no
        // texture yet or Update returns false.
        std::vector<std::uint8_t> pixels = picture.rgba;
        if (ad->iconTexture_ == 0 ||
            !store.Update(ad->iconTexture_, picture.width, picture.height, std::move(pixels))) {
            ad->iconTexture_ = store.Create("houseads/icon", picture.width, picture.height, picture.rgba);
        }
        if (ad->iconTexture_ == 0) return;
        if (engine::Image* image = ad->icon.Get()) {
            image->SetPicture(engine::Picture::FromTexture(
                "houseads/icon", ad->iconTexture_,
                engine::Rect{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)}));
        }
    });
}

void CustomAd::OnClickInstall() {
    hideCustomAdPopup();
    RetriveDocumentData* data = RetriveDocumentData::Exists() ? RetriveDocumentData::Instance() : nullptr;
    // With three links only 0 to 2 pass; the index was picked from AppCount, so it is checked
    // against this list's own size.
    if (data == nullptr || random < 0 || random >= static_cast<int>(data->playstoreLink.size())) return;
    platform::LinkOpener::Default().OpenUrl(data->playstoreLink[random]);
}

void CustomAd::hideCustomAdPopup() {
    engine::Log::Info("Hide custom ad");
    if (engine::SceneObject* popup = customAdPopup.Get()) popup->SetActive(false);
    AdControllerMax* ads = AdControllerMax::Instance();
    if (ads != nullptr && !ads->m_game_started) {
        // A scene that cannot load is logged here and the exception goes no further, so
        // OnClickInstall still goes on to open the link.
        try {
            engine::Engine::Current().Loader().Load("Main");
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[CustomAd] Cannot load the scene Main: ") + e.what());
        }
    }
}
