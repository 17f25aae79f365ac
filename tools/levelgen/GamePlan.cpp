#include "levelgen/GamePlan.h"

#include <algorithm>

#include "levelgen/Rng.h"

namespace ContentTools {

int PackPlan::LevelCount() const {
    int n = 0;
    for (const auto& c : categories) n += c.levelCount;
    return n;
}

const std::vector<PackPlan>& GamePacks() {
    // Each category is a place or sight of its pack. Coin prizes grow slowly through the game;
    // a few closing categories pay more.
    static const std::vector<PackPlan> packs{
        {"Iceland",
         "#3A9AD9",
         {{"Reykjavik", "snow", false, 25, 12},
          {"Blue Lagoon", "bubbles", false, 25, 12},
          {"Geysir", "", false, 30, 11},
          {"Gullfoss", "rain", false, 30, 11},
          {"Northern Lights", "sparkles", true, 35, 11}}},
        {"London",
         "#C8102E",
         {{"Big Ben", "rain", false, 30, 16},
          {"Tower Bridge", "", false, 30, 16},
          {"Buckingham Palace", "sparkles", false, 35, 16},
          {"Hyde Park", "leaves", false, 35, 16},
          {"Camden Market", "", true, 40, 16}}},
        {"Rome",
         "#C9733A",
         {{"Colosseum", "", false, 30, 16},
          {"Trevi Fountain", "bubbles", false, 35, 16},
          {"Pantheon", "", true, 35, 16},
          {"Vatican", "sparkles", false, 40, 16},
          {"Roman Forum", "leaves", false, 40, 16}}},
        {"Japan",
         "#D94C6A",
         {{"Mount Fuji", "snow", false, 35, 16},
          {"Kyoto", "petals", false, 35, 16},
          {"Tokyo Tower", "sparkles", true, 40, 16},
          {"Nara Park", "leaves", false, 40, 16},
          {"Osaka Castle", "petals", false, 45, 16},
          {"Shibuya", "rain", true, 52, 16}}},
        {"Paris",
         "#7B5EA7",
         {{"Eiffel Tower", "sparkles", true, 40, 20},
          {"Louvre", "", false, 40, 20},
          {"Montmartre", "leaves", false, 45, 20},
          {"Notre Dame", "rain", false, 45, 20}}},
        {"New York",
         "#F2A900",
         {{"Central Park", "leaves", false, 40, 16},
          {"Times Square", "sparkles", true, 40, 16},
          {"Brooklyn Bridge", "", false, 45, 16},
          {"Statue of Liberty", "", false, 45, 16},
          {"Empire State", "snow", true, 50, 16}}},
        {"Spain",
         "#E0592A",
         {{"Sagrada Familia", "", false, 40, 20},
          {"Alhambra", "petals", false, 45, 20},
          {"Park Guell", "leaves", false, 45, 20},
          {"Plaza Mayor", "sparkles", true, 50, 20}}},
        {"Norway",
         "#2E6DA4",
         {{"Oslo", "snow", false, 45, 17},
          {"Bergen", "rain", false, 45, 16},
          {"Geirangerfjord", "", false, 50, 16},
          {"Lofoten", "snow", false, 50, 16},
          {"North Cape", "sparkles", true, 55, 16}}},
        {"Hawaii",
         "#1FA58A",
         {{"Waikiki", "bubbles", false, 45, 16},
          {"Diamond Head", "", false, 45, 16},
          {"Maui", "petals", false, 50, 16},
          {"Pearl Harbor", "rain", false, 50, 16},
          {"Volcanoes", "sparkles", true, 50, 16}}},
        {"India",
         "#E68A00",
         {{"Taj Mahal", "sparkles", false, 45, 16},
          {"Jaipur", "petals", false, 45, 16},
          {"Varanasi", "", true, 50, 16},
          {"Kerala", "leaves", false, 50, 16},
          {"Mumbai", "rain", false, 50, 16},
          {"Golden Temple", "sparkles", true, 58, 16}}},
        {"Fiji",
         "#00A3C4",
         {{"Suva", "rain", false, 45, 16},
          {"Coral Coast", "bubbles", false, 50, 16},
          {"Mamanuca Islands", "bubbles", false, 50, 16},
          {"Yasawa", "", false, 50, 16},
          {"Taveuni", "leaves", true, 50, 16}}},
        {"San Francisco",
         "#D2552D",
         {{"Golden Gate", "", false, 50, 16},
          {"Alcatraz", "rain", true, 50, 16},
          {"Cable Cars", "", false, 50, 16},
          {"Chinatown", "petals", true, 50, 16},
          {"Fisherman's Wharf", "bubbles", false, 60, 16}}},
    };
    return packs;
}

namespace {

// The difficulty of a pack: wheel size (with the chance of the larger one growing through the
// pack) and the range of target words.
struct PackCurve {
    int smallLetters;
    int largeLetters;
    int largeShareStart;  // percent of levels with the larger wheel at the pack's start
    int largeShareEnd;    // ... and at its end
    int minWords;
    int maxWords;
    int maxScowlSize;
};

const PackCurve kCurves[] = {
    {4, 5, 0, 60, 3, 5, 20},      // Iceland (its first 30 levels are set apart below)
    {4, 5, 60, 100, 4, 6, 20},    // London
    {5, 5, 100, 100, 5, 7, 20},   // Rome
    {5, 6, 20, 70, 5, 8, 35},     // Japan
    {5, 6, 85, 100, 6, 8, 35},    // Paris
    {6, 6, 100, 100, 6, 9, 35},   // New York
    {6, 7, 0, 30, 7, 10, 35},     // Spain
    {6, 7, 30, 70, 7, 10, 35},    // Norway
    {6, 7, 75, 75, 8, 11, 35},    // Hawaii
    {6, 7, 90, 90, 8, 12, 35},    // India
    {7, 7, 100, 100, 8, 13, 35},  // Fiji
    {7, 7, 100, 100, 9, 14, 35},  // San Francisco
};

}  // namespace

LevelShape ShapeFor(int packIndex, int packLevel, int packSize, int gameLevel, Rng& rng) {
    const PackCurve& curve = kCurves[std::clamp(packIndex, 0, static_cast<int>(std::size(kCurves)) - 1)];
    // Position through the pack, 0 at its first level and 100 at its last.
    const int progress = packSize > 1 ? (packLevel - 1) * 100 / (packSize - 1) : 100;
    LevelShape shape;
    shape.maxScowlSize = curve.maxScowlSize;
    int minWords = curve.minWords;
    int maxWords = curve.maxWords;
    if (gameLevel <= 10) {
        // The first levels teach the swipe: a three-letter wheel and its anagrams.
        shape.letterCount = 3;
        minWords = 2;
        maxWords = gameLevel <= 3 ? 2 : 3;
    } else if (gameLevel <= 30) {
        shape.letterCount = 4;
        minWords = 3;
        maxWords = 4;
    } else {
        int share = curve.largeShareStart + (curve.largeShareEnd - curve.largeShareStart) * progress / 100;
        shape.letterCount = rng.Percent(share) ? curve.largeLetters : curve.smallLetters;
    }
    // Word counts lean towards the top of the range as the pack goes on.
    const int span = maxWords - minWords;
    shape.minWords = minWords;
    shape.wantWords =
        minWords + (static_cast<int>(rng.Below(static_cast<uint32_t>(span + 1))) + span * progress / 100 + 1) / 2;
    shape.wantWords = std::clamp(shape.wantWords, minWords, maxWords);
    // About one level in ten is a word list: more words, no crossings.
    if (gameLevel > 15 && packLevel % 10 == 6) {
        shape.list = true;
        shape.minWords = maxWords;
        shape.wantWords = std::min(maxWords + 2, 16);
    }
    shape.maxGridSide = std::min(10, shape.letterCount + 3);
    return shape;
}

std::string Slug(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char c : name) {
        if (c == '\'') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (gap && !out.empty()) out += '_';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

}  // namespace ContentTools
