/*
 * Keeps a short list of tallies by puzzle id, oldest first, beside running coin sums and a few
 * lesson flags, and turns them into the save's JSON and back. New tallies come from TallyOf, in
 * loading as in play, so the cap on the list holds for both. Load clears the old state first, so
 * nothing of an earlier game is left.
 */
#include "game/puzzle/PlayRecord.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Lexiweave {

namespace {

// Clamped before the cast narrows it: a saved -5 reads as 0 and 3000000000 as INT_MAX.
int Counter(const JsonNode& value) { return static_cast<int>(std::clamp<std::int64_t>(value.AsLong(), 0, INT_MAX)); }

long long BigCounter(const JsonNode& value) { return std::max<std::int64_t>(value.AsLong(), 0); }

}  // namespace

// The reference points into the vector, so don't hold it across a later TallyOf, Drop or Load,
// which may move or erase the entries.
PlayRecord::Tally& PlayRecord::TallyOf(const std::string& puzzleId) {
    for (Tally& t : tallies) {
        if (t.id == puzzleId) return t;
    }
    if (tallies.size() >= kMaxTallies) tallies.erase(tallies.begin());
    tallies.push_back(Tally{puzzleId, 0, 0});
    return tallies.back();
}

const PlayRecord::Tally* PlayRecord::Find(const std::string& puzzleId) const {
    for (const Tally& t : tallies) {
        if (t.id == puzzleId) return &t;
    }
    return nullptr;
}

void PlayRecord::Drop(const std::string& puzzleId) {
    tallies.erase(
        std::remove_if(tallies.begin(), tallies.end(), [&puzzleId](const Tally& t) { return t.id == puzzleId; }),
        tallies.end());
}

void PlayRecord::CountCoins(const Tallowcraft::CoinChange& change) {
    if (change.reason == Tallowcraft::CoinReason::Restored || change.reason == Tallowcraft::CoinReason::Set) return;
    // Balances of 100 before and 70 after give -30, and subtracting that below adds 30 to the
    // coins spent.
    const long long delta = static_cast<long long>(change.after) - change.before;
    if (delta > 0) coinsEarned += delta;
    if (delta < 0) coinsSpent -= delta;
}

void PlayRecord::Load(const JsonNode& json, bool returningPlayer) {
    tallies.clear();
    coinsEarned = coinsSpent = 0;
    bonusMeter = 0;
    // These defaults stand when there is no record to read; 7 marks all three hint buttons as
    // already named.
    handLessonDone = returningPlayer;
    hintNamesShown = returningPlayer ? 7 : 0;
    if (!json.IsObject()) return;
    for (const JsonNode& entry : json["puzzles"].AsArray()) {
        const std::string id = entry["id"].AsString();
        // Of two entries with the same id the first wins.
        if (id.empty() || Find(id) != nullptr) continue;
        Tally& t = TallyOf(id);
        t.seconds = Counter(entry["seconds"]);
        t.hints = Counter(entry["hints"]);
    }
    coinsEarned = BigCounter(json["coins_earned"]);
    coinsSpent = BigCounter(json["coins_spent"]);
    bonusMeter = Counter(json["bonus_meter"]);
    handLessonDone = json["hand_lesson_done"].AsBool();
    hintNamesShown = Counter(json["hint_names_shown"]) & 7;
}

SaveMap PlayRecord::Save() {
    SaveList puzzles;
    puzzles.reserve(tallies.size());
    // Written in list order, so that loading restores which puzzle is the oldest.
    for (const Tally& t : tallies) {
        SaveMap entry(3);
        entry.Add("id", t.id);
        entry.Add("seconds", t.seconds);
        entry.Add("hints", t.hints);
        puzzles.emplace_back(std::move(entry));
    }
    SaveMap map(7);
    map.Add("version", kVersion);
    map.Add("puzzles", std::move(puzzles));
    map.Add("coins_earned", static_cast<std::int64_t>(coinsEarned));
    map.Add("coins_spent", static_cast<std::int64_t>(coinsSpent));
    map.Add("bonus_meter", bonusMeter);
    map.Add("hand_lesson_done", handLessonDone);
    map.Add("hint_names_shown", hintNamesShown);
    return map;
}

}  // namespace Lexiweave
