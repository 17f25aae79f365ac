#include "game/content/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>

#include "game/content/Crossword.h"
#include "game/content/LevelRng.h"

namespace Lexiweave {

namespace {

// Wheel words tried for one level before its shape is relaxed.
constexpr int kBaseTries = 12;

std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string SortedKey(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// FNV-1a: a fixed hash, so ids come out the same everywhere.
uint32_t ContentHash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<uint32_t>(h ^ (h >> 32)) & 0xFFFFFFu;
}

GeneratedWord At(std::string word, int row = 0, int col = 0, bool vertical = false) {
    GeneratedWord w;
    w.word = std::move(word);
    w.row = row;
    w.col = col;
    w.vertical = vertical;
    return w;
}

bool Spells(const std::string& letters, const std::string& word) {
    std::array<int, 26> counts{};
    for (char c : letters) {
        if (c < 'a' || c > 'z') return false;
        ++counts[c - 'a'];
    }
    for (char c : word) {
        if (c < 'a' || c > 'z' || --counts[c - 'a'] < 0) return false;
    }
    return true;
}

}  // namespace

LevelGenerator::LevelGenerator(const RankedWords& words) : ranked(words), byLength(kMaxLetters + 1) {
    for (const RankedWord& w : ranked.Words()) {
        if (w.word.size() > static_cast<size_t>(kMaxLetters)) continue;
        const int index = static_cast<int>(targets.size());
        targets.push_back(
            Target{w.word, SortedKey(w.word), w.commonness, w.baseForm, RankedWords::TierOf(w.commonness)});
        byLength[w.word.size()].push_back(index);
        byKey[targets.back().key].push_back(index);
        byWord[w.word] = index;
    }
    uses.assign(targets.size(), 0);
}

std::optional<std::string> LevelGenerator::Make(LevelShape shape, const std::string& idPrefix, LevelRng& rng,
                                                std::string& error, const Acceptance& accept,
                                                const std::string& firstWheel) {
    // When no wheel gives a level of the wanted shape, ask for a little less.
    for (int relax = 0; relax < 4; ++relax) {
        if (relax == 1) {
            shape.maxGridSide = kMaxGridSide;
            if (!shape.allPlain) shape.wantWords = std::max(shape.minWords, shape.wantWords - 1);
        } else if (relax == 2) {
            if (!shape.allPlain) shape.maxRarer += 2;
        } else if (relax == 3) {
            shape.minWords = std::max(2, shape.minWords - 1);
            if (!shape.allPlain) shape.wantWords = std::max(shape.minWords, shape.wantWords);
        }
        if (auto text = TryShape(shape, idPrefix, rng, error, accept, firstWheel)) return text;
    }
    if (error.empty()) error = "no wheel of " + std::to_string(shape.letterCount) + " letters is left";
    return std::nullopt;
}

std::optional<std::string> LevelGenerator::TryShape(const LevelShape& shape, const std::string& idPrefix, LevelRng& rng,
                                                    std::string& error, const Acceptance& accept,
                                                    const std::string& firstWheel) {
    if (shape.letterCount < 3 || shape.letterCount > kMaxLetters) {
        error = "a wheel has 3 to " + std::to_string(kMaxLetters) + " letters";
        return std::nullopt;
    }
    std::vector<CandidateWord> bases;
    for (int index : byLength[static_cast<size_t>(shape.letterCount)]) {
        const Target& t = targets[static_cast<size_t>(index)];
        // The wheel spells a word the player knows; rarer ones only once rarer targets may come.
        if (usedKeys.count(t.key) != 0 || t.tier == WordTier::Rarer) continue;
        if (shape.allPlain && t.tier != WordTier::Plain) continue;
        // Words of their own ("garden") make livelier levels than inflections ("warring"), whose
        // endings would repeat the same short words level after level.
        bases.push_back(CandidateWord{t.word, (1 + t.commonness) * (t.baseForm ? 3 : 1), t.tier});
    }
    bases = WeightedOrder(bases, rng);
    // The caller's wheel goes first; the random order is drawn all the same, so a caller without
    // one gets exactly the levels it always got.
    if (!firstWheel.empty()) {
        auto it = std::find_if(bases.begin(), bases.end(),
                               [&firstWheel](const CandidateWord& w) { return w.word == firstWheel; });
        if (it != bases.end()) std::rotate(bases.begin(), it, it + 1);
    }
    struct Candidate {
        int score;
        std::string base;
        std::string text;
        std::vector<GeneratedWord> words;
    };
    std::optional<Candidate> best;
    int tries = 0;
    for (const auto& baseCandidate : bases) {
        if (tries >= kBaseTries) break;
        const std::string& base = baseCandidate.word;
        std::vector<CandidateWord> pool = Pool(base, shape);
        if (static_cast<int>(pool.size()) + 1 < shape.minWords) continue;
        if (shape.allPlain) {
            // Every plain word of the wheel must fit on the board, with the wheel word itself.
            const auto plain = std::count_if(pool.begin(), pool.end(),
                                             [](const CandidateWord& w) { return w.tier == WordTier::Plain; });
            if (static_cast<int>(plain) + 1 > shape.wantWords) continue;
        }
        ++tries;
        GeneratedLevel level;
        level.base = base;
        level.list = shape.list;
        if (shape.list) {
            level.words.push_back(At(base));
            // Plain words first, common ones up to the rarer words' share, the rarer words, then
            // common ones again for what is left.
            const std::vector<CandidateWord> order = TieredOrder(pool, rng);
            std::vector<bool> taken(order.size(), false);
            int rarer = 0;
            const int commonSlots = shape.wantWords - shape.maxRarer;
            for (int pass = 0; pass < 2; ++pass) {
                for (size_t i = 0; i < order.size(); ++i) {
                    const CandidateWord& w = order[i];
                    if (taken[i] || static_cast<int>(level.words.size()) >= shape.wantWords) continue;
                    if (w.tier == WordTier::Rarer && rarer >= shape.maxRarer) continue;
                    if (pass == 0 && w.tier == WordTier::Common && static_cast<int>(level.words.size()) >= commonSlots)
                        continue;
                    rarer += w.tier == WordTier::Rarer;
                    taken[i] = true;
                    level.words.push_back(At(w.word));
                }
            }
            if (static_cast<int>(level.words.size()) < shape.minWords) continue;
            std::sort(level.words.begin(), level.words.end(), [](const GeneratedWord& a, const GeneratedWord& b) {
                return a.word.size() != b.word.size() ? a.word.size() < b.word.size() : a.word < b.word;
            });
            // Now and then one word of a list pays a coin on each of its letters.
            if (rng.Percent(50)) level.words[rng.Below(static_cast<uint32_t>(level.words.size()))].awardCoins = true;
        } else {
            CrosswordRequest request;
            request.base = base;
            request.pool = pool;
            request.minWords = shape.minWords;
            request.wantWords = shape.wantWords;
            request.maxRarer = shape.maxRarer;
            request.maxSide = shape.maxGridSide;
            request.allPlain = shape.allPlain;
            auto crossword = BuildCrossword(request, rng);
            if (!crossword) continue;
            level.rows = crossword->rows;
            level.cols = crossword->cols;
            for (const auto& p : crossword->words) level.words.push_back(At(p.word, p.row, p.col, p.vertical));
            AddCoinTiles(level.words, rng);
            std::sort(level.words.begin(), level.words.end(), [](const GeneratedWord& a, const GeneratedWord& b) {
                return std::tie(a.row, a.col, a.vertical) < std::tie(b.row, b.col, b.vertical);
            });
        }
        level.letters = Shuffled(base, level.words, rng);
        if (std::string problem = Problem(level, ranked); !problem.empty()) {
            error = problem;
            continue;
        }
        std::string text = Compose(level, idPrefix);
        if (accept) {
            if (std::string refused = accept(text); !refused.empty()) {
                error = refused;
                continue;
            }
        }
        // A level that asks all it should is taken at once; otherwise the fullest of the wheels
        // tried, so that the levels follow the curve rather than the first wheel that fits.
        int rarer = 0;
        for (const auto& w : level.words)
            rarer += targets[static_cast<size_t>(IndexOf(w.word))].tier == WordTier::Rarer;
        const int words = static_cast<int>(level.words.size());
        const int score = std::min(words, shape.wantWords) * 4 + std::min(rarer, shape.maxRarer);
        const bool callersWheel = !firstWheel.empty() && base == firstWheel;
        if (!best || score > best->score || callersWheel) {
            best = Candidate{score, base, std::move(text), std::move(level.words)};
        }
        // The caller's wheel is taken whenever it makes a level: its order is what keeps a run of
        // levels from turning the same wheels.
        if (callersWheel || (words >= shape.wantWords && rarer >= shape.maxRarer)) break;
    }
    if (!best) return std::nullopt;
    usedKeys.insert(SortedKey(best->base));
    for (const auto& w : best->words) ++uses[static_cast<size_t>(IndexOf(w.word))];
    return best->text;
}

int LevelGenerator::IndexOf(const std::string& word) const {
    auto it = byWord.find(word);
    return it == byWord.end() ? -1 : it->second;
}

std::vector<CandidateWord> LevelGenerator::Pool(const std::string& base, const LevelShape& shape) const {
    std::array<int, 26> counts{};
    for (char c : base) ++counts[c - 'a'];
    std::vector<CandidateWord> pool;
    std::string key;
    // Every sub-multiset of the letters, as a sorted key, in a fixed order.
    auto walk = [&](auto&& self, int letter) -> void {
        if (letter == 26) {
            if (key.size() < 3) return;
            auto it = byKey.find(key);
            if (it == byKey.end()) return;
            for (int index : it->second) {
                const Target& w = targets[static_cast<size_t>(index)];
                const WordTier tier = w.tier;
                if (w.word == base || (shape.allPlain && tier == WordTier::Rarer)) continue;
                // Within a tier: common, long and seldom used words first.
                const int weight = (w.commonness + 5 * static_cast<int>(w.word.size())) * 8 /
                                   (8 + 8 * uses[static_cast<size_t>(index)]);
                pool.push_back(CandidateWord{w.word, std::max(1, weight), tier});
            }
            return;
        }
        const size_t mark = key.size();
        for (int n = 0; n <= counts[letter]; ++n) {
            if (n > 0) key += static_cast<char>('a' + letter);
            self(self, letter + 1);
        }
        key.resize(mark);
    };
    walk(walk, 0);
    return pool;
}

void LevelGenerator::AddCoinTiles(std::vector<GeneratedWord>& words, LevelRng& rng) {
    // Coins sit on letters that only one word covers, so finding that word pays them.
    if (!rng.Percent(35)) return;
    GeneratedWord& w = words[rng.Below(static_cast<uint32_t>(words.size()))];
    std::vector<int> free;
    for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
        const int r = w.row + (w.vertical ? k : 0);
        const int c = w.col + (w.vertical ? 0 : k);
        bool crossed = false;
        for (const auto& other : words) {
            if (&other == &w || other.vertical == w.vertical) continue;
            const int len = static_cast<int>(other.word.size());
            if (other.vertical ? (c == other.col && r >= other.row && r < other.row + len)
                               : (r == other.row && c >= other.col && c < other.col + len)) {
                crossed = true;
            }
        }
        if (!crossed) free.push_back(k);
    }
    const int coins = std::min(static_cast<int>(free.size()), rng.Between(1, 2));
    for (int i = 0; i < coins; ++i) {
        const size_t pick = rng.Below(static_cast<uint32_t>(free.size()));
        w.coins.push_back(free[pick]);
        free.erase(free.begin() + static_cast<long>(pick));
    }
    std::sort(w.coins.begin(), w.coins.end());
}

