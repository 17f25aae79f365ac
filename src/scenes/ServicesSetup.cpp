/*
 * Sets up the services object and the two popups that show game-services data. AddServices creates
 * the service components once and joins their handlers to the ready signal of ServicesInit.
 * AddGameServicesPopups builds the achievements and leaderboard popups hidden, registers them with
 * the popup manager by name, and gives the game-services client a view callback for each; when the
 * client calls one, the state travels through the manager to the popup as a std::any. Callbacks
 * that outlast this code hold a Ref and check it, so they do nothing once their target is gone.
 */
#include "scenes/ServicesSetup.h"

#include <any>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "framework/services/ALManager.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/CrashReportInit.h"
#include "framework/services/GameServicesIds.h"
#include "framework/services/GameServicesInitializer.h"
#include "framework/services/GameServicesPopups.h"
#include "framework/services/PushNotification.h"
#include "framework/services/PushNotificationScript.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/services/ServicesInit.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/RoundedPlate.h"
#include "platform/gameservices/GameServicesClient.h"
#include "platform/gameservices/LocalGameServices.h"
#include "scenes/SceneKit.h"

namespace Lexiweave {

using namespace engine;

namespace {

// ------------------------------------------------------------------ designer values

constexpr const char* kBundleIdAndroid = "org.lexiweave.lexiweave";
constexpr const char* kAppIdApple = "6450000001";

const Color kCard = Color::FromHex(0xFBF8F2);
const Color kBand = Color::FromHex(0x5B4BC4);
const Color kInk = Color::FromHex(0x2B2D42);
const Color kRowPlate = Color::FromHex(0xEEEAF7);
constexpr float kCardWidth = 860;
const Color kMuted = Color::FromHex(0x6B6F85);
// The pitch of the list: a row's plate is 12 less, 100, leaving a gap.
constexpr float kAchievementRowHeight = 112;
constexpr float kAchievementsCardHeight = 1560;

// A listener of the ready signal that cannot keep the ones after it from running.
template <class T>
void Listen(ServicesInit& init, T* component, void (T::*handler)(), const char* name) {
    // The component may be destroyed before the signal comes, so the listener looks it up through
    // the reference at that moment and skips it when it is gone.
    Ref<T> ref(component);
    init.servicesInitilize.AddListener([ref, handler, name] {
        Engine::Guarded("services-ready listener", name, [&] {
            if (T* c = ref.Get()) (c->*handler)();
        });
    });
}

// ------------------------------------------------------------------ popup building blocks

SceneObject* Node(Scene& scene, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos,
                  Vec2 anchor = {0.5f, 0.5f}) {
    return SceneKit::Ui(scene, name, parent, size, pos, anchor);
}

SceneObject* Cover(Scene& scene, const std::string& name, SceneObject* parent) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect::Ensure(*obj).Stretch();
    return obj;
}

Image* Rounded(SceneObject* obj, float radius, Color color, bool hit = false) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = hit;
    auto* plate = obj->AddComponent<RoundedPlate>();
    plate->radius = radius;
    plate->Refresh();
    return img;
}

TextLabel* Text(SceneObject* obj, const std::string& text, int size, Color color,
                TextAnchor align = TextAnchor::MiddleCenter) {
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    label->SetHorizontalOverflow(HorizontalWrap::Overflow);
    label->raycastTarget = false;
    return label;
}

// A card over a dimmed screen with a title band and a close button at the bottom; returns the
// card. The popup object starts hidden.
SceneObject* PopupCard(Scene& scene, SceneObject* popupObject, const std::string& title, float height,
                       const std::function<void()>& onClose) {
    // The dim layer takes raycasts, so presses beside the card do not reach the screen under the
    // popup.
    auto* dim = Cover(scene, "Dim", popupObject)->AddComponent<Image>();
    dim->SetColor(Color{0.02f, 0.02f, 0.08f, 0.62f});
    dim->raycastTarget = true;

    SceneObject* card = Node(scene, "Card", popupObject, {kCardWidth, height}, {0, 0});
    Rounded(Cover(scene, "Face", card), 48, kCard, true);
    SceneObject* band = Node(scene, "Band", card, {kCardWidth, 140}, {0, -70}, {0.5f, 1});
    Rounded(band, 48, kBand);
    // The band's plate is rounded on all four corners. This square strip covers its lowest 48
    // units, as high as the corner radius, so the band meets the card in a straight edge while its
    // top stays round.
    Rounded(Node(scene, "Foot", band, {kCardWidth, 48}, {0, 24}, {0.5f, 0}), 0, kBand);
    Text(Cover(scene, "Title", band), title, 58, Color::White());

    SceneObject* close = Node(scene, "CloseButton", card, {400, 110}, {0, 90}, {0.5f, 0});
    auto* face = Rounded(close, 55, Color::FromHex(0x47AB6C), true);
    Text(Cover(scene, "Caption", close), "CLOSE", 46, Color::White());
    auto* button = close->AddComponent<Button>();
    button->targetGraphic = face;
    button->onClick.AddListener(onClose);
    popupObject->SetActive(false);
    return card;
}

