/*
 * Shows the play history as totals, a bar chart of levels per day, a box plot of times per pack, a
 * calendar heat map and a bar chart of word lengths. Refresh runs when the screen manager
 * announces this screen; it picks the controller and today's day number, then each part reads the
 * history again and sets its chart, labels and summary. Colours take a separate path: ApplyLook
 * runs at start and on each settings change without touching the data. OnStart registers the
 * listeners behind both paths and OnDestroy removes them.
 */
#include "menus/StatisticsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/PlayerSettings.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/UIAnimation.h"
#include "game/content/CalendarDate.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/PlayStatistics.h"

namespace Lexiweave {

using Tallowcraft::BoxPlot;

namespace {

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

// A scale's top at or above the largest value, whose grid lines fall on whole, round numbers.
float NiceTop(float largest, int lines) {
    // At least one step, so the division below cannot be by zero.
    const float steps = static_cast<float>(std::max(lines, 1));
    // The smallest step that would do, before rounding. Raising the largest value to at least 1
    // keeps the logarithm defined for an empty chart.
    const float raw = std::max(largest, 1.0f) / steps;
    const float power = std::pow(10.0f, std::floor(std::log10(raw)));
    // Used when no factor below fits: a largest value of 37 over 4 lines needs steps of 9.25, more
    // than 8, so the step is 10 and the top 40.
    float step = power * 10.0f;
    for (float k : {1.0f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f}) {
        const float candidate = k * power;
        // Steps must be whole numbers. For 7 over 3 lines the raw step is 2.33; 2.5 is passed over
        // and 3 is taken, giving a top of 9. At the next power 2.5 stands for 25 and is allowed.
        // The small tolerance absorbs rounding in the division.
        if (candidate >= raw - 1e-4f && candidate >= 1.0f && std::floor(candidate) == candidate) {
            step = candidate;
            break;
        }
    }
    return std::max(step, 1.0f) * steps;
}

// Whole minutes for times past two minutes, else whole quarters of a minute.
float NiceTimeTop(float seconds) {
    // 95 seconds rounds up to 7 * 15 = 105, and 130 seconds to 3 * 60 = 180. With no times at all
    // the top is still 15, so the scale never has zero length.
    const float step = seconds > 120 ? 60.0f : 15.0f;
    return std::max(step, std::ceil(seconds / step) * step);
}

std::string Plural(long long n, const char* one, const char* many) {
    return PlayStatistics::Count(n) + " " + (n == 1 ? one : many);
}

std::string LongDate(int day) {
    return PlayStatistics::ShortDate(day) + " " + std::to_string(CalendarDate::FromDays(day).Year());
}

}  // namespace

void StatisticsScreen::VisitRefs(engine::RefVisitor& v) {
    v(game)(title)(
        levelsText)(dailiesText)(wordsText)(bonusText)(hintsText)(averageText)(earnedText)(spentText)(sinceText);
    v(perDay)(perDaySummary)(perDayTop)(byPack)(byPackSummary)(byPackMiddle)(byPackTop);
    v(calendar)(calendarSummary)(calendarKey)(calendarMarkKey)(letters)(lettersSummary)(lettersTop);
    for (auto* list : {&perDayDates, &packNames, &monthNames, &letterNames}) {
        for (auto& label : *list) v(label);
    }
}

void StatisticsScreen::OnStart() {
    // The callbacks hold this reference and test it on each call, because they are kept by objects
    // outside the screen.
    engine::Ref<StatisticsScreen> self(this);
    if (Tallowcraft::ScreenManager* screens =
            Tallowcraft::ScreenManager::Exists() ? Tallowcraft::ScreenManager::Instance() : nullptr) {
        // Refreshing at each showing brings in the levels finished since the last visit.
        showingListener = screens->OnShowingScreen.AddListener([self](const std::string& id) {
            if (self && id == self->screenId) self->Refresh();
        });
        switchingListener = screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
            if (!self) return;
            if (to == self->screenId) self->FadeTitle(0.0f, 1.0f);
            else if (from == self->screenId) self->FadeTitle(1.0f, 0.0f);
        });
    }
    settingsListener = PlayerSettings::OnChanged().AddListener([self] {
        if (self) self->ApplyLook();
    });
    ApplyLook();
}

void StatisticsScreen::OnDestroy() {
    // The manager may already be gone when this screen is destroyed, so its existence is checked
    // before it is fetched.
    if (Tallowcraft::ScreenManager* screens =
            Tallowcraft::ScreenManager::Exists() ? Tallowcraft::ScreenManager::Instance() : nullptr) {
        if (showingListener) screens->OnShowingScreen.RemoveListener(showingListener);
        if (switchingListener) screens->OnSwitchingScreens.RemoveListener(switchingListener);
    }
    if (settingsListener) PlayerSettings::OnChanged().RemoveListener(settingsListener);
    // Zero stands for "not registered", so a second call would remove nothing.
    showingListener = switchingListener = settingsListener = 0;
}

