/*
 * Fills two popups, one listing achievements and one showing leaderboard results, from the data
 * passed in when they open. Each OnShowing activates the object, takes the first input value if it
 * has the expected type, and writes labels from it; OnHiding deactivates the object before the
 * base class finishes hiding. Missing data is a normal case and gives an empty list or a "No
 * points yet" text. The milestone and progress texts come from the achievement's key, not from the
 * client's data.
 */
#include "framework/services/GameServicesPopups.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "framework/services/ALManager.h"
#include "framework/services/GameServicesIds.h"
#include "platform/gameservices/GameServicesClient.h"

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so absent, empty
// and wrongly typed input all reach the caller as null. The stored type must be exactly T. The
// result points into the caller's values and must not outlive them.
template <class T>
const T* FirstValue(const std::optional<Tallowcraft::PopupValues>& values) {
    if (!values || values->empty()) return nullptr;
    return std::any_cast<T>(&values->front());
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void AchievementsPopup::VisitRefs(engine::RefVisitor& v) {
    v(summary);
    for (Row& row : rows) v(row.root)(row.name)(row.state)(row.badge)(row.detail)(row.progress);
}

namespace {

// What the achievement asks of the player, from the milestone that unlocks it.
std::string Asks(const std::string& key) {
    const int level = ALManager::MilestoneLevel(key);
    // A level of 0 or less means the key has no milestone, so the label is left blank.
    if (level <= 0) return "";
    if (const char* pack = ALManager::MilestonePack(key))
        return "Finish " + std::string(pack) + " (level " + std::to_string(level) + ")";
    return "Complete level " + std::to_string(level);
}

// How far the player is: levels completed of the levels it takes.
std::string Progress(const std::string& key, const std::function<int()>& levelsCompleted) {
    const int level = ALManager::MilestoneLevel(key);
    if (level <= 0 || !levelsCompleted) return "";
    // The clamp keeps a player past the milestone from showing more than it takes: for level 25,
    // 12 completed gives "12 / 25 levels" and 40 gives "25 / 25 levels". The check above also
    // ensures the upper bound is not below the lower one.
    const int done = std::clamp(levelsCompleted(), 0, level);
    return std::to_string(done) + " / " + std::to_string(level) + " levels";
}

}  // namespace

void AchievementsPopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    Object().SetActive(true);
    // A static empty list gives the reference below something lasting to bind to when there is no
    // usable input.
    static const std::vector<platform::AchievementState> kNone;
    const auto* given = FirstValue<std::vector<platform::AchievementState>>(inData);
    const std::vector<platform::AchievementState>& states = given ? *given : kNone;

    // The summary counts the whole list, including achievements for which there is no row.
    std::size_t unlocked = 0;
    for (const auto& a : states) unlocked += a.unlocked ? 1 : 0;
    SetText(summary, std::to_string(unlocked) + " of " + std::to_string(states.size()) + " unlocked");

    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        if (engine::SceneObject* root = row.root.Get()) root->SetActive(i < states.size());
        // A hidden row keeps its old texts; they are rewritten before it is shown with an
        // achievement again.
        if (i >= states.size()) continue;
        const platform::AchievementState& a = states[i];
        const std::string key = GameServicesIds::AchievementKey(a.id);
        SetText(row.name, a.name);
        SetText(row.detail, Asks(key));
        SetText(row.progress, Progress(key, levelsCompleted));
        SetText(row.state, a.unlocked ? "Unlocked" : "Locked");
        if (row.state) row.state->SetColor(a.unlocked ? unlockedColor : lockedTextColor);
        if (row.badge) row.badge->SetColor(a.unlocked ? unlockedColor : lockedColor);
    }
}

void AchievementsPopup::OnHiding() {
    Object().SetActive(false);
    Popup::OnHiding();
}

void LeaderboardPopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    Object().SetActive(true);
    const auto* board = FirstValue<platform::LeaderboardState>(inData);
    // The points by the name and the star the home screen and the level-complete card show them with.
    if (board == nullptr || !board->best) {
        // All three labels are written here too, so nothing from an earlier showing stays visible.
        SetText(best, "No points yet");
        SetText(submissions, "");
        SetText(recent, "");
        return;
    }
    SetText(best, "Best  \u2605 " + std::to_string(*board->best) + " points");
    SetText(submissions, "Sent " + std::to_string(board->submissions) + (board->submissions == 1 ? " time" : " times"));
    // Walks backwards from the end of the list and stops after five: 10, 20, 30, 40, 50, 60 gives
    // 60, 50, 40, 30, 20.
    std::string line;
    // Newest first.
    for (auto it = board->recent.rbegin(); it != board->recent.rend() && it - board->recent.rbegin() < 5; ++it) {
        line += (line.empty() ? "" : "   ") + std::to_string(*it);
    }
    SetText(recent, line.empty() ? "" : "Latest  " + line);
}

void LeaderboardPopup::OnHiding() {
    Object().SetActive(false);
    Popup::OnHiding();
}
