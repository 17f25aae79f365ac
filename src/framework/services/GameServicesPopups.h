#pragma once
// The game-services client's achievements and leaderboard screens, shown as the game's own
// popups. The client hands its data to the view handlers; the scene opens these popups with it
// as the first input value (std::vector<platform::AchievementState> or platform::LeaderboardState).

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/ui/Popup.h"

class AchievementsPopup : public Tallowcraft::Popup {
public:
    struct Row {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::TextLabel> name;
        engine::Ref<engine::TextLabel> state;
        engine::Ref<engine::Graphic> badge;
        // What it asks ("Complete level 25") and how far the player is ("12 / 25 levels").
        engine::Ref<engine::TextLabel> detail;
        engine::Ref<engine::TextLabel> progress;
    };

    engine::Ref<engine::TextLabel> summary;
    // One row per listed achievement, top to bottom; rows beyond the list are hidden.
    std::vector<Row> rows;
    engine::Color unlockedColor = engine::Color::FromHex(0xF2B632);
    engine::Color lockedColor = engine::Color::FromHex(0xB9BCCB);
    engine::Color lockedTextColor = engine::Color::FromHex(0x7D8196);
    // The player's last completed level, for the progress of each achievement; none shows none.
    std::function<int()> levelsCompleted;

    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void OnHiding() override;
    void VisitRefs(engine::RefVisitor& v) override;
};

class LeaderboardPopup : public Tallowcraft::Popup {
public:
    engine::Ref<engine::TextLabel> best;
    engine::Ref<engine::TextLabel> submissions;
    engine::Ref<engine::TextLabel> recent;

    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void OnHiding() override;
    void VisitRefs(engine::RefVisitor& v) override { v(best)(submissions)(recent); }
};
