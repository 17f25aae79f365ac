/*
 * Turns the pack plan and the word lists into the complete text of a content folder, held in
 * memory as a map from path to file text. The usable words are ranked first, and the level
 * generator draws on that ranking for the whole run. Levels are then made in plan order, each held
 * to the content check, while the JSON index of packs and categories grows beside them. The index
 * and the ranked word list are added last, and one level that cannot be made gives up the whole
 * result.
 */
#include "levelgen/Generator.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "contentcheck/ContentCheck.h"
#include "game/content/DifficultyCurve.h"
#include "game/content/LevelGenerator.h"
#include "game/content/LevelRng.h"

namespace ContentTools {

using Lexiweave::DifficultyCurve;
using Lexiweave::LevelGenerator;
using Lexiweave::LevelRng;
using Lexiweave::RankedWord;
using Lexiweave::RankedWords;

// A word needs to pass all three tests: short enough for the wheel, a good target in the lexicon,
// and present in the dictionary.
RankedWords RankTargets(const Lexicon& lexicon, const std::unordered_set<std::string>& dictionary) {
    RankedWords ranked;
    for (const auto& [word, entry] : lexicon.vocabulary.Entries()) {
        if (word.size() > static_cast<size_t>(LevelGenerator::kMaxLetters) || !lexicon.IsGoodTarget(word) ||
            dictionary.count(word) == 0) {
            continue;
        }
        ranked.Add(RankedWord{word, Commonness(entry), entry.form == WordForm::Lemma});
    }
    return ranked;
}

// The JSON is ordered so that keys come out in the order they are set here. ReadDifficulty reads
// packName, categoryInfos and levelFiles back by these names, so a renamed key must change there
// too.
std::optional<GeneratedContent> GenerateContent(const std::vector<PackPlan>& packs, const Lexicon& lexicon,
                                                const std::unordered_set<std::string>& dictionary,
                                                const GeneratorOptions& options, std::string& error) {
    using nlohmann::ordered_json;
    GeneratedContent out;
    const RankedWords ranked = RankTargets(lexicon, dictionary);
    LevelGenerator generator(ranked);
    ordered_json content;
    content["packs"] = ordered_json::array();
    int gameLevel = 0;
    // A negative limit takes all packs, 0 takes none, and a limit beyond the plan is cut to its
    // size.
    const size_t packCount =
        options.packLimit < 0 ? packs.size() : std::min(packs.size(), static_cast<size_t>(options.packLimit));
    for (size_t p = 0; p < packCount; ++p) {
        const PackPlan& pack = packs[p];
        const std::string packSlug = Slug(pack.packName);
        ordered_json packJson;
        packJson["packName"] = pack.packName;
        packJson["color"] = pack.color;
        packJson["categoryInfos"] = ordered_json::array();
        // Restarts with each pack while gameLevel runs on: London opens with packLevel 1 and
        // gameLevel 58. The difficulty curve is given both.
        int packLevel = 0;
        for (const auto& cat : pack.categories) {
            const std::string catSlug = Slug(cat.displayName);
            ordered_json catJson;
            catJson["displayName"] = cat.displayName;
            catJson["background"] = "backgrounds/" + packSlug + "_" + catSlug;
            catJson["particleEffect"] = cat.particleEffect;
            catJson["darkTiles"] = cat.darkTiles;
            catJson["coinsAwarded"] = cat.coinsAwarded;
            catJson["levelFiles"] = ordered_json::array();
            for (int k = 1; k <= cat.levelCount; ++k) {
                ++gameLevel;
                ++packLevel;
                char number[16];
                // Numbers restart in each category and are padded to three digits, so names sort
                // in play order: levels/iceland/reykjavik/001.json.
                std::snprintf(number, sizeof number, "%03d", k);
                const std::string path = "levels/" + packSlug + "/" + catSlug + "/" + number + ".json";
                // Each level draws from its own stream, so a retry in one level leaves the
                // random choices of the others as they were.
                LevelRng rng(LevelRng::Mix(options.seed, static_cast<uint64_t>(gameLevel)));
                // The generator's own acceptance: a level that breaks a content rule is dropped.
                const auto check = [&](const std::string& text) {
                    // An empty string means the level is accepted; otherwise the first issue's
                    // text is the reason for refusing it.
                    auto result = CheckLevelText(path, text, lexicon, &dictionary);
                    return result.issues.empty() ? std::string() : result.issues.front().ToString();
                };
                std::string reason;
                auto text =
                    generator.Make(DifficultyCurve::ShapeFor(gameLevel, packLevel), packSlug, rng, reason, check);
                if (!text) {
                    // Names the game-wide number and the path, so the failing level can be found
                    // in the plan.
                    error = "level " + std::to_string(gameLevel) + " (" + path + "): " + reason;
                    return std::nullopt;
                }
                out.files[path] = std::move(*text);
                // The index lists the same path that keys the file map, which is how a reader gets
                // from content.json to the level.
                catJson["levelFiles"].push_back(path);
                ++out.levelCount;
            }
            packJson["categoryInfos"].push_back(std::move(catJson));
        }
        content["packs"].push_back(std::move(packJson));
    }
    out.files["content.json"] = content.dump(2) + "\n";
    out.files["targets.txt"] = ranked.Serialize();
    return out;
}

}  // namespace ContentTools
