/*
 * Turns a plan of packs and categories into the text of every level file plus the content.json
 * that lists them. One factory serves the whole run: it indexes the usable words once, then for
 * each level picks a base word, gathers the words its letters spell, lays them out as a list or a
 * crossword, and writes the JSON. The finished text must pass the content check before it counts.
 * Accepted levels update the used letter sets and word counts, which steer later picks, so levels
 * have to be made in play order. Where a shape cannot be met it is relaxed step by step, and a
 * level that still fails ends the run with no content.
 */
#include "levelgen/Generator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "contentcheck/ContentCheck.h"
#include "levelgen/Crossword.h"
#include "levelgen/Rng.h"

namespace ContentTools {

namespace {

// Bounds both the words taken in and the size of byLength. A wheel size above this would index
// past that array, so raise it together with the largest wheel in the pack curves.
constexpr int kMaxLetters = 7;
// Base words tried for one level before its shape is relaxed.
constexpr int kBaseTries = 30;

// Changes only a to z, by arithmetic, so the result does not depend on the locale.
std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// Anagrams share one key: "listen" and "silent" both give "eilnst". Pool builds its keys in the
// same a to z order, so the two must stay in step.
std::string SortedKey(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Three steps: sizes up to 10 weigh 60, 11 to 20 weigh 40, anything above weighs 20.
int CommonnessWeight(int scowlSize) { return scowlSize <= 10 ? 60 : scowlSize <= 20 ? 40 : 20; }

// FNV-1a: a fixed hash, so ids come out the same everywhere.
uint32_t ContentHash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Folds the high half into the low one and keeps 24 bits, which is at most six hex digits, the
    // width Compose prints.
    return static_cast<uint32_t>(h ^ (h >> 32)) & 0xFFFFFFu;
}

// A word a level may use. Its index in targets is its identity in byKey, byLength and uses, so the
// vector must not be reordered once those are filled.
struct Target {
    std::string word;
    std::string key;
    int scowlSize = 0;
    bool lemma = false;
};

// A word as it will be written to the file. Crosswords use the position and coins, lists use
// awardCoins; Compose writes only the fields of its own kind.
struct LevelWord {
    std::string word;  // lower case
    int row = 0;
    int col = 0;
    bool vertical = false;
    // Zero-based letter positions within the word, in ascending order.
    std::vector<int> coins;
    bool awardCoins = false;

    static LevelWord At(std::string word, int row = 0, int col = 0, bool vertical = false) {
        LevelWord w;
        w.word = std::move(word);
        w.row = row;
        w.col = col;
        w.vertical = vertical;
        return w;
    }
};

class LevelFactory {
public:
    // Both arguments are kept by reference and must outlive the factory.
    LevelFactory(const Lexicon& lexicon, const std::unordered_set<std::string>& dictionary)
        : lexicon(lexicon), dictionary(dictionary) {
        for (const auto& [word, entry] : lexicon.vocabulary.Entries()) {
            // The length test also guards byLength below, whose last slot is kMaxLetters.
            if (word.size() > kMaxLetters || !lexicon.IsGoodTarget(word) || dictionary.count(word) == 0) {
                continue;
            }
            const int index = static_cast<int>(targets.size());
            targets.push_back(Target{word, SortedKey(word), entry.scowlSize, entry.form == WordForm::Lemma});
            byKey[targets.back().key].push_back(index);
            byLength[word.size()].push_back(index);
        }
        // One counter per target, so it can only be sized once the list is complete.
        uses.assign(targets.size(), 0);
    }