// The close button keeps this callback, so it holds a checked reference instead of the bare
// pointer.
template <class P>
std::function<void()> Closer(P* popup) {
    Ref<P> ref(popup);
    return [ref] {
        if (P* p = ref.Get()) p->Hide(true);
    };
}

// Makes one row for each configured achievement, so the number of rows is fixed when the popup is
// built. The texts start empty; the popup gets the labels through its summary and rows fields.
AchievementsPopup* BuildAchievementsPopup(Scene& scene, SceneObject* parent) {
    SceneObject* obj = Cover(scene, "AchievementsPopup", parent);
    auto* popup = obj->AddComponent<AchievementsPopup>();
    const auto configured = GameServicesIds::Achievements();
    // Each row says what it asks and how far the player is, on two lines; more rows than the card
    // holds scroll (a drag, the mouse wheel, the page keys).
    constexpr float kListTop = 140 + 90;
    // Both bounds keep the list clear of its neighbours: the close button reaches 145 above the
    // card's bottom (90 plus half of 110), and the summary ends 220 below its top (190 plus half
    // of 60), 10 short of the list.
    constexpr float kListBottom = 200;
    SceneObject* card = PopupCard(scene, obj, "Achievements", kAchievementsCardHeight, Closer(popup));

    popup->summary = Text(Node(scene, "Summary", card, {kCardWidth - 80, 60}, {0, -140 - 50}, {0.5f, 1}), "", 38, kInk);
    engine::ScrollView* scroll = nullptr;
    SceneObject* list = SceneKit::VerticalScroll(scene, card, {40, kListBottom}, {-40, -kListTop},
                                                 engine::ScrollView::MovementType::Clamped, &scroll);
    list->SetName("List");
    // The viewport is 1560 - 230 - 200 = 1130 high, enough for ten rows of 112. Twenty rows make
    // the content 2240 high, leaving 1110 to scroll.
    LayoutRect::Of(*list)->SetSizeDelta({0, kAchievementRowHeight * static_cast<float>(configured.size())});
    for (std::size_t i = 0; i < configured.size(); ++i) {
        // The position is the row's centre below the content's top: -56 for the first row, -168
        // for the second. A plate 100 high thus leaves 6 free above and below.
        SceneObject* row =
            Node(scene, "Row" + std::to_string(i + 1), list, {kCardWidth - 80, kAchievementRowHeight - 12},
                 {0, -kAchievementRowHeight * (static_cast<float>(i) + 0.5f)}, {0.5f, 1});
        Rounded(row, 22, kRowPlate);
        AchievementsPopup::Row r;
        r.root = row;
        auto* badge = Node(scene, "Badge", row, {36, 36}, {40, 0}, {0, 0.5f});
        auto* badgeImage = badge->AddComponent<Image>();
        badgeImage->raycastTarget = false;
        auto* disc = badge->AddComponent<RoundedPlate>();
        disc->shape = RoundedPlate::Shape::Disc;
        disc->Refresh();
        r.badge = badgeImage;
        auto line = [&](const char* name, Vec2 size, Vec2 pos, Vec2 anchor, int fontSize, Color color, TextAnchor align,
                        bool bold) {
            SceneObject* o = Node(scene, name, row, size, pos, anchor);
            // The pivot moves to the side the line is anchored to, so pos gives the text's outer
            // edge, not its centre. In a row 780 wide, Name covers 80 to 540 and State 550 to 750,
            // so they do not overlap.
            LayoutRect::Of(*o)->SetPivot({anchor.x, 0.5f});
            TextLabel* label = SceneKit::FittedLabel(o, "", fontSize, color, align);
            label->raycastTarget = false;
            return bold ? SceneKit::Bold(label) : label;
        };
        r.name = line("Name", {460, 44}, {80, 18}, {0, 0.5f}, 36, kInk, TextAnchor::MiddleLeft, true);
        r.detail = line("Detail", {420, 36}, {80, -20}, {0, 0.5f}, 28, kMuted, TextAnchor::MiddleLeft, false);
        r.state = line("State", {200, 40}, {-30, 18}, {1, 0.5f}, 32, kInk, TextAnchor::MiddleRight, false);
        r.progress = line("Progress", {220, 36}, {-30, -20}, {1, 0.5f}, 28, kMuted, TextAnchor::MiddleRight, false);
        // The row is copied into the list, so its pointers must be filled in before this.
        popup->rows.push_back(r);
    }
    return popup;
}

