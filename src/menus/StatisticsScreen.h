#pragma once
// The statistics screen: the player's totals (levels and dailies solved, words and bonus words
// found, hints used, the average time of a level, coins earned and spent) over four plots drawn by
// our own UI, from the history of play: levels solved on each of the last 30 days, the time of each
// level by pack, a calendar of the last weeks shaded by how much was played with a dot on the days
// whose daily puzzle was solved, and the letters of the words found. Each plot has a line saying in
// words what it shows. It is filled every time the screen is shown and redrawn in the colours the
// comfort settings ask for (high contrast, the colour-blind-safe palette).

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/ui/BarChart.h"
#include "framework/ui/BoxPlot.h"
#include "framework/ui/HeatMap.h"

namespace Lexiweave {

class GameController;

class StatisticsScreen : public engine::Component {
public:
    static constexpr int kDays = 30;
    static constexpr int kWeeks = 16;
    // The letters plot's columns: words of 2 to 9 letters, and 10 or more.
    static constexpr int kFewestLetters = 2;
    static constexpr int kLetterColumns = 9;

    // The colours of the plots; the scene sets one for each mix of the two comfort settings.
    struct Look {
        engine::Color bar, highlight, grid, barOutline;
        engine::Color boxFill, boxEdge, median, dot, dotRim;
        std::array<engine::Color, Tallowcraft::HeatMap::kLevels> ramp;
        engine::Color mark, markRim, cellOutline;
    };
    // [0] as drawn, [1] colour-blind safe, [2] high contrast, [3] both.
    std::array<Look, 4> looks{};

    // The id of the screen this fills when it is shown.
    std::string screenId = "statistics";
    engine::Ref<GameController> game;
    // The screen's title, in the top bar (over the band high contrast lays under the bar): faded in
    // while this screen is shown.
    engine::Ref<engine::SceneObject> title;
    float titleFadeSeconds = 0.35f;

    // Totals.
    engine::Ref<engine::TextLabel> levelsText, dailiesText, wordsText, bonusText, hintsText, averageText, earnedText,
        spentText, sinceText;

    // Levels a day: the bars, the line in words, the scale's top, and the dates under the bars
    // (placed under the days they name, evenly from the first day to today).
    engine::Ref<Tallowcraft::BarChart> perDay;
    engine::Ref<engine::TextLabel> perDaySummary, perDayTop;
    std::vector<engine::Ref<engine::TextLabel>> perDayDates;

    // Time by pack: the plot (every pack of the content, one under the other), its line, the scale's
    // middle and top, and one caption a pack.
    engine::Ref<Tallowcraft::BoxPlot> byPack;
    engine::Ref<engine::TextLabel> byPackSummary, byPackMiddle, byPackTop;
    std::vector<engine::Ref<engine::TextLabel>> packNames;

    // The calendar, its line, the months over their first week, and its key (five squares and a dot).
    engine::Ref<Tallowcraft::HeatMap> calendar;
    engine::Ref<engine::TextLabel> calendarSummary;
    std::vector<engine::Ref<engine::TextLabel>> monthNames;
    engine::Ref<Tallowcraft::HeatMap> calendarKey, calendarMarkKey;

    // Letters a word: the bars, the line, the scale's top, one caption a column.
    engine::Ref<Tallowcraft::BarChart> letters;
    engine::Ref<engine::TextLabel> lettersSummary, lettersTop;
    std::vector<engine::Ref<engine::TextLabel>> letterNames;

    // Fills every figure from the history now.
    void Refresh();
    // Puts the colours of the comfort settings on the plots.
    void ApplyLook();
    int LookIndex() const { return lookIndex; }

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void RefreshTotals(const GameController& gc);
    void RefreshPerDay(const GameController& gc, int today);
    void RefreshByPack(const GameController& gc);
    void RefreshCalendar(const GameController& gc, int today);
    void RefreshLetters(const GameController& gc);
    // Centres a caption on x (local units of the plot whose parent it shares).
    static void PlaceUnder(engine::TextLabel& label, float x);

    void FadeTitle(float from, float to);

    int showingListener = 0;
    int switchingListener = 0;
    int settingsListener = 0;
    int lookIndex = -1;
};

}  // namespace Lexiweave