void StatisticsScreen::ApplyLook() {
    // High contrast adds 2 and the colour-blind palette adds 1, giving 0 to 3 with both on as 3.
    // The looks have to be stored in that order.
    lookIndex = (PlayerSettings::HighContrast() ? 2 : 0) + (PlayerSettings::ColorBlindPalette() ? 1 : 0);
    const Look& look = looks[static_cast<std::size_t>(lookIndex)];
    for (Tallowcraft::BarChart* bars : {perDay.Get(), letters.Get()}) {
        if (bars == nullptr) continue;
        bars->barColor = look.bar;
        bars->highlightColor = look.highlight;
        bars->gridColor = look.grid;
        bars->outlineColor = look.barOutline;
        // Called after the colours are written, as the fields are set one by one; the same order
        // holds for the box plot and the heat maps below.
        bars->SetLook();
    }
    if (BoxPlot* box = byPack.Get()) {
        box->boxColor = look.boxFill;
        box->edgeColor = look.boxEdge;
        box->medianColor = look.median;
        box->dotColor = look.dot;
        box->dotRimColor = look.dotRim;
        box->gridColor = look.grid;
        box->SetLook();
    }
    for (Tallowcraft::HeatMap* map : {calendar.Get(), calendarKey.Get(), calendarMarkKey.Get()}) {
        if (map == nullptr) continue;
        map->ramp = look.ramp;
        map->markColor = look.mark;
        map->markRimColor = look.markRim;
        map->outlineColor = look.cellOutline;
        map->SetLook();
    }
}

void StatisticsScreen::FadeTitle(float from, float to) {
    engine::SceneObject* obj = title.Get();
    if (obj == nullptr) return;
    // The fade works on the group's alpha, so the component is added the first time it is needed
    // and reused afterwards.
    if (!obj->GetComponent<engine::GroupAlpha>()) obj->AddComponent<engine::GroupAlpha>();
    Tallowcraft::UIAnimation* fade = Tallowcraft::UIAnimation::Alpha(*obj, from, to, titleFadeSeconds);
    fade->style = Tallowcraft::UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->Play();
}