// The card has a fixed height of 620. Its last line ends 410 below the top, and the close button
// begins at 475.
LeaderboardPopup* BuildLeaderboardPopup(Scene& scene, SceneObject* parent) {
    SceneObject* obj = Cover(scene, "LeaderboardPopup", parent);
    auto* popup = obj->AddComponent<LeaderboardPopup>();
    SceneObject* card = PopupCard(scene, obj, "Leaderboard", 620, Closer(popup));
    popup->best = Text(Node(scene, "Best", card, {kCardWidth - 80, 90}, {0, -140 - 80}, {0.5f, 1}), "", 56, kInk);
    popup->submissions =
        Text(Node(scene, "Submissions", card, {kCardWidth - 80, 60}, {0, -140 - 170}, {0.5f, 1}), "", 36, kInk);
    popup->recent = Text(Node(scene, "Recent", card, {kCardWidth - 80, 60}, {0, -140 - 240}, {0.5f, 1}), "", 34, kInk);
    return popup;
}

}  // namespace

// A second call returns the existing instance and creates nothing, so no handler is joined to the
// signal twice.
ServicesInit& AddServices(Scene& scene) {
    if (ServicesInit* existing = ServicesInit::Instace()) return *existing;

    SceneObject* services = scene.CreateObject("Services");
    auto* init = services->AddComponent<ServicesInit>();
    auto* crash = services->AddComponent<CrashReportInit>();
    auto* analytics = services->AddComponent<AnalyticsLogEvent>();
    auto* remote = services->AddComponent<RemoteConfigFetcher>();
    auto* push = services->AddComponent<PushNotification>();
    push->bundleID_ForAndroid = kBundleIdAndroid;
    push->appID_ForApple = kAppIdApple;
    services->AddComponent<ALManager>();
    services->AddComponent<GameServicesInitializer>();
    scene.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    scene.CreateObject("PushNotificationScript")->AddComponent<PushNotificationScript>();

    // The house-ad data joins these once it exists (its OnServicesInit goes before the remote
    // configuration's).
    Listen(*init, crash, &CrashReportInit::OnServicesInit, "CrashReportInit");
    // Listeners run in the order they join, so crash reporting is set up before these and the
    // remote configuration comes last.
    Listen(*init, analytics, &AnalyticsLogEvent::OnServicesInit, "AnalyticsLogEvent");
    Listen(*init, push, &PushNotification::OnServicesInit, "PushNotification");
    Listen(*init, remote, &RemoteConfigFetcher::AfterInit, "RemoteConfigFetcher");
    return *init;
}

AchievementsPopup* AddGameServicesPopups(Scene& scene, SceneObject* parent, Tallowcraft::PopupManager& popups) {
    AchievementsPopup* achievements = BuildAchievementsPopup(scene, parent);
    LeaderboardPopup* leaderboard = BuildLeaderboardPopup(scene, parent);
    // These names are the keys the view callbacks below pass to Show, so both places must change
    // together.
    popups.popupInfos.push_back({"achievements", achievements});
    popups.popupInfos.push_back({"leaderboard", leaderboard});

    platform::GameServicesClient& client = platform::GameServicesClient::Default();
    // Only the local implementation is given the ids and names of the achievements here; with
    // another client the cast gives null and the step is skipped.
    if (auto* local = dynamic_cast<platform::LocalGameServices*>(&client)) {
        std::vector<std::pair<std::string, std::string>> catalogue;
        for (const AchievementConfig& a : GameServicesIds::Achievements()) catalogue.emplace_back(a.id, a.name);
        local->SetAchievementCatalogue(std::move(catalogue));
    }
    // The client is not part of the scene and keeps the callbacks, so they must not rely on the
    // popup manager still being there.
    Ref<Tallowcraft::PopupManager> manager(&popups);
    client.SetAchievementsView([manager](const std::vector<platform::AchievementState>& states) {
        // std::any stores a copy of the states, so the popup does not depend on the client's list.
        // Whoever reads it must cast to exactly this vector type.
        if (manager) manager->Show("achievements", Tallowcraft::PopupValues{std::any(states)});
    });
    client.SetLeaderboardView([manager](const platform::LeaderboardState& board) {
        if (manager) manager->Show("leaderboard", Tallowcraft::PopupValues{std::any(board)});
    });
    // The leaderboard popup is not returned; it is reached through the manager by its name.
    return achievements;
}

}  // namespace Lexiweave
