#pragma once
// The daily gift: a random number of coins once per calendar day (UTC). The manager keeps the
// date of the last gift in the save file, says whether a new one is due, picks it, and pays it
// through the game controller once the player has collected it from the gift popup: the coins
// arrive as they land on the counter, and the date reaches the file in the same write.
//
// "Now" is the engine's wall clock, which tests set by hand.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Picture.h"
#include "framework/foundation/ISaveable.h"
#include "framework/foundation/SingletonComponent.h"

namespace Tallowcraft {

// A stored date that is not an exact "yyyyMMdd".
class GiftDateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DailyGiftManager : public SingletonComponent<DailyGiftManager>, public ISaveable {
public:
    static constexpr const char* kSaveId = "daily_gift_manager_new";
    static constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

    struct GiftInfo {
        std::string giftId;  // "coin" for coins
        int giftAmount = 0;  // the amount of the last pick
        std::shared_ptr<const engine::Picture> giftImage;
        int coinGiftMin = 20;
        int coinGiftMax = 200;  // never drawn
    };

    bool debugShowPopup = false;
    std::vector<GiftInfo> giftInfos;
    // The UTC date of the last gift, "yyyyMMdd".
    std::string lastGiftTimestampNew;

    // True only in a debug build with debugShowPopup set.
    bool Debug_ShowPopup() const;

    // Chooses a gift and its amount; nothing is paid or dated until PayGift.
    GiftInfo& PickGift();
    // Pays a picked gift `delay` seconds from now and dates it today (the date is saved with the
    // coins). It runs on the manager, so it completes after the popup has closed.
    void PayGift(int amount, float delay);
    // A gift drawn as a pick draws it, neither paid nor dated: what a box not chosen held.
    GiftInfo SampleGift() const;

    // Whether a gift is due: from 00:00 UTC of the day after the last gift. Throws
    // GiftDateFormatError when the stored date does not parse.
    //
    // A clock set back does not make a new day: a stored date up to a day ahead of today is
    // simply not due. A stored date further ahead (a clock that was set wrong when the last gift
    // was taken) would block the gift until that day comes, so today is taken as the day of the
    // last gift instead and the next gift is due tomorrow.
    bool CheckTimestamp();

    std::string SaveId() const override { return kSaveId; }
    SaveMap Save() override;
    // False when the save file holds no record of the manager (the date is then today's).
    bool LoadSave();

    // "yyyyMMdd" of the UTC day holding the instant (ms since the epoch).
    static std::string FormatDate(std::int64_t wallMs);
    // Midnight UTC of an exact "yyyyMMdd" date, in ms since the epoch; throws GiftDateFormatError.
    static std::int64_t ParseDate(const std::string& text);

    void OnCreate() override;

private:
    void SetTimestamp();
    engine::Routine GiveTheGifts(int amount, float delay);
};

}  // namespace Tallowcraft
