// "Main_Grid"'s statistics screen: the home screen's StatsButton and the settings' row open it,
// it shows the figures of the history beside the player, a level finished since shows at the next
// visit, the keyboard walks its cards, and its plots take the colours of the comfort settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MainGridRun.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/PlayerSettings.h"
#include "framework/ui/PopupManager.h"
#include "game/content/CalendarDate.h"
#include "menus/StatisticsScreen.h"
#include "scenes/AccessibleTheme.h"

using namespace Lexiweave;
using engine::Key;
using maingrid::GameRun;

namespace {

struct StatisticsTest : maingrid::DataFolderTest {
    StatisticsTest() : DataFolderTest("lexi_stats") {}

    // A history of three levels and a daily puzzle, the last two days before the run's today.
    void SeedHistory(int today) {
        const std::string d1 = CalendarDate::FromDays(today - 1).Iso(), d0 = CalendarDate::FromDays(today).Iso();
        std::ofstream(dataDir + "/history.jsonl")
            << R"({"lexiweave_history":1,"since":"2023-01-05","levels":40,"dailies":1,"words":300,"bonus":60,)"
               R"("hints":12,"level_seconds":4000})"
            << "\n"
            << R"({"kind":"level","day":")" << d1
            << R"(","level":1,"pack":0,"seconds":60,"words":3,"bonus":1,"hints":0,"letters":[0,0,0,3]})"
            << "\n"
            << R"({"kind":"level","day":")" << d0
            << R"(","level":2,"pack":0,"seconds":90,"words":4,"bonus":0,"hints":1,"letters":[0,0,0,2,2]})"
            << "\n"
            << R"({"kind":"level","day":")" << d0
            << R"(","level":60,"pack":1,"seconds":200,"words":5,"bonus":2,"hints":0,"letters":[0,0,0,1,4]})"
            << "\n"
            << R"({"kind":"daily","day":")" << d0 << R"(","date":")" << d1
            << R"(","seconds":300,"words":9,"bonus":0,"hints":0,"letters":[0,0,0,4,5]})"
            << "\n";
    }
    static StatisticsScreen& Stats(GameRun& run) { return *run.eng->FindAll<StatisticsScreen>(true).at(0); }
};

}  // namespace

TEST_F(StatisticsTest, TheHomeScreensButtonOpensTheFiguresOfTheHistory) {
    // The runs' manual clock starts on the same instant every time.
    const int today = static_cast<int>(CalendarDate::OfWallMs(engine::ManualClock().WallMs()).Days());
    SeedHistory(today);
    GameRun run(dataDir, std::nullopt);
    run.Frames(30);
    ASSERT_EQ(run.Screen(), "main");
    run.Tap("StatsButton");
    run.Frames(30);
    ASSERT_EQ(run.Screen(), "statistics");
    StatisticsScreen& s = Stats(run);
    // The totals keep what the history's first line says beyond its lines.
    EXPECT_EQ(s.levelsText->Text(), "40");
    EXPECT_EQ(s.dailiesText->Text(), "1");
    EXPECT_EQ(s.wordsText->Text(), "300");
    EXPECT_EQ(s.averageText->Text(), "1:40");
    EXPECT_EQ(s.sinceText->Text(), "Since 5 Jan 2023");
    EXPECT_EQ(s.perDay->Values().size(), 30u);
    EXPECT_EQ(s.perDay->Values().back(), 2.0f);
    EXPECT_EQ(s.perDay->Values()[28], 1.0f);
    EXPECT_EQ(s.perDaySummary->Text(), "3 levels in 30 days; the best day had 2.");
    EXPECT_EQ(s.perDayDates.back()->Text(), "Today");
    // A row for every pack of the game; the two played hold their times.
    ASSERT_EQ(s.byPack->Groups().size(), run.Game().packInfos.size());
    EXPECT_EQ(s.byPack->Groups()[0], (std::vector<float>{60, 90}));
    EXPECT_EQ(s.byPack->Groups()[1], (std::vector<float>{200}));
    EXPECT_EQ(s.packNames[1]->Text(), run.Game().packInfos[1].packName);
    EXPECT_EQ(s.calendar->Columns(), StatisticsScreen::kWeeks);
    const int column = StatisticsScreen::kWeeks - 1, row = CalendarDate::FromDays(today).Weekday();
    EXPECT_EQ(s.calendar->LevelAt(column, row), 2);
    EXPECT_TRUE(s.calendar->MarkedAt(row == 0 ? column - 1 : column, row == 0 ? 6 : row - 1));
    EXPECT_EQ(s.calendarSummary->Text(), "2 days played in 16 weeks; 1 daily puzzle solved.");
    EXPECT_EQ(s.letters->Values()[1], 10.0f) << "words of 3 letters";
    EXPECT_EQ(s.letters->Values()[2], 11.0f);
    EXPECT_EQ(s.lettersSummary->Text(), "21 words found; most of them have 4 letters.");

    // A level played now shows at the next visit.
    run.Back();
    run.Frames(30);
    EXPECT_EQ(run.Screen(), "main");
    run.Game().StartLevel(1);
    ScreenManager::Instance()->Show("game");
    run.Frames(30);
    const std::vector<WordData>& words = run.Game().CurrentActiveLevel()->levelData->Words();
    for (const WordData& w : words) run.Swipe(w.Word());
    run.Frames(60);
    run.Back();  // the level-complete card
    run.Frames(30);
    ScreenManager::Instance()->Home();
    run.Frames(30);
    run.Tap("StatsButton");
    run.Frames(30);
    EXPECT_EQ(s.levelsText->Text(), "41");
    EXPECT_EQ(s.perDay->Values().back(), 3.0f);
}

