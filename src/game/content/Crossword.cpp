#include "game/content/Crossword.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

#include "game/content/LevelRng.h"

namespace Lexiweave {

namespace {

// The working canvas; the base word starts in its middle and no board grows past 10 cells,
// so nothing ever reaches the edge.
constexpr int kCanvas = 40;
constexpr int kCentre = kCanvas / 2;

class Board {
public:
    Board() {
        for (auto& row : letter) row.fill(0);
        for (auto& row : across) row.fill(-1);
        for (auto& row : down) row.fill(-1);
    }

    int Rows() const { return placed.empty() ? 0 : maxRow - minRow + 1; }
    int Cols() const { return placed.empty() ? 0 : maxCol - minCol + 1; }

    // Crossings the word would make at this place, or -1 when it may not go there.
    int Fit(const std::string& word, int row, int col, bool vertical, int maxSide) const {
        const int len = static_cast<int>(word.size());
        const int dr = vertical ? 1 : 0;
        const int dc = vertical ? 0 : 1;
        const int endRow = row + dr * (len - 1);
        const int endCol = col + dc * (len - 1);
        if (row < 1 || col < 1 || endRow > kCanvas - 2 || endCol > kCanvas - 2) return -1;
        if (!placed.empty()) {
            int rows = std::max(maxRow, endRow) - std::min(minRow, row) + 1;
            int cols = std::max(maxCol, endCol) - std::min(minCol, col) + 1;
            if (rows > maxSide || cols > maxSide) return -1;
        } else if (len > maxSide) {
            return -1;
        }
        // Nothing may sit just before or after the word on its line.
        if (letter[row - dr][col - dc] != 0 || letter[endRow + dr][endCol + dc] != 0) return -1;
        int crossings = 0;
        for (int k = 0; k < len; ++k) {
            const int r = row + dr * k;
            const int c = col + dc * k;
            if (letter[r][c] != 0) {
                if (letter[r][c] != word[k]) return -1;
                if ((vertical ? down[r][c] : across[r][c]) >= 0) return -1;
                ++crossings;
            } else if (letter[r + dc][c + dr] != 0 || letter[r - dc][c - dr] != 0) {
                // A new letter beside an existing one would make an accidental run.
                return -1;
            }
        }
        if (!placed.empty() && crossings == 0) return -1;
        if (crossings == len) return -1;
        return crossings;
    }

    void Place(const std::string& word, int row, int col, bool vertical, int crossings) {
        const int id = static_cast<int>(placed.size());
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
            const int r = row + (vertical ? k : 0);
            const int c = col + (vertical ? 0 : k);
            letter[r][c] = word[k];
            (vertical ? down[r][c] : across[r][c]) = id;
        }
        const int endRow = row + (vertical ? static_cast<int>(word.size()) - 1 : 0);
        const int endCol = col + (vertical ? 0 : static_cast<int>(word.size()) - 1);
        if (placed.empty()) {
            minRow = row, maxRow = endRow, minCol = col, maxCol = endCol;
        } else {
            minRow = std::min(minRow, row), maxRow = std::max(maxRow, endRow);
            minCol = std::min(minCol, col), maxCol = std::max(maxCol, endCol);
        }
        placed.push_back(PlacedWord{word, row, col, vertical});
        totalCrossings += crossings;
    }

    // Best place for the word, crossing at least one letter already on the board.
    bool PlaceBest(const std::string& word, int maxSide, LevelRng& rng) {
        struct Option {
            int score, row, col;
            bool vertical;
            int crossings;
        };
        std::vector<Option> options;
        const int len = static_cast<int>(word.size());
        for (int r = minRow; r <= maxRow; ++r) {
            for (int c = minCol; c <= maxCol; ++c) {
                const char ch = letter[r][c];
                if (ch == 0) continue;
                for (int k = 0; k < len; ++k) {
                    if (word[k] != ch) continue;
                    // The new word runs across the letter's existing word.
                    const bool vertical = across[r][c] >= 0;
                    if (vertical && down[r][c] >= 0) continue;
                    const int row = vertical ? r - k : r;
                    const int col = vertical ? c : c - k;
                    const int crossings = Fit(word, row, col, vertical, maxSide);
                    if (crossings < 0) continue;
                    const int endRow = row + (vertical ? len - 1 : 0);
                    const int endCol = col + (vertical ? 0 : len - 1);
                    const int rows = std::max(maxRow, endRow) - std::min(minRow, row) + 1;
                    const int cols = std::max(maxCol, endCol) - std::min(minCol, col) + 1;
                    // Many crossings and a small, squarish board make a good crossword.
                    const int score =
                        crossings * 30 - rows * cols * 2 - std::abs(rows - cols) * 4 + static_cast<int>(rng.Below(8));
                    options.push_back(Option{score, row, col, vertical, crossings});
                }
            }
        }
        if (options.empty()) return false;
        // The same place can be found through several of its letters; the first one found wins
        // among equal scores so the choice stays reproducible.
        const Option* best = &options[0];
        for (const auto& o : options) {
            if (o.score > best->score) best = &o;
        }
        Place(word, best->row, best->col, best->vertical, best->crossings);
        return true;
    }

