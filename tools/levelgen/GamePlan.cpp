/*
 * Holds the fixed plan of the game as a table of packs and their categories, and the rule that
 * turns their names into path parts. The generator walks the table from top to bottom, so its
 * order and level counts decide which number a level gets in the game. Slugs of the names become
 * folder and background names, which ties a change of name to the files made from it.
 */
#include "levelgen/GamePlan.h"

namespace ContentTools {

// Sums the categories on each call, so the total cannot drift from the table. Iceland gives 12 +
// 12 + 11 + 11 + 11 = 57, which makes London's first level number 58.
int PackPlan::LevelCount() const {
    int n = 0;
    for (const auto& c : categories) n += c.levelCount;
    return n;
}

// The rows are filled by position, so they must follow the field order of CategoryPlan:
// {"Reykjavik", "snow", false, 25, 12} is name, particle effect, light tiles, 25 coins and 12
// levels. Adding or removing levels, or moving a pack, renumbers the levels after it, and with the
// number change their random stream and place on the difficulty curve. Category names within a
// pack need different slugs, because levels with equal paths would overwrite each other.
const std::vector<PackPlan>& GamePacks() {
    // Each category is a place or sight of its pack. Coin prizes grow slowly through the game;
    // a few closing categories pay more. What each level asks follows the difficulty curve of
    // the game's level generator (game/content/DifficultyCurve.h).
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
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return packs;
}

// Keeps ASCII letters and digits, in lower case. A run of other characters becomes one underscore,
// and both bytes of a UTF-8 "ü" count as such a run: "Güell" would give "g_ell".
std::string Slug(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char c : name) {
        // An apostrophe is dropped without opening a gap, so the letters around it stay one word.
        if (c == '\'') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            // The underscore waits for the next kept character, so none is written at the end, and
            // the test for an empty result prevents one at the start.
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