    // Makes one level of the shape; the text of its file, or none with the reason in error.
    std::optional<std::string> Make(LevelShape shape, const std::string& packSlug, const std::string& path, Rng& rng,
                                    std::string& error) {
        // When no base word gives a level of the wanted shape, ask for a little less.
        for (int relax = 0; relax < 4; ++relax) {
            // The changes add up, since shape is a copy kept across rounds. With minWords 5 and
            // wantWords 7, round 1 aims for 6 words on a grid of up to 10, round 2 also admits
            // rarer words, and round 3 accepts and aims for 4.
            if (relax == 1) {
                shape.maxGridSide = 10;
                shape.wantWords = std::max(shape.minWords, shape.wantWords - 1);
            } else if (relax == 2) {
                shape.maxScowlSize = 35;
            } else if (relax == 3) {
                shape.minWords = std::max(2, shape.minWords - 1);
                shape.wantWords = shape.minWords;
            }
            if (auto text = TryShape(shape, packSlug, path, rng, error)) return text;
        }
        // Error is still empty here when no candidate got as far as failing the content check.
        // After a success it may hold the reason of an earlier dropped candidate, so read it only
        // when there is no text.
        if (error.empty()) error = "no base word of " + std::to_string(shape.letterCount) + " letters is left";
        return std::nullopt;
    }

private:
    std::optional<std::string> TryShape(const LevelShape& shape, const std::string& packSlug, const std::string& path,
                                        Rng& rng, std::string& error) {
        std::vector<CandidateWord> bases;
        for (int index : byLength[static_cast<size_t>(shape.letterCount)]) {
            const Target& t = targets[index];
            // Keys are compared, not words: once "listen" has been a base, "silent" is out too,
            // and no two levels share a set of wheel letters.
            if (t.scowlSize <= shape.maxScowlSize && usedKeys.count(t.key) == 0) {
                // Base words of their own ("garden") make livelier levels than inflections
                // ("warring"), whose endings would repeat the same short words level after level.
                bases.push_back(CandidateWord{t.word, CommonnessWeight(t.scowlSize) * (t.lemma ? 3 : 1)});
            }
        }
        bases = WeightedOrder(bases, rng);
        int tries = 0;
        for (const auto& baseCandidate : bases) {
            if (tries >= kBaseTries) break;
            const std::string& base = baseCandidate.word;
            std::vector<CandidateWord> pool = Pool(base, shape.maxScowlSize);
            // Too few words to reach the minimum, whatever the layout. Skipping before the counter
            // goes up keeps such bases from using up the tries.
            if (static_cast<int>(pool.size()) + 1 < shape.minWords) continue;
            ++tries;
            std::vector<LevelWord> words;
            int rows = 0;
            int cols = 0;
            if (shape.list) {
                words.push_back(LevelWord::At(base));
                for (const auto& w : WeightedOrder(pool, rng)) {
                    if (static_cast<int>(words.size()) >= shape.wantWords) break;
                    words.push_back(LevelWord::At(w.word));
                }
                if (static_cast<int>(words.size()) < shape.minWords) continue;
                // Shortest words first, then alphabetical, so the file order does not reveal the
                // order of the draw.
                std::sort(words.begin(), words.end(), [](const LevelWord& a, const LevelWord& b) {
                    return a.word.size() != b.word.size() ? a.word.size() < b.word.size() : a.word < b.word;
                });
                // Now and then one word of a list pays a coin on each of its letters.
                if (rng.Percent(50)) words[rng.Below(static_cast<uint32_t>(words.size()))].awardCoins = true;
            } else {
                CrosswordRequest request;
                request.base = base;
                request.pool = pool;
                request.minWords = shape.minWords;
                request.wantWords = shape.wantWords;
                request.maxSide = shape.maxGridSide;
                auto crossword = BuildCrossword(request, rng);
                if (!crossword) continue;
                rows = crossword->rows;
                cols = crossword->cols;
                for (const auto& p : crossword->words) words.push_back(LevelWord::At(p.word, p.row, p.col, p.vertical));
                // Runs before the sort: it picks by position in the placing order, and the coins
                // then move along with their word.
                AddCoinTiles(words, rng);
                std::sort(words.begin(), words.end(), [](const LevelWord& a, const LevelWord& b) {
                    // False sorts before true, so where two words start in the same cell the
                    // horizontal one comes first.
                    return std::tie(a.row, a.col, a.vertical) < std::tie(b.row, b.col, b.vertical);
                });
            }
            std::string text = Compose(shape.list, Shuffled(base, words, rng), rows, cols, words, packSlug, base);
            auto check = CheckLevelText(path, text, lexicon, &dictionary);
            if (!check.issues.empty()) {
                // The generator's own acceptance: a level that breaks a content rule is dropped.
                error = check.issues.front().ToString();
                continue;
            }
            // Recorded only for an accepted level, so a dropped candidate leaves its letters free
            // and its words' counts unchanged.
            usedKeys.insert(SortedKey(base));
            // The base and the pool both come from targets, so the lookup finds each word.
            for (const auto& w : words) ++uses[static_cast<size_t>(IndexOf(w.word))];
            return text;
        }
        return std::nullopt;
    }

    int IndexOf(const std::string& word) const {
        for (int index : byKey.at(SortedKey(word))) {
            if (targets[index].word == word) return index;
        }
        return -1;
    }

