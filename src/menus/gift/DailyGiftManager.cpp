/*
 * Works out from the UTC date whether a coin gift is due, draws one and pays it. The state behind
 * this is one date string, lastGiftTimestampNew: OnCreate fills it from the save or with today,
 * CheckTimestamp compares it with the clock, and PayGift moves it to today before the delayed
 * routine grants the coins. FormatDate and ParseDate carry dates between text and milliseconds,
 * both in whole UTC days.
 */
#include "menus/gift/DailyGiftManager.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/foundation/SaveManager.h"
#include "game/puzzle/GameController.h"

namespace Tallowcraft {

namespace {

using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

// Rounds down to midnight UTC. Unlike a truncating cast, floor also goes to the earlier midnight
// before 1970: -1 ms gives -86,400,000, not 0.
std::int64_t DayStart(std::int64_t wallMs) {
    const auto day = std::chrono::floor<Days>(std::chrono::milliseconds(wallMs));
    return std::chrono::duration_cast<std::chrono::milliseconds>(day).count();
}

}  // namespace

// An instant of 86,400,000 ms gives "19700102". Zero padding keeps month and day two digits wide,
// as ParseDate's fixed positions need.
std::string DailyGiftManager::FormatDate(std::int64_t wallMs) {
    const std::chrono::sys_days day{std::chrono::floor<Days>(std::chrono::milliseconds(wallMs))};
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

std::int64_t DailyGiftManager::ParseDate(const std::string& text) {
    bool digits = text.size() == 8;
    // With digits proven first, std::stoi below cannot throw on the pieces, so a bad text raises
    // only GiftDateFormatError.
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) throw GiftDateFormatError("[DailyGiftManager] \"" + text + "\" is not a date in the form yyyyMMdd");
    const int y = std::stoi(text.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(text.substr(4, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(text.substr(6, 2)));
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // Eight digits can still name no real day: "20230230" gets past the digit check and is refused
    // here.
    if (!ymd.ok()) throw GiftDateFormatError("[DailyGiftManager] \"" + text + "\" is not a day of the calendar");
    const std::chrono::sys_days day{ymd};
    return std::chrono::duration_cast<std::chrono::milliseconds>(day.time_since_epoch()).count();
}

void DailyGiftManager::OnCreate() {
    SetInstance();
    if (SaveManager::Exists()) {
        SaveManager::Instance()->Register(*this);
        LoadSave();
    } else {
        // Without a save manager the date starts as today, so the first gift comes due tomorrow.
        SetTimestamp();
    }
}

bool DailyGiftManager::Debug_ShowPopup() const {
#ifdef NDEBUG
    return false;
#else
    return debugShowPopup;
#endif
}

void DailyGiftManager::SetTimestamp() { lastGiftTimestampNew = FormatDate(engine::Time::WallClockMs()); }

bool DailyGiftManager::CheckTimestamp() {
    const std::int64_t now = engine::Time::WallClockMs();
    const std::int64_t last = ParseDate(lastGiftTimestampNew);
    const std::int64_t today = DayStart(now);
    // Both sides are midnights: if today is the 10th, a date of the 11th falls through and is not
    // due below, while the 12th is replaced by today.
    if (last > today + kDayMs) {
        const std::string stored = lastGiftTimestampNew;
        SetTimestamp();
        engine::Log::Warning("[DailyGiftManager] The last gift is dated " + stored + ", after today (" +
                             lastGiftTimestampNew + "); today counts as the day of the last gift");
        return false;
    }
    // A gift dated the 10th gives 86,399,999 ms in that day's last millisecond and exactly kDayMs
    // at 00:00 on the 11th, when it becomes due.
    return now - last >= kDayMs;
}

DailyGiftManager::GiftInfo& DailyGiftManager::PickGift() {
    if (giftInfos.empty())
        throw std::logic_error("[DailyGiftManager] There is no gift to pick: the gift list is empty");
    const int index = engine::Random::Range(0, static_cast<int>(giftInfos.size()));
    GiftInfo& info = giftInfos[static_cast<std::size_t>(index)];
    // The amount is written into the list entry itself, and the reference returned stays valid
    // only while giftInfos is not resized.
    info.giftAmount = engine::Random::Range(info.coinGiftMin, info.coinGiftMax);
    return info;
}

DailyGiftManager::GiftInfo DailyGiftManager::SampleGift() const {
    if (giftInfos.empty())
        throw std::logic_error("[DailyGiftManager] There is no gift to draw: the gift list is empty");
    // Draws on a copy, so the amount that the last pick left in the list entry is untouched.
    GiftInfo info = giftInfos[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(giftInfos.size())))];
    info.giftAmount = engine::Random::Range(info.coinGiftMin, info.coinGiftMax);
    return info;
}

void DailyGiftManager::PayGift(int amount, float delay) {
    // Dated now, so no second gift can be picked today; the date reaches the save file with the
    // save that the coin grant makes.
    SetTimestamp();
    StartRoutine(GiveTheGifts(amount, delay));
}

engine::Routine DailyGiftManager::GiveTheGifts(int amount, float delay) {
    co_await engine::Wait(delay);
    // Looked up after the wait, so no controller pointer is held while the routine sleeps.
    Lexiweave::GameController* game = Lexiweave::GameController::Instance();
    if (game == nullptr) {
        engine::Log::Error("[DailyGiftManager] No game controller to pay the gift of " + std::to_string(amount) +
                           " coins into");
        co_return;
    }
    game->GiveGiftCoins(amount);
}

SaveMap DailyGiftManager::Save() {
    SaveMap record(1);
    // LoadSave reads the date back under this same key.
    record.Add("timestamp", lastGiftTimestampNew);
    return record;
}

bool DailyGiftManager::LoadSave() {
    static const RecordShape kShape{{"timestamp", RecordShape::Kind::String}};
    const JsonNode record = SaveManager::Instance()->LoadSave(*this, kShape);
    if (!record.Exists()) {
        SetTimestamp();
        return false;
    }
    lastGiftTimestampNew = record["timestamp"].AsString();
    // A date the manager never wrote (a damaged or hand-edited file) would make every check fail;
    // it counts as a first start instead: no gift today, one tomorrow.
    try {
        ParseDate(lastGiftTimestampNew);
    } catch (const GiftDateFormatError& e) {
        engine::Log::Warning(std::string(e.what()) + "; the last gift is dated today");
        SetTimestamp();
    }
    // True even if the date was just replaced, because a record was found.
    return true;
}

}  // namespace Tallowcraft
