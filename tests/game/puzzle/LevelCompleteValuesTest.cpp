// The level-complete popup's values cross the popup manager packed in their fixed order: they
// come out as they went in, and values of any other shape are refused by name instead of being
// read as zeros.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/puzzle/LevelCompleteValues.h"
#include "kit/GameWorld.h"

using namespace lexitest;
using Tallowcraft::PopupValues;

namespace {

// A round trip alone would still pass if packing and unpacking changed their order together, so
// two positions are also checked by index.
TEST(LevelCompleteValues, PackedAndUnpackedTheyComeOutAsTheyWentIn) {
    GameWorld w;
    w.packs = {Pack("P", {Category("c", {ListLevel("l", "AB", {"AB"})})})};
    w.Start();
    PackInfo& pack = w.gc->packInfos[0];
    LevelCompleteValues in;
    // The level points into the controller's own pack list, which is why pack is a reference and
    // not a copy.
    in.level = std::make_shared<ActiveLevel>(&pack, &pack.categoryInfos[0], &pack.categoryInfos[0].LevelDatas()[0]);
    in.replay = true;
    in.pointsBefore = 40;
    in.pointsAwarded = 9;
    // The amounts fit together as in play: 500 + 25 = 525 after the category prize, then 525 + 3 =
    // 528 after the extra coins.
    in.categoryCoins = 25;
    in.coinsBeforeCategory = 500;
    in.coinsAfterCategory = 525;
    in.extraCoins = 3;
    in.coinsBeforeExtra = 525;
    in.coinsAfterExtra = 528;
    in.lastLevel = true;

    const PopupValues packed = in.Pack();
    ASSERT_EQ(packed.size(), 11u);
    EXPECT_EQ(std::any_cast<int>(packed[5]), 500) << "the order the popup's values have always had";
    EXPECT_EQ(std::any_cast<bool>(packed[10]), true);

    const LevelCompleteValues out = LevelCompleteValues::Unpack(packed);
    // Compares shared pointers, so the very same level object must come out, not an equal one.
    EXPECT_EQ(out.level, in.level);
    EXPECT_EQ(out.replay, in.replay);
    EXPECT_EQ(out.pointsBefore, 40);
    EXPECT_EQ(out.pointsAwarded, 9);
    EXPECT_EQ(out.categoryCoins, 25);
    EXPECT_EQ(out.coinsBeforeCategory, 500);
    EXPECT_EQ(out.coinsAfterCategory, 525);
    EXPECT_EQ(out.extraCoins, 3);
    EXPECT_EQ(out.coinsBeforeExtra, 525);
    EXPECT_EQ(out.coinsAfterExtra, 528);
    EXPECT_EQ(out.lastLevel, true);

    // The values are optional so that a popup opened with none at all can be a case; it is
    // reported as 0 values.
    struct Case {
        const char* what;
        std::optional<PopupValues> values;
        const char* message;
    };
    PopupValues shortOne = packed;
    shortOne.pop_back();
    PopupValues longCoins = packed;
    // std::any_cast asks for the exact type, so a long is refused even though 525 is the right
    // number.
    longCoins[6] = std::any(525L);
    PopupValues noLevel = packed;
    // An empty pointer still has the right type, so only a separate check for null can refuse it.
    noLevel[0] = std::any(std::shared_ptr<ActiveLevel>());
    const Case cases[] = {
        {"none", std::nullopt, "Opened with 0 values, not 11"},
        {"ten values", shortOne, "Opened with 10 values, not 11"},
        {"a long where an int goes", longCoins, "Value 6 is not of its type"},
        {"no level", noLevel, "Opened without the completed level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LevelCompleteValues::Unpack(c.values);
            ADD_FAILURE() << "unpacked";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