void StatisticsScreen::PlaceUnder(engine::TextLabel& label, float x) {
    // Only x follows the chart; the height stays as it was laid out.
    engine::LayoutRect& rect = label.RectT();
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void StatisticsScreen::Refresh() {
    // The wired controller comes first and the global one is the fallback. With neither, the
    // screen keeps what it showed.
    const GameController* gc = game.Get();
    if (gc == nullptr) gc = GameController::Instance();
    if (gc == nullptr) return;
    // Read once and handed on, so the two charts that depend on the date agree even if midnight
    // passes during the refresh.
    const int today = static_cast<int>(CalendarDate::OfWallMs(engine::Time::WallClockMs()).Days());
    // Each part returns by itself when its chart is not set, so the others are still filled.
    RefreshTotals(*gc);
    RefreshPerDay(*gc, today);
    RefreshByPack(*gc);
    RefreshCalendar(*gc, today);
    RefreshLetters(*gc);
}

void StatisticsScreen::RefreshTotals(const GameController& gc) {
    const PlayTotals& t = gc.History().Totals();
    SetText(levelsText, PlayStatistics::Count(t.levels));
    SetText(dailiesText, PlayStatistics::Count(t.dailies));
    SetText(wordsText, PlayStatistics::Count(t.words));
    SetText(bonusText, PlayStatistics::Count(t.bonusWords));
    SetText(hintsText, PlayStatistics::Count(t.hints));
    // The dash also avoids dividing by zero before the first finished level.
    SetText(averageText, t.levels > 0 ? PlayStatistics::Duration(t.levelSeconds / t.levels) : "-");
    SetText(earnedText, PlayStatistics::Count(gc.Play().CoinsEarned()));
    SetText(spentText, PlayStatistics::Count(gc.Play().CoinsSpent()));
    SetText(sinceText,
            t.since != 0 ? "Since " + LongDate(t.since) : "Your statistics begin with the first level you finish.");
}

void StatisticsScreen::RefreshPerDay(const GameController& gc, int today) {
    Tallowcraft::BarChart* bars = perDay.Get();
    if (bars == nullptr) return;
    // One count per day, the oldest first and today last; the highlight and the date labels below
    // rely on that order.
    const std::vector<int> counts = PlayStatistics::LevelsPerDay(gc.History().Lines(), today, kDays);
    std::vector<float> values(counts.begin(), counts.end());
    int total = 0, best = 0;
    for (int c : counts) {
        total += c;
        best = std::max(best, c);
    }
    const float top = NiceTop(static_cast<float>(best), bars->gridLines);
    bars->SetValues(std::move(values), top);
    bars->highlight = kDays - 1;
    SetText(perDayTop, PlayStatistics::Count(static_cast<long long>(top)));
    SetText(perDaySummary, total == 0 ? "No levels solved in the last 30 days yet."
                                      : Plural(total, "level", "levels") + " in 30 days; the best day had " +
                                            PlayStatistics::Count(best) + ".");
    const int n = static_cast<int>(perDayDates.size());
    for (int k = 0; k < n; ++k) {
        engine::TextLabel* label = perDayDates[static_cast<std::size_t>(k)].Get();
        if (label == nullptr) continue;
        // Spreads the labels evenly from the first bar to the last. With 30 days and four labels
        // the indices are 0, 9, 19 and 29. A single label goes to today, which also avoids
        // dividing by n - 1 = 0.
        const int index = n == 1 ? kDays - 1 : k * (kDays - 1) / (n - 1);
        label->SetText(index == kDays - 1 ? "Today" : PlayStatistics::ShortDate(today - (kDays - 1) + index));
        PlaceUnder(*label, bars->BarRect(index).center().x);
    }
}

void StatisticsScreen::RefreshByPack(const GameController& gc) {
    BoxPlot* box = byPack.Get();
    if (box == nullptr) return;
    // A row for every pack of the game, played or not yet, so the picture is also the journey.
    const std::size_t rows = std::max(gc.packInfos.size(), packNames.size());
    // Taking the larger of the two counts means a name label always has a row to line up with,
    // even when the game has fewer packs than labels.
    std::vector<std::vector<float>> groups(rows);
    std::vector<float> all;
    for (const auto& p : PlayStatistics::TimesByPack(gc.History().Lines())) {
        // History for a pack number without a row is left out of both the boxes and the summary.
        if (p.pack < 0 || static_cast<std::size_t>(p.pack) >= rows) continue;
        std::vector<float>& g = groups[static_cast<std::size_t>(p.pack)];
        g.assign(p.seconds.begin(), p.seconds.end());
        all.insert(all.end(), g.begin(), g.end());
    }
    // The top has to be worked out before the groups are moved into the chart, which leaves the
    // local vector without dependable contents.
    const float top = NiceTimeTop(BoxPlot::TopFor(groups));
    box->SetGroups(std::move(groups), top);
    // The text drops the fraction while the label's position keeps it: a top of 105 gives 52
    // seconds in the text, placed at 52.5.
    SetText(byPackMiddle, PlayStatistics::Duration(static_cast<long long>(top / 2)));
    SetText(byPackTop, PlayStatistics::Duration(static_cast<long long>(top)));
    if (engine::TextLabel* middle = byPackMiddle.Get()) PlaceUnder(*middle, box->ValueAt(top / 2));
    if (engine::TextLabel* last = byPackTop.Get()) PlaceUnder(*last, box->ValueAt(top));
    for (std::size_t k = 0; k < packNames.size(); ++k) {
        engine::TextLabel* label = packNames[k].Get();
        if (label == nullptr) continue;
        const bool shown = k < gc.packInfos.size();
        // Set both ways, so a label hidden by one refresh comes back if its pack exists at the
        // next.
        label->Object().SetActive(shown);
        if (!shown) continue;
        label->SetText(gc.packInfos[k].packName);
        engine::LayoutRect& rect = label->RectT();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, box->GroupCentre(static_cast<int>(k))});
    }
    // The boxes and names are already up to date here. Returning now also keeps the
    // smallest-element lookup below from being dereferenced on an empty list.
    if (all.empty()) {
        SetText(byPackSummary, "Finish a level to see how long your levels take.");
        return;
    }
    const BoxPlot::Summary s = BoxPlot::Summarize(all);
    const float fastest = *std::min_element(all.begin(), all.end());
    SetText(byPackSummary, "Half your levels take under " +
                               PlayStatistics::Duration(static_cast<long long>(std::lround(s.median))) +
                               "; the fastest took " + PlayStatistics::Duration(static_cast<long long>(fastest)) + ".");
}