    // Every target word spelled from the base word's letters (the base itself left out), with
    // a weight that favours common, long and seldom used words.
    std::vector<CandidateWord> Pool(const std::string& base, int maxScowlSize) const {
        // Letters index this array directly, so the base must consist of a to z only.
        std::array<int, 26> counts{};
        for (char c : base) ++counts[c - 'a'];
        std::vector<CandidateWord> pool;
        std::string key;
        // Every sub-multiset of the letters, as a sorted key, in a fixed order.
        auto walk = [&](auto&& self, int letter) -> void {
            // Each full path through the alphabet is one choice of letters. "letter" has two e's
            // and two t's, giving 2 * 3 * 3 * 2 = 36 keys instead of 64 with repeats.
            if (letter == 26) {
                if (key.size() < 3) return;
                auto it = byKey.find(key);
                if (it == byKey.end()) return;
                for (int index : it->second) {
                    const Target& t = targets[index];
                    if (t.word == base || t.scowlSize > maxScowlSize) continue;
                    // Equals the base weight divided by one plus the uses. A five-letter word of
                    // size 10 starts at 60 + 25 = 85, falls to 42 after one use and to 21 after
                    // three. Multiplying before dividing keeps the precision, and the floor of 1
                    // below keeps a much used word in the draw.
                    const int weight = (CommonnessWeight(t.scowlSize) + 5 * static_cast<int>(t.word.size())) * 8 /
                                       (8 + 8 * uses[static_cast<size_t>(index)]);
                    pool.push_back(CandidateWord{t.word, std::max(1, weight)});
                }
                return;
            }
            const size_t mark = key.size();
            for (int n = 0; n <= counts[letter]; ++n) {
                // Each round adds one more copy of the letter to those already there; the deeper
                // call has restored the key to the length it was given.
                if (n > 0) key += static_cast<char>('a' + letter);
                self(self, letter + 1);
            }
            // Drops this letter's copies so the caller finds its key unchanged.
            key.resize(mark);
        };
        walk(walk, 0);
        return pool;
    }

    // Coins sit on letters that only one word covers, so finding that word pays them.
    static void AddCoinTiles(std::vector<LevelWord>& words, Rng& rng) {
        if (!rng.Percent(35)) return;
        LevelWord& w = words[rng.Below(static_cast<uint32_t>(words.size()))];
        std::vector<int> free;
        for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
            const int r = w.row + (w.vertical ? k : 0);
            const int c = w.col + (w.vertical ? 0 : k);
            bool crossed = false;
            for (const auto& other : words) {
                // Only words of the other direction can cross this one.
                if (&other == &w || other.vertical == w.vertical) continue;
                const int len = static_cast<int>(other.word.size());
                // For a horizontal word at row 2, column 3, letter 1 lies at column 4; a vertical
                // word in column 4 covering rows 1 to 3 crosses it there.
                if (other.vertical ? (c == other.col && r >= other.row && r < other.row + len)
                                   : (r == other.row && c >= other.col && c < other.col + len)) {
                    crossed = true;
                }
            }
            if (!crossed) free.push_back(k);
        }
        // Zero when every letter is crossed, so the loop below does not draw from an empty list.
        const int coins = std::min(static_cast<int>(free.size()), rng.Between(1, 2));
        for (int i = 0; i < coins; ++i) {
            const size_t pick = rng.Below(static_cast<uint32_t>(free.size()));
            w.coins.push_back(free[pick]);
            // Removing the pick keeps one letter from getting two coins.
            free.erase(free.begin() + static_cast<long>(pick));
        }
        std::sort(w.coins.begin(), w.coins.end());
    }

    // The wheel letters in an order that does not already spell a target word.
    static std::string Shuffled(const std::string& base, const std::vector<LevelWord>& words, Rng& rng) {
        std::string letters = base;
        for (int attempt = 0; attempt < 50; ++attempt) {
            // A Fisher-Yates shuffle: each position swaps with itself or an earlier one.
            for (size_t i = letters.size() - 1; i > 0; --i) {
                std::swap(letters[i], letters[rng.Below(static_cast<uint32_t>(i + 1))]);
            }
            // Compares in lower case, so the letters are raised only at the end. Just the words of
            // this level count, and after 50 attempts the last order stands even if it spells one.
            if (std::none_of(words.begin(), words.end(), [&](const LevelWord& w) { return w.word == letters; })) break;
        }
        return Upper(letters);
    }