TEST_F(StatisticsTest, TheSettingsRowOpensItAndTheKeyboardWalksItsCards) {
    GameRun run(dataDir, std::nullopt);
    run.Frames(30);
    run.Tap("SettingsButton");
    run.Frames(40);
    run.Tap("StatisticsRow");
    run.Frames(40);
    EXPECT_EQ(run.Screen(), "statistics");
    EXPECT_TRUE(PopupManager::Instance()->ActivePopups().empty()) << "the settings closed on the way";
    StatisticsScreen& s = Stats(run);
    EXPECT_EQ(s.perDaySummary->Text(), "No levels solved in the last 30 days yet.");
    EXPECT_EQ(s.sinceText->Text(), "Your statistics begin with the first level you finish.");

    // Tab goes through the back button and the cards; a card taken into focus is scrolled to.
    FocusNavigator* focus = run.eng->FindActive<FocusNavigator>();
    ASSERT_NE(focus, nullptr);
    std::vector<std::string> stops;
    for (int i = 0; i < 8; ++i) {
        run.Key(Key::Tab);
        if (engine::Button* b = focus->Focused()) stops.push_back(b->Object().Name());
    }
    for (const char* card : {"TotalsCard", "LevelsPerDayCard", "TimeByPackCard", "CalendarCard", "LettersCard"}) {
        EXPECT_NE(std::find(stops.begin(), stops.end(), card), stops.end()) << card;
    }
    run.Back();
    run.Frames(30);
    EXPECT_EQ(run.Screen(), "main");
}

TEST_F(StatisticsTest, ThePlotsTakeTheColoursOfTheComfortSettings) {
    GameRun run(dataDir, std::nullopt);
    run.Frames(5);
    StatisticsScreen& s = Stats(run);
    EXPECT_EQ(s.LookIndex(), 0);
    struct Case {
        bool high, colorBlind;
        int look;
    };
    for (const Case c : {Case{false, true, 1}, Case{true, false, 2}, Case{true, true, 3}, Case{false, false, 0}}) {
        PlayerSettings::SetHighContrast(c.high);
        PlayerSettings::SetColorBlindPalette(c.colorBlind);
        run.Frames(1);
        ASSERT_EQ(s.LookIndex(), c.look);
        const StatisticsScreen::Look& look = s.looks[static_cast<std::size_t>(c.look)];
        EXPECT_EQ(s.perDay->barColor, look.bar);
        EXPECT_EQ(s.letters->highlightColor, look.highlight);
        EXPECT_EQ(s.byPack->edgeColor, look.boxEdge);
        EXPECT_EQ(s.calendar->ramp[3], look.ramp[3]);
        EXPECT_EQ(s.calendarKey->markColor, look.mark);
    }
    // Every look's plots stand out of the white card: bars at 3:1 or more.
    for (const StatisticsScreen::Look& look : s.looks) {
        EXPECT_GE(AccessibleTheme::ContrastRatio(look.bar, engine::Color::White()), 3.0);
        EXPECT_GE(AccessibleTheme::ContrastRatio(look.highlight, engine::Color::White()), 3.0);
        EXPECT_GE(AccessibleTheme::ContrastRatio(look.ramp[4], engine::Color::White()), 3.0);
    }
}