std::string LevelGenerator::Shuffled(const std::string& base, const std::vector<GeneratedWord>& words, LevelRng& rng) {
    // The wheel letters in an order that does not already spell a target word.
    std::string letters = base;
    for (int attempt = 0; attempt < 50; ++attempt) {
        for (size_t i = letters.size() - 1; i > 0; --i) {
            std::swap(letters[i], letters[rng.Below(static_cast<uint32_t>(i + 1))]);
        }
        if (std::none_of(words.begin(), words.end(), [&](const GeneratedWord& w) { return w.word == letters; })) break;
    }
    return Upper(letters);
}

std::string LevelGenerator::Compose(const GeneratedLevel& level, const std::string& idPrefix) {
    // Letters and words are A-Z only, so nothing in the file needs escaping.
    std::string body;
    body += "  \"type\": " + std::string(level.list ? "1" : "0") + ",\n";
    body += "  \"letters\": \"" + level.letters + "\",\n";
    if (!level.list) {
        body += "  \"rowCount\": " + std::to_string(level.rows) + ",\n";
        body += "  \"colCount\": " + std::to_string(level.cols) + ",\n";
    }
    body += "  \"words\": [\n";
    for (size_t i = 0; i < level.words.size(); ++i) {
        const GeneratedWord& w = level.words[i];
        body += "    {\"word\": \"" + Upper(w.word) + "\"";
        if (level.list) {
            body += std::string(", \"awardCoins\": ") + (w.awardCoins ? "true" : "false");
        } else {
            body += std::string(", \"vertical\": ") + (w.vertical ? "true" : "false");
            body += ", \"rowIndex\": " + std::to_string(w.row) + ", \"colIndex\": " + std::to_string(w.col);
            body += ", \"coinIndices\": [";
            for (size_t k = 0; k < w.coins.size(); ++k) body += (k ? ", " : "") + std::to_string(w.coins[k]);
            body += "]";
        }
        body += i + 1 < level.words.size() ? "},\n" : "}\n";
    }
    body += "  ]\n}\n";
    // The id names the level's letters and a hash of its content: a changed level gets a new
    // id, so a saved progress record never lands on a different puzzle.
    char hash[8];
    std::snprintf(hash, sizeof hash, "%06x", ContentHash(body));
    const std::string id = idPrefix + "-" + SortedKey(Lower(level.letters)) + "-" + hash;
    return "{\n  \"id\": \"" + id + "\",\n" + body;
}