    static std::string Compose(bool list, const std::string& letters, int rows, int cols,
                               const std::vector<LevelWord>& words, const std::string& packSlug,
                               const std::string& base) {
        using nlohmann::json;
        std::string body;
        body += "  \"type\": " + std::string(list ? "1" : "0") + ",\n";
        // Dumping through json adds the quotes and any escapes.
        body += "  \"letters\": " + json(letters).dump() + ",\n";
        if (!list) {
            body += "  \"rowCount\": " + std::to_string(rows) + ",\n";
            body += "  \"colCount\": " + std::to_string(cols) + ",\n";
        }
        body += "  \"words\": [\n";
        for (size_t i = 0; i < words.size(); ++i) {
            const LevelWord& w = words[i];
            body += "    {\"word\": " + json(Upper(w.word)).dump();
            if (list) {
                body += std::string(", \"awardCoins\": ") + (w.awardCoins ? "true" : "false");
            } else {
                body += std::string(", \"vertical\": ") + (w.vertical ? "true" : "false");
                body += ", \"rowIndex\": " + std::to_string(w.row) + ", \"colIndex\": " + std::to_string(w.col);
                body += ", \"coinIndices\": [";
                for (size_t k = 0; k < w.coins.size(); ++k) body += (k ? ", " : "") + std::to_string(w.coins[k]);
                body += "]";
            }
            body += i + 1 < words.size() ? "},\n" : "}\n";
        }
        body += "  ]\n}\n";
        // The id names the level's letters and a hash of its content: a changed level gets a new
        // id, so a saved progress record never lands on a different puzzle.
        char hash[8];
        // The body is hashed before the id exists, because the id contains the hash. Letter order
        // and coins are part of it, so changing either changes the id. Zero padding keeps six
        // digits: 10 prints as "00000a".
        std::snprintf(hash, sizeof hash, "%06x", ContentHash(body));
        const std::string id = packSlug + "-" + SortedKey(base) + "-" + hash;
        return "{\n  \"id\": " + json(id).dump() + ",\n" + body;
    }

    const Lexicon& lexicon;
    const std::unordered_set<std::string>& dictionary;
    std::vector<Target> targets;
    // Sorted letters to the indices of their anagrams.
    std::unordered_map<std::string, std::vector<int>> byKey;
    std::array<std::vector<int>, kMaxLetters + 1> byLength;
    std::set<std::string> usedKeys;
    std::vector<int> uses;
};

}  // namespace

std::optional<GeneratedContent> GenerateContent(const std::vector<PackPlan>& packs, const Lexicon& lexicon,
                                                const std::unordered_set<std::string>& dictionary,
                                                const GeneratorOptions& options, std::string& error) {
    using nlohmann::ordered_json;
    GeneratedContent out;
    LevelFactory factory(lexicon, dictionary);
    ordered_json content;
    content["packs"] = ordered_json::array();
    int gameLevel = 0;
    const size_t packCount =
        options.packLimit < 0 ? packs.size() : std::min(packs.size(), static_cast<size_t>(options.packLimit));
    for (size_t p = 0; p < packCount; ++p) {
        const PackPlan& pack = packs[p];
        const std::string packSlug = Slug(pack.packName);
        ordered_json packJson;
        packJson["packName"] = pack.packName;
        packJson["color"] = pack.color;
        packJson["categoryInfos"] = ordered_json::array();
        // Runs on across the categories of a pack, while the file number restarts in each. The
        // first Blue Lagoon level is file 001 but level 13 of its pack, after Reykjavik's 12.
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
                std::snprintf(number, sizeof number, "%03d", k);
                const std::string path = "levels/" + packSlug + "/" + catSlug + "/" + number + ".json";
                // Each level draws from its own stream, so a retry in one level leaves the
                // random choices of the others as they were.
                Rng rng(Rng::Mix(options.seed, static_cast<uint64_t>(gameLevel)));
                // The shape draws from the same stream as the level, so an extra draw there shifts
                // everything Make picks afterwards.
                const LevelShape shape = ShapeFor(static_cast<int>(p), packLevel, pack.LevelCount(), gameLevel, rng);
                std::string reason;
                auto text = factory.Make(shape, packSlug, path, rng, reason);
                if (!text) {
                    error = "level " + std::to_string(gameLevel) + " (" + path + "): " + reason;
                    // One failed level discards everything made so far; the caller gets the reason
                    // and no partial content.
                    return std::nullopt;
                }
                out.files[path] = std::move(*text);
                catJson["levelFiles"].push_back(path);
                ++out.levelCount;
            }
            packJson["categoryInfos"].push_back(std::move(catJson));
        }
        content["packs"].push_back(std::move(packJson));
    }
    // Added last, once every path it lists has its file in the map.
    out.files["content.json"] = content.dump(2) + "\n";
    return out;
}

}  // namespace ContentTools
