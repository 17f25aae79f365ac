/*
 * Builds the popup with one row per entry of a FreeGamesButton, which supplies the names and
 * handles install presses by index. The card's height is worked out first from the number of
 * entries, and the rows and the Close button are then placed from its top edge. The finished popup
 * is returned inactive.
 */
#include "scenes/MoreAppsPopup.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ads/FreeGamesButton.h"
#include "framework/ui/Popup.h"
#include "scenes/MenuPopups.h"
#include "scenes/SceneKit.h"

namespace Lexiweave {

using namespace engine;
using namespace SceneKit;

namespace {

constexpr float kWidth = 860;
constexpr float kRowHeight = 88;
constexpr float kTop = 190;  // the band and a margin above the first row
// A colour per game for its badge, round the list.
constexpr Color kBadges[] = {Color::FromHex(0x5B4BC4), Color::FromHex(0x3FB66B), Color::FromHex(0xF2A93B),
                             Color::FromHex(0x3A7BD5), Color::FromHex(0xE5566E), Color::FromHex(0x2BB3A8)};

}  // namespace

Tallowcraft::Popup* BuildMoreAppsPopup(Scene& scene, SceneObject* parent) {
    SceneObject* root = MenuPopups::Backdrop(scene, Fill(scene, "MoreAppsPopup", parent));
    auto* popup = root->AddComponent<Tallowcraft::Popup>();
    popup->animDuration = 0.25f;
    popup->animType = Tallowcraft::Popup::AnimType::Fade;
    popup->canAndroidBackClosePopup = true;
    auto* list = root->AddComponent<FreeGamesButton>();

    // The card grows with the list: six entries would give 190 + 88 * 6 + 200 = 918. The last 200
    // units hold the Close button.
    const int count = FreeGamesButton::kStorePageCount;
    const float height = kTop + kRowHeight * static_cast<float>(count) + 200;
    SceneObject* card = MenuPopups::Card(scene, root, {kWidth, height}, 0);
    MenuPopups::TitleBand(scene, card, kWidth, "More Games");

    const Ref<FreeGamesButton> listRef(list);
    for (int i = 0; i < count; ++i) {
        // The half centres a row in its slot: row 0 lies at -234 and row 1 at -322 from the card's
        // top. Rows are 78 high in 88 high slots, so 10 units stay free between them.
        const float y = -kTop - kRowHeight * (static_cast<float>(i) + 0.5f);
        SceneObject* row =
            Ui(scene, "MoreApp" + std::to_string(i + 1), card, {kWidth - 80, kRowHeight - 10}, {0, y}, {0.5f, 1});
        if (i % 2 == 0) Plate(row, 24, Color::FromHex(0xEEEAF7));
        const std::string name = list->AppName(i);
        SceneObject* badge = Ui(scene, "Badge", row, {62, 62}, {50, 0}, {0, 0.5f});
        // The colours wrap round after six, so a seventh game gets the first one again.
        Round(badge, RoundedPlate::Shape::Disc, kBadges[i % std::size(kBadges)]);
        // Takes a single byte, so a name has to begin with a plain ASCII character. An empty name
        // gives an empty badge.
        Bold(Label(Fill(scene, "Initial", badge), name.substr(0, 1), 36, Color::White()));
        FittedLabel(Ui(scene, "Name", row, {460, 70}, {-70, 0}), name, 40, kPanelText, TextAnchor::MiddleLeft);
        WideButton install =
            MakeWideButton(scene, row, "InstallButton", {190, 66}, {290, 0}, "Install", 34, kGreen, kGreenDark);
        Bold(install.caption);
        // The handler captures the index by value and checks the Ref on each press, so a press
        // after the list is gone does nothing.
        OnClick(install.button, [listRef, i] {
            if (listRef) listRef->PressInstallButton(i);
        });
    }

    WideButton close =
        MakeWideButton(scene, card, "CloseButton", {340, 110}, {0, 100 - height}, "Close", 48, kGreen, kGreenDark);
    // Anchored to the top like the rows, so y = 100 - height puts the button's centre 100 units
    // above the card's bottom edge.
    LayoutRect::Of(*close.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(close.caption);
    const Ref<Tallowcraft::Popup> self(popup);
    OnClick(close.button, [self] {
        if (self) self->HideWithAction("close");
    });
    root->SetActive(false);
    return popup;
}

}  // namespace Lexiweave
