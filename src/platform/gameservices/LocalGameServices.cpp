/*
 * Plays the part of an online game service on the local machine, with timed start-up and sign-in
 * and with achievements and scores saved as JSON text. Control runs from Initialize through After
 * to the completion event, then on to SignIn when automatic sign-in is set. Unlocks, scores and
 * the two screens need a signed-in player, while the achievement and leaderboard queries read the
 * store at any time. They parse the stored text afresh on each call, so there is no cache to keep
 * in step.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "platform/common/DefaultService.h"
#include "platform/common/Settings.h"

namespace platform {

namespace {

constexpr const char* kAchievementsKey = "GameServices.Achievements";
constexpr std::size_t kRecentScores = 10;

std::string LeaderboardKey(const std::string& id) { return "GameServices.Leaderboard." + id; }

}  // namespace

// Any sign_in text but "failure" counts as success. delay_ms changes the sign-in wait only, held
// to its range: 900000 becomes 600000. The start-up wait keeps its default and the catalogue stays
// empty.
LocalGameServicesOptions LocalGameServicesOptions::FromSettings() {
    LocalGameServicesOptions o;
    const auto s = Settings::Section("game_services");
    o.signInSucceeds = Settings::Text(s, "sign_in", "success") != "failure";
    o.signInDelayMs = Settings::Number(s, "delay_ms", o.signInDelayMs, 0, Settings::kLongestDelayMs);
    return o;
}

LocalGameServices::LocalGameServices(LocalGameServicesOptions options) : options_(std::move(options)) {}

// Members go in reverse order of declaration: timer_ first, then alive_. Callbacks still queued on
// the main thread after that find the flag expired and do nothing.
LocalGameServices::~LocalGameServices() = default;

// The callers' fn holds a bare this, so the alive check must come right before the call, on the
// main thread where the client is used. The timer's callback touches only captured copies, not the
// client. mainThread_ has to be set first, which Initialize does.
void LocalGameServices::After(long ms, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    MainThread target = mainThread_;
    timer_.RunAfter(ms, [alive, target, fn = std::move(fn)]() mutable {
        target.Post([alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    });
}

// Handlers run in id order, which is the order of subscribing. Because of the copy, one removed by
// an earlier handler still runs this time, and one added meanwhile does not.
void LocalGameServices::Raise(const std::map<int, Event>& handlers) {
    // A copy: handlers unsubscribe themselves while being called.
    const auto copy = handlers;
    for (const auto& [id, handler] : copy) {
        engine::Engine::Guarded("game services event", "GameServices", handler);
    }
}

// Start-up completes once per client, so a handler added after that is not called. Both events
// draw ids from the same counter, so an id belongs to one event only.
int LocalGameServices::SubscribeInitializeComplete(Event handler) {
    const int id = nextId_++;
    initializeComplete_[id] = std::move(handler);
    return id;
}
void LocalGameServices::UnsubscribeInitializeComplete(int id) { initializeComplete_.erase(id); }
int LocalGameServices::SubscribeSignedInFailed(Event handler) {
    const int id = nextId_++;
    signedInFailed_[id] = std::move(handler);
    return id;
}
void LocalGameServices::UnsubscribeSignedInFailed(int id) { signedInFailed_.erase(id); }

void LocalGameServices::Initialize(const GameServicesConfig& config) {
    if (initializing_ || initialized_) {
        engine::Log::Warning("[GameServices] Initialize called again; ignored");
        return;
    }
    initializing_ = true;
    config_ = config;
    mainThread_ = MainThread::Current();
    After(options_.initializeDelayMs, [this] {
        initializing_ = false;
        // Set before the event, so a handler may already call SignIn; the automatic attempt below
        // then finds one running and returns.
        initialized_ = true;
        Raise(initializeComplete_);
        if (config_.autoSignIn) SignIn();
    });
}

void LocalGameServices::SignIn() {
    if (!initialized_) {
        engine::Log::Warning("[GameServices] Sign-in before the client is initialised; ignored");
        return;
    }
    if (signedIn_ || signingIn_) return;
    signingIn_ = true;
    After(options_.signInDelayMs, [this] {
        signingIn_ = false;
        // Read when the wait ends, so SetSignInSucceeds still counts during it. signingIn_ is
        // already cleared, which lets a failure handler try again at once.
        if (options_.signInSucceeds) {
            signedIn_ = true;
            engine::Log::Info("[GameServices] Player signed in");
        } else {
            engine::Log::Warning("[GameServices] Sign-in failed");
            Raise(signedInFailed_);
        }
    });
}

std::vector<std::string> LocalGameServices::StoredAchievements() const {
    // With exceptions off, broken text gives a discarded value, which is not an array, so the list
    // comes back empty. Entries that are not strings are skipped: ["a", 3, "b"] gives a and b.
    auto stored = nlohmann::json::parse(engine::Preferences::GetString(kAchievementsKey, "[]"), nullptr, false);
    std::vector<std::string> ids;
    if (!stored.is_array()) return ids;
    for (const auto& v : stored) {
        if (v.is_string()) ids.push_back(v.get<std::string>());
    }
    return ids;
}

void LocalGameServices::UnlockAchievement(const std::string& id) {
    if (!signedIn_) {
        engine::Log::Warning("[GameServices] Not signed in; achievement " + id + " not unlocked");
        return;
    }
    auto ids = StoredAchievements();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    engine::Preferences::SetString(kAchievementsKey, nlohmann::json(ids).dump());
    engine::Log::Info("[GameServices] Achievement unlocked: " + id);
}

void LocalGameServices::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
    if (!signedIn_) {
        engine::Log::Warning("[GameServices] Not signed in; score for " + leaderboardId + " not submitted");
        return;
    }
    LeaderboardState s = Leaderboard(leaderboardId);
    // The highest score wins. A first score of -5 becomes the best as it stands, because an empty
    // best is not treated as 0.
    s.best = s.best ? std::max(*s.best, score) : score;
    ++s.submissions;
    s.recent.push_back(score);
    // Drops the oldest from the front: with 10 kept and one added, the size is 11 and one goes.
    if (s.recent.size() > kRecentScores) s.recent.erase(s.recent.begin(), s.recent.end() - kRecentScores);
    nlohmann::json j{{"best", *s.best}, {"submissions", s.submissions}, {"recent", s.recent}};
    engine::Preferences::SetString(LeaderboardKey(leaderboardId), j.dump());
    engine::Log::Info("[GameServices] Score submitted to " + leaderboardId + ": " + std::to_string(score));
}

bool LocalGameServices::IsAchievementUnlocked(const std::string& id) const {
    auto ids = StoredAchievements();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<AchievementState> LocalGameServices::Achievements() const {
    const auto unlocked = StoredAchievements();
    auto isUnlocked = [&](const std::string& id) {
        return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
    };
    std::vector<AchievementState> out;
    for (const auto& [id, name] : options_.achievements) out.push_back({id, name.empty() ? id : name, isUnlocked(id)});
    // Unlocked ids the catalogue does not list still show (configured in an older build).
    for (const auto& id : unlocked) {
        // Searches the growing list, so an id stored twice is still shown once.
        const bool listed = std::any_of(out.begin(), out.end(), [&](const AchievementState& a) { return a.id == id; });
        if (!listed) out.push_back({id, id, true});
    }
    return out;
}

LeaderboardState LocalGameServices::Leaderboard(const std::string& leaderboardId) const {
    LeaderboardState s;
    s.id = leaderboardId;
    // Fields are checked one by one, so a damaged one keeps its default without losing the rest:
    // {"best":"x","submissions":3} gives no best and 3 submissions.
    auto j = nlohmann::json::parse(engine::Preferences::GetString(LeaderboardKey(leaderboardId), "{}"), nullptr, false);
    if (!j.is_object()) return s;
    if (auto it = j.find("best"); it != j.end() && it->is_number_integer()) s.best = it->get<std::int64_t>();
    if (auto it = j.find("submissions"); it != j.end() && it->is_number_integer()) {
        s.submissions = it->get<std::int64_t>();
    }
    if (auto it = j.find("recent"); it != j.end() && it->is_array()) {
        for (const auto& v : *it) {
            if (v.is_number_integer()) s.recent.push_back(v.get<std::int64_t>());
        }
    }
    return s;
}

bool LocalGameServices::ShowAchievementsUI() {
    if (!signedIn_ || !achievementsView_) return false;
    // The handler runs before this returns and gets a temporary list, so it must copy what it
    // wants to keep.
    achievementsView_(Achievements());
    return true;
}

bool LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!signedIn_ || !leaderboardView_) return false;
    leaderboardView_(Leaderboard(leaderboardId));
    return true;
}

GameServicesClient& GameServicesClient::Default() {
    return DefaultService<GameServicesClient>::Get(
        [] { return std::make_shared<LocalGameServices>(LocalGameServicesOptions::FromSettings()); });
}

void GameServicesClient::SetDefault(std::shared_ptr<GameServicesClient> client) {
    DefaultService<GameServicesClient>::Set(std::move(client));
}

}  // namespace platform