    Crossword Result() const {
        Crossword out;
        out.rows = Rows();
        out.cols = Cols();
        out.crossings = totalCrossings;
        for (const auto& w : placed) {
            out.words.push_back(PlacedWord{w.word, w.row - minRow, w.col - minCol, w.vertical});
        }
        return out;
    }

    int Count() const { return static_cast<int>(placed.size()); }
    bool Has(const std::string& word) const {
        return std::any_of(placed.begin(), placed.end(), [&](const PlacedWord& p) { return p.word == word; });
    }

private:
    std::array<std::array<char, kCanvas>, kCanvas> letter;
    std::array<std::array<int, kCanvas>, kCanvas> across;
    std::array<std::array<int, kCanvas>, kCanvas> down;
    std::vector<PlacedWord> placed;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    int totalCrossings = 0;
};

}  // namespace

std::vector<CandidateWord> WeightedOrder(const std::vector<CandidateWord>& pool, LevelRng& rng) {
    std::vector<std::tuple<uint64_t, std::string, int, WordTier>> keyed;
    keyed.reserve(pool.size());
    for (const auto& w : pool) {
        // A uniform draw divided by the weight: integer arithmetic only, so the order is the
        // same everywhere.
        const uint64_t key =
            (static_cast<uint64_t>(rng.Below(1u << 20)) << 8) / static_cast<uint64_t>(std::max(1, w.weight));
        keyed.emplace_back(key, w.word, w.weight, w.tier);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<CandidateWord> out;
    out.reserve(keyed.size());
    for (auto& [key, word, weight, tier] : keyed) out.push_back(CandidateWord{std::move(word), weight, tier});
    return out;
}

std::vector<CandidateWord> TieredOrder(const std::vector<CandidateWord>& pool, LevelRng& rng) {
    std::vector<CandidateWord> out = WeightedOrder(pool, rng);
    std::stable_sort(out.begin(), out.end(),
                     [](const CandidateWord& a, const CandidateWord& b) { return a.tier < b.tier; });
    return out;
}

std::optional<Crossword> BuildCrossword(const CrosswordRequest& request, LevelRng& rng) {
    std::optional<Crossword> best;
    long bestScore = 0;
    const int plainWanted = static_cast<int>(std::count_if(
        request.pool.begin(), request.pool.end(), [](const CandidateWord& w) { return w.tier == WordTier::Plain; }));
    for (int attempt = 0; attempt < request.attempts; ++attempt) {
        Board board;
        const bool vertical = rng.Percent(30);
        const int len = static_cast<int>(request.base.size());
        const int crossingsBase = board.Fit(request.base, vertical ? kCentre - len / 2 : kCentre,
                                            vertical ? kCentre : kCentre - len / 2, vertical, request.maxSide);
        if (crossingsBase < 0) return std::nullopt;
        board.Place(request.base, vertical ? kCentre - len / 2 : kCentre, vertical ? kCentre : kCentre - len / 2,
                    vertical, 0);

        // Plain words first, then common, then rarer; within a tier long words first: a short
        // word is the one to leave as a bonus, and long ones give the short ones room to cross.
        std::vector<CandidateWord> order = TieredOrder(request.pool, rng);
        std::stable_sort(order.begin(), order.end(), [](const CandidateWord& a, const CandidateWord& b) {
            return a.tier != b.tier ? a.tier < b.tier : a.word.size() > b.word.size();
        });
        int rarer = 0;
        int plain = 0;
        int known = 0;
        // The first pass keeps the rarer words' share of the board for them (after every plain
        // word); the later ones fill what is left with common words.
        const int commonSlots = request.wantWords - request.maxRarer;
        for (int pass = 0; pass < 3 && board.Count() < request.wantWords; ++pass) {
            for (const auto& cand : order) {
                if (board.Count() >= request.wantWords) break;
                if (board.Has(cand.word)) continue;
                if (cand.tier == WordTier::Rarer && rarer >= request.maxRarer) continue;
                if (pass == 0 && cand.tier == WordTier::Common && board.Count() >= commonSlots) continue;
                if (!board.PlaceBest(cand.word, request.maxSide, rng)) continue;
                rarer += cand.tier == WordTier::Rarer;
                plain += cand.tier == WordTier::Plain;
                known += cand.tier == WordTier::Plain ? 2 : cand.tier == WordTier::Common ? 1 : 0;
            }
        }
        if (board.Count() < request.minWords) continue;
        if (request.allPlain && plain < plainWanted) continue;
        const int rows = board.Rows();
        const int cols = board.Cols();
        const Crossword result = board.Result();
        // Reaching the wanted count matters most, then well-known words, then a small board,
        // then extra crossings (loops make a grid feel like a real crossword).
        const long score = static_cast<long>(board.Count()) * 1000 + known * 40 - rows * cols * 6 -
                           std::abs(rows - cols) * 8 + (result.crossings - (board.Count() - 1)) * 15;
        if (!best || score > bestScore) {
            best = result;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace Lexiweave