void StatisticsScreen::RefreshCalendar(const GameController& gc, int today) {
    Tallowcraft::HeatMap* map = calendar.Get();
    if (map == nullptr) return;
    const PlayStatistics::Calendar c = PlayStatistics::StreakCalendar(gc.History().Lines(), today, kWeeks);
    map->SetCells(c.weeks, 7, c.levels, c.dailySolved);
    std::string line = Plural(c.daysPlayed, "day", "days") + " played in " + std::to_string(kWeeks) + " weeks; ";
    line += c.dailiesSolved > 0 ? Plural(c.dailiesSolved, "daily puzzle", "daily puzzles") + " solved."
                                : "no daily puzzle solved yet.";
    SetText(calendarSummary, line);
    // A month's name over the week that holds its first day; the first column takes its own month's
    // name too when the next name is far enough off not to run into it.
    auto monthOf = [&c](int column, bool& startsHere) {
        // The last day of the column's week. If it is the 7th or earlier, the 1st lies in the same
        // week: a week ending on the 3rd began in the previous month, one ending on the 7th began
        // on the 1st, and one ending on the 8th holds no 1st.
        const CalendarDate sunday = CalendarDate::FromDays(c.firstDay + 7 * column + 6);
        startsHere = sunday.Day() <= 7;
        return sunday.Month();
    };
    // Counts labels used, not columns: the labels are handed out from left to right to the weeks
    // that need one.
    std::size_t next = 0;
    for (int column = 0; column < c.weeks && next < monthNames.size(); ++column) {
        bool startsHere = false;
        int month = monthOf(column, startsHere);
        if (!startsHere) {
            if (column != 0) continue;
            bool soon = false;
            // Looks at the second and third columns only; a month starting in either would put its
            // name too close to one over the first column.
            for (int k = 1; k < 3 && k < c.weeks; ++k) {
                bool starts = false;
                monthOf(k, starts);
                soon = soon || starts;
            }
            if (soon) continue;
            month = CalendarDate::FromDays(c.firstDay).Month();
        }
        engine::TextLabel* label = monthNames[next++].Get();
        if (label == nullptr) continue;
        label->SetText(std::string(CalendarDate::MonthName(month)).substr(0, 3));
        label->Object().SetActive(true);
        engine::LayoutRect& rect = label->RectT();
        // Left-aligned on its week's column.
        rect.SetAnchoredPosition({map->CellRect(column, 0).x + rect.SizeDelta().x * 0.5f, rect.AnchoredPosition().y});
    }
    // Labels left over may still show a month from an earlier refresh, so they are hidden.
    for (; next < monthNames.size(); ++next) {
        if (engine::TextLabel* label = monthNames[next].Get()) label->Object().SetActive(false);
    }
    // The keys are small heat maps themselves: five cells with the values 0 to 4 show the colour
    // steps, and a single marked cell shows the daily mark. They take their colours from ApplyLook
    // like the calendar.
    if (Tallowcraft::HeatMap* key = calendarKey.Get()) key->SetCells(5, 1, {0, 1, 2, 3, 4}, {});
    if (Tallowcraft::HeatMap* key = calendarMarkKey.Get()) key->SetCells(1, 1, {0}, {true});
}

void StatisticsScreen::RefreshLetters(const GameController& gc) {
    Tallowcraft::BarChart* bars = letters.Get();
    if (bars == nullptr) return;
    const std::vector<long long> counts = PlayStatistics::LettersPerWord(gc.History().Lines());
    std::vector<float> values(kLetterColumns, 0.0f);
    long long total = 0;
    // Words shorter than the first column's length count neither in the bars nor in the total.
    for (std::size_t n = kFewestLetters; n < counts.size(); ++n) {
        // The last column gathers all longer words too. If the first length were 3 and there were
        // six columns, words of 8, 9 or 10 letters would all land in column 5.
        const std::size_t column = std::min<std::size_t>(n - kFewestLetters, kLetterColumns - 1);
        values[column] += static_cast<float>(counts[n]);
        total += counts[n];
    }
    // On a tie this is the first largest column, so the shorter length is highlighted and named in
    // the summary.
    const auto most = std::max_element(values.begin(), values.end());
    const float top = NiceTop(*most, bars->gridLines);
    // Passed as a copy, not moved, because the iterator to the largest value is still used below.
    bars->SetValues(values, top);
    // With no words every column is 0 and the first would pass for the largest, so -1 is given
    // instead of a column.
    bars->highlight = total > 0 ? static_cast<int>(most - values.begin()) : -1;
    SetText(lettersTop, PlayStatistics::Count(static_cast<long long>(top)));
    for (std::size_t k = 0; k < letterNames.size(); ++k) {
        engine::TextLabel* label = letterNames[k].Get();
        if (label == nullptr) continue;
        const int n = kFewestLetters + static_cast<int>(k);
        label->SetText(static_cast<int>(k) == kLetterColumns - 1 ? std::to_string(n) + "+" : std::to_string(n));
        PlaceUnder(*label, bars->BarRect(static_cast<int>(k)).center().x);
    }
    if (total == 0) {
        SetText(lettersSummary, "The words you find will show here by their length.");
        return;
    }
    const int column = static_cast<int>(most - values.begin());
    const std::string length = column == kLetterColumns - 1 ? std::to_string(kFewestLetters + column) + " or more"
                                                            : std::to_string(kFewestLetters + column);
    SetText(lettersSummary, Plural(total, "word", "words") + " found; most of them have " + length + " letters.");
}

}  // namespace Lexiweave
