// The claw's saved values in the preferences: a total or a waiting pull stored as another kind of
// value than the machine writes (a damaged or foreign store) is logged and starts again from its
// first value, and the others are read as they are.

#include "ClawWorld.h"

#include "engine/ui/TextLabel.h"

using namespace clawtest;

namespace {

TEST(ClawRecord, AValueOfAnotherKindStartsAgainAndTheOthersAreKept) {
    ClawWorld w;
    Preferences::SetString("totalGold", "lots");
    Preferences::SetString("totalStar", "4");
    Preferences::SetInt("totalEnergy", 3);
    Preferences::SetInt("totalLife", 2);
    Preferences::SetInt(ClawGame::kPullKey, 7);
    w.Relaunch();
    w.Show();
    w.Seconds(1.0);
    EXPECT_EQ(Labels(w.Game()), (std::vector<std::string>{"100", "3", "0", "0", "0", "0", "2", "0"}));
    // Written again as the machine writes them, so the next run reads them without a word.
    EXPECT_EQ(Preferences::TypeOf("totalGold"), Preferences::ValueType::Int);
    EXPECT_EQ(Preferences::GetInt("totalGold"), 100);
    EXPECT_EQ(Preferences::TypeOf("totalStar"), Preferences::ValueType::Int);
    EXPECT_FALSE(Preferences::HasKey(ClawGame::kPullKey));
    EXPECT_FALSE(w.Game().PullPaid()) << "no pull is owed";
    EXPECT_TRUE(w.log->Sink().Contains("[ClawMachine] The saved totalGold is not a number; it starts again at 100"));
    EXPECT_TRUE(w.log->Sink().Contains("[ClawMachine] The saved totalStar is not a number; it starts again at 0"));
    EXPECT_TRUE(
        w.log->Sink().Contains("[ClawMachine] The saved pull under ClawPull is not a text; no pull is waiting"));

    w.Relaunch();
    EXPECT_EQ(w.log->Sink().Count(LogLevel::Warning), 0u);
}

}  // namespace
