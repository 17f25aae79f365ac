#pragma once
// The house ad: a popup for one of the maker's other apps, shown when no network ad is ready.
// It waits for the promoted apps to be read, picks one at random and shows its name and icon;
// the install button opens that app's store page. At most one show waits for the data (later
// calls meanwhile join it), and it gives up when the data cannot be read this run.
//
// The icon shows a placeholder until the app's own picture has downloaded (and keeps it when the
// download fails); only the picture of the app on screen is ever put in, so a late download for
// an earlier pick cannot show beside another app's name.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/DrawList.h"
#include "framework/foundation/SingletonComponent.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
struct Picture;
}  // namespace engine

class CustomAd : public Tallowcraft::SingletonComponent<CustomAd> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> appName;
    engine::Ref<engine::SceneObject> customAdPopup;
    int random = 0;
    // What the icon shows while the app's picture is on its way, or when it cannot be had.
    std::shared_ptr<const engine::Picture> placeholderIcon;

    CustomAd() = default;
    CustomAd(const CustomAd& other);
    ~CustomAd() override;

    void callCustomAd();
    void OnClickInstall();
    void hideCustomAdPopup();

    // Icon downloads started and finished (tests wait for them).
    std::uint64_t IconRequests() const { return iconRequest_; }
    bool IconDownloadPending() const { return iconPending_; }
    bool ShowsDownloadedIcon() const { return iconTexture_ != 0 && !iconPending_; }
    // A show is waiting for the house-ad data.
    bool ShowPending() const { return IsRoutineRunning(pendingShow_); }

    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override { v(icon)(appName)(customAdPopup); }

private:
    engine::Routine showCustomAd();
    void setImage(const std::string& address);

    engine::RoutineHandle pendingShow_;
    std::uint64_t iconRequest_ = 0;
    bool iconPending_ = false;
    engine::TextureId iconTexture_ = 0;
};