std::string LevelGenerator::Problem(const GeneratedLevel& level, const RankedWords& words) {
    const std::string wheel = Lower(level.letters);
    if (wheel.size() < 3 || wheel.size() > static_cast<size_t>(kMaxLetters)) return "the wheel has " + wheel;
    if (level.words.empty()) return "the level has no word";
    size_t longest = 0;
    std::set<std::string> seen;
    for (const auto& w : level.words) {
        if (!words.Find(w.word)) return "\"" + w.word + "\" is not a word a level may ask";
        if (!Spells(wheel, w.word)) return "the wheel " + level.letters + " cannot spell \"" + w.word + "\"";
        if (!seen.insert(w.word).second) return "\"" + w.word + "\" is asked twice";
        longest = std::max(longest, w.word.size());
    }
    if (longest != wheel.size()) return "no word uses every letter of the wheel " + level.letters;
    if (level.list) return "";

    if (level.rows < 1 || level.cols < 1 || level.rows > kMaxGridSide || level.cols > kMaxGridSide) {
        return "the board is " + std::to_string(level.rows) + " x " + std::to_string(level.cols);
    }
    // Each cell: its letter and the words across and down through it.
    struct Cell {
        char letter = 0;
        int across = -1;
        int down = -1;
    };
    std::vector<Cell> cells(static_cast<size_t>(level.rows * level.cols));
    auto cell = [&](int r, int c) -> Cell& { return cells[static_cast<size_t>(r * level.cols + c)]; };
    for (size_t i = 0; i < level.words.size(); ++i) {
        const GeneratedWord& w = level.words[i];
        const int len = static_cast<int>(w.word.size());
        const int endRow = w.row + (w.vertical ? len - 1 : 0);
        const int endCol = w.col + (w.vertical ? 0 : len - 1);
        if (w.row < 0 || w.col < 0 || endRow >= level.rows || endCol >= level.cols) {
            return "\"" + w.word + "\" runs off the board";
        }
        for (int k = 0; k < len; ++k) {
            Cell& c = cell(w.row + (w.vertical ? k : 0), w.col + (w.vertical ? 0 : k));
            if (c.letter != 0 && c.letter != w.word[static_cast<size_t>(k)]) {
                return "\"" + w.word + "\" crosses another word on a different letter";
            }
            int& slot = w.vertical ? c.down : c.across;
            if (slot >= 0) return "\"" + w.word + "\" overlaps a word of the same direction";
            slot = static_cast<int>(i);
            c.letter = w.word[static_cast<size_t>(k)];
        }
    }
    // Any two neighbouring letters on a line belong to one word of that line; otherwise the
    // board shows a run of letters that is no word.
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const Cell& here = cell(r, c);
            if (here.letter == 0) continue;
            if (c + 1 < level.cols && cell(r, c + 1).letter != 0 &&
                (here.across < 0 || here.across != cell(r, c + 1).across)) {
                return "letters touch at row " + std::to_string(r) + ", col " + std::to_string(c);
            }
            if (r + 1 < level.rows && cell(r + 1, c).letter != 0 &&
                (here.down < 0 || here.down != cell(r + 1, c).down)) {
                return "letters touch at row " + std::to_string(r) + ", col " + std::to_string(c);
            }
        }
    }
    // One piece: every word reached from the first through crossings.
    std::vector<bool> reached(level.words.size(), false);
    std::vector<size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
        const size_t i = todo.back();
        todo.pop_back();
        const GeneratedWord& w = level.words[i];
        for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
            const Cell& c = cell(w.row + (w.vertical ? k : 0), w.col + (w.vertical ? 0 : k));
            for (int other : {c.across, c.down}) {
                if (other >= 0 && !reached[static_cast<size_t>(other)]) {
                    reached[static_cast<size_t>(other)] = true;
                    todo.push_back(static_cast<size_t>(other));
                }
            }
        }
    }
    if (std::find(reached.begin(), reached.end(), false) != reached.end()) return "the board is in pieces";
    bool top = false, bottom = false, left = false, right = false;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            if (cell(r, c).letter == 0) continue;
            top = top || r == 0;
            bottom = bottom || r == level.rows - 1;
            left = left || c == 0;
            right = right || c == level.cols - 1;
        }
    }
    if (!(top && bottom && left && right)) return "an edge of the board holds no letter";
    return "";
}

}  // namespace Lexiweave
