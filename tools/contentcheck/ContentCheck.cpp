/*
 * Checks a word game's content folder and gathers the problems as a flat list of issues.
 * CheckContent pulls text through a reader function: first the word list, whose words form the
 * dictionary for later checks, then the ranked targets, then content.json, whose packs and
 * categories name the level files. A LevelChecker judges each level text alone, in stages where a
 * later stage relies on what an earlier one proved, and returns a summary. CheckContent compares
 * those summaries across levels to find repeated ids and letter sets, while a running level number
 * serves the pack milestones.
 */
#include "contentcheck/ContentCheck.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/content/ContentRules.h"
#include "game/content/LevelData.h"
#include "game/content/RankedWords.h"

namespace ContentTools {

namespace {

using nlohmann::json;

// Positions this far out are outside any board; clamping keeps the arithmetic below exact.
constexpr long long kPositionLimit = 1'000'000;
// Boards larger than the game can show at all are not laid out cell by cell.
constexpr int kLayoutLimit = Lexiweave::ContentRules::kMaxGridSide;
// A broken dictionary could produce one line per word; past this many the rest are counted.
constexpr int kDictionaryIssueLimit = 20;

// Dumping through JSON adds the quotes and escapes control characters, so a line break inside
// content shows as \n in a message. The replace handler matters: the default one throws on bytes
// that are not valid UTF-8, and broken content is just what gets quoted here.
std::string Quote(std::string_view s) {
    return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Changes ASCII letters only and keeps the length, so position k in the result is position k in
// the input. The layout check relies on that when it finds a clash in the lower-case form and
// shows the letter as written.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Compares ranges instead of calling isalpha, which depends on the locale and is undefined for
// negative char values such as the bytes of accented UTF-8 letters.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool AllLetters(std::string_view s) { return std::all_of(s.begin(), s.end(), IsAsciiLetter); }

// Expects lower-case input; other characters are skipped rather than counted, so the index stays
// within 0..25.
std::array<int, 26> LetterCounts(std::string_view lowerLetters) {
    std::array<int, 26> counts{};
    for (char c : lowerLetters) {
        if (c >= 'a' && c <= 'z') ++counts[c - 'a'];
    }
    return counts;
}

// The value must already be known to be a whole number, since get would throw on text. The
// unsigned branch compares before casting because a value above the signed range would turn
// negative: 18446744073709551615 becomes 1000000 here, not -1.
long long ClampedInt(const json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        return u > static_cast<unsigned long long>(kPositionLimit) ? kPositionLimit : static_cast<long long>(u);
    }
    return std::clamp(v.get<long long>(), -kPositionLimit, kPositionLimit);
}

const char* JsonTypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "text";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_float: return "a fractional number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a whole number";
        default: return "an unknown value";
    }
}

// One entry of "words". ReadStructure fills it, CheckLettersAndWords may clear usable, and
// CheckGrid reads usable before it trusts the text. Row and col name the cell of the first letter,
// counted from 0, and coins hold letter positions within the word.
struct WordInfo {
    std::string text;   // as written in the file
    std::string lower;  // for comparisons
    bool vertical = false;
    long long row = 0;
    long long col = 0;
    std::vector<long long> coins;
    bool usable = true;  // non-empty, letters only
};

std::string Direction(const WordInfo& w) { return w.vertical ? "down" : "across"; }

std::string At(long long row, long long col) { return "row " + std::to_string(row) + ", col " + std::to_string(col); }

// Checks one level file; each method adds the issues of one stage.
class LevelChecker {
public:
    // Keeps references to the file name and the lexicon, so both must outlive the checker. A null
    // dictionary means none could be read, and the dictionary rule is then skipped.
    LevelChecker(const std::string& file, const Lexicon& lexicon, const std::unordered_set<std::string>* dictionary)
        : file(file), lexicon(lexicon), dictionary(dictionary) {}

    // Runs the stages in order and stops once the next one would have nothing sound to work on.
    // Call it once per checker: each return moves the collected result out.
    LevelCheckResult Run(std::string_view text) {
        // The last argument turns exceptions off, so malformed text gives a discarded value to
        // test instead of a throw.
        json root = json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded()) {
            Add("not-json", "the file is not valid JSON");
            // result is a member, so a plain return would copy it; the move has to be asked for.
            return std::move(result);
        }
        if (!root.is_object()) {
            Add("not-json", std::string("the file holds ") + JsonTypeName(root) + ", not one JSON object");
            return std::move(result);
        }
        if (!ReadStructure(root)) return std::move(result);
        // Set only after the whole structure proved sound. CheckContent ignores the id and letter
        // key of a level that never gets this far.
        result.summary.readable = true;
        result.summary.id = id;
        // Must come before CheckGrid, which depends on the usable flags set here to leave out
        // empty words and words with other characters.
        CheckLettersAndWords();
        if (isGrid) CheckGrid();
        return std::move(result);
    }

private:
    void Add(const std::string& rule, const std::string& message) {
        result.issues.push_back(Issue{file, id.empty() ? "?" : id, rule, message});
    }

    // Counts from 1 for the reader, so index 0 holding cat gives: word 1 ("cat"). The text is left
    // off while it is empty, which is also the case before ReadStructure has read it.
    std::string WordName(size_t index) const {
        std::string name = "word " + std::to_string(index + 1);
        if (index < words.size() && !words[index].text.empty()) name += " (" + Quote(words[index].text) + ")";
        return name;
    }

    // Reads the keys into fields; false when a key is missing or of the wrong kind, since the
    // rules after this one would only repeat the same problem in other words.
    bool ReadStructure(const json& root) {
        // Problems are collected rather than returned at the first one, so one run shows a
        // designer as many as possible. Only a missing, mistyped or empty "words" ends the reading
        // early, as nothing can follow it.
        bool ok = true;
        auto bad = [&](const std::string& message) {
            Add("bad-field", message);
            ok = false;
        };
        auto idIt = root.find("id");
        if (idIt == root.end()) {
            bad("missing \"id\"");
        } else if (!idIt->is_string()) {
            bad(std::string("\"id\" must be text, found ") + JsonTypeName(*idIt));
        } else if (idIt->get_ref<const std::string&>().empty()) {
            bad("\"id\" is empty");
        } else {
            // Read first so that every later issue carries the id.
            id = idIt->get<std::string>();
        }

        auto typeIt = root.find("type");
        if (typeIt == root.end()) {
            bad("missing \"type\"");
        } else if (!typeIt->is_number_integer() || (ClampedInt(*typeIt) != 0 && ClampedInt(*typeIt) != 1)) {
            bad("\"type\" must be 0 (grid) or 1 (list)");
        } else {
            // isGrid starts out true, so on its own it cannot tell a grid from a type that was
            // never read. typeKnown makes that difference, and the layout keys are read only when
            // both hold.
            isGrid = ClampedInt(*typeIt) == 0;
            typeKnown = true;
        }

        auto lettersIt = root.find("letters");
        if (lettersIt == root.end()) {
            bad("missing \"letters\"");
        } else if (!lettersIt->is_string()) {
            bad(std::string("\"letters\" must be text, found ") + JsonTypeName(*lettersIt));
        } else if (lettersIt->get_ref<const std::string&>().empty()) {
            bad("\"letters\" is empty");
        } else {
            letters = lettersIt->get<std::string>();
        }

        // With an unknown type the layout keys mean nothing; asking for them would only add noise.
        if (isGrid && typeKnown) {
            for (const char* key : {"rowCount", "colCount"}) {
                auto it = root.find(key);
                long long value = 0;
                if (it == root.end()) {
                    bad(std::string("missing \"") + key + "\"");
                } else if (!it->is_number_integer() || (value = ClampedInt(*it)) < 1) {
                    bad(std::string("\"") + key + "\" must be a whole number of at least 1");
                } else {
                    (std::string(key) == "rowCount" ? rowCount : colCount) = value;
                }
            }
        }

        auto wordsIt = root.find("words");
        if (wordsIt == root.end()) {
            bad("missing \"words\"");
            return false;
        }
        if (!wordsIt->is_array()) {
            bad(std::string("\"words\" must be an array, found ") + JsonTypeName(*wordsIt));
            return false;
        }
        if (wordsIt->empty()) {
            bad("\"words\" is empty");
            return false;
        }
        // Sized to the full array up front, so words[i] matches entry i of the file even when an
        // entry is skipped, and the reference info stays valid because the vector no longer grows.
        words.resize(wordsIt->size());
        for (size_t i = 0; i < wordsIt->size(); ++i) {
            const json& w = (*wordsIt)[i];
            WordInfo& info = words[i];
            if (!w.is_object()) {
                bad("word " + std::to_string(i + 1) + " must be an object, found " + JsonTypeName(w));
                continue;
            }
            auto textIt = w.find("word");
            if (textIt == w.end()) {
                bad("word " + std::to_string(i + 1) + ": missing \"word\"");
            } else if (!textIt->is_string()) {
                bad("word " + std::to_string(i + 1) + ": \"word\" must be text, found " + JsonTypeName(*textIt));
            } else {
                info.text = textIt->get<std::string>();
                info.lower = Lower(info.text);
            }
            auto award = w.find("awardCoins");
            // Optional, and only its kind is checked; the value is not kept, as no later rule here
            // uses it.
            if (award != w.end() && !award->is_boolean()) {
                bad(WordName(i) + ": \"awardCoins\" must be true or false");
            }
            // A list level has no board, so positions, direction and coins are not asked for.
            if (!isGrid || !typeKnown) continue;
            for (const char* key : {"rowIndex", "colIndex"}) {
                auto it = w.find(key);
                if (it == w.end()) {
                    bad(WordName(i) + ": missing \"" + key + "\"");
                } else if (!it->is_number_integer()) {
                    // The position stays 0 after a failure, but bad also clears ok, so the layout
                    // check never sees that made-up position.
                    bad(WordName(i) + ": \"" + key + "\" must be a whole number, found " + JsonTypeName(*it));
                } else {
                    (std::string(key) == "rowIndex" ? info.row : info.col) = ClampedInt(*it);
                }
            }
            auto vert = w.find("vertical");
            // Optional: a word without the key lies across, the default in WordInfo.
            if (vert != w.end()) {
                if (!vert->is_boolean()) {
                    bad(WordName(i) + ": \"vertical\" must be true or false");
                } else {
                    info.vertical = vert->get<bool>();
                }
            }
            auto coins = w.find("coinIndices");
            if (coins != w.end()) {
                if (!coins->is_array() ||
                    !std::all_of(coins->begin(), coins->end(), [](const json& c) { return c.is_number_integer(); })) {
                    // Only the kinds are judged here. Whether each index falls inside the word is
                    // left to CheckGrid, which runs once the text is known to be usable.
                    bad(WordName(i) + ": \"coinIndices\" must be an array of whole numbers");
                } else {
                    for (const auto& c : *coins) info.coins.push_back(ClampedInt(c));
                }
            }
        }
        return ok;
    }

    // Goes through the wheel letters and the words once, marking unusable words, filling the
    // summary and sending each distinct word to CheckTargetWord. Rules that would give misleading
    // results after an earlier failure are held back by lettersOk and allSpellable.
    void CheckLettersAndWords() {
        bool lettersOk = AllLetters(letters);
        if (!lettersOk)
            Add("not-a-letter", "the wheel letters " + Quote(letters) + " hold a character that is not a letter a-z");
        // These two flags gather over the wheel and the words together. A wheel "CAT" with the
        // word "cat" sets both, although each is consistent in itself.
        bool anyUpper = false;
        bool anyLower = false;
        auto noteCase = [&](std::string_view s) {
            for (char c : s) {
                anyUpper = anyUpper || (c >= 'A' && c <= 'Z');
                anyLower = anyLower || (c >= 'a' && c <= 'z');
            }
        };
        noteCase(letters);
        std::string lowerLetters = Lower(letters);
        // The key ignores order and case: "TAC" and "cat" both give "act", so CheckContent can
        // spot two levels with the same wheel. It stays empty when the wheel holds other
        // characters, and the comparison is then skipped.
        if (lettersOk) {
            std::string key = lowerLetters;
            std::sort(key.begin(), key.end());
            result.summary.letterKey = key;
        }
        const auto available = LetterCounts(lowerLetters);

        // Maps a lower-case word to the index where it first appeared, so "Cat" after "cat" counts
        // as a repeat.
        std::map<std::string, size_t> seen;
        size_t longest = 0;
        bool allSpellable = true;
        for (size_t i = 0; i < words.size(); ++i) {
            WordInfo& w = words[i];
            noteCase(w.text);
            if (w.text.empty()) {
                Add("empty-word", "word " + std::to_string(i + 1) + " is empty");
                w.usable = false;
                continue;
            }
            if (!AllLetters(w.text)) {
                Add("not-a-letter", WordName(i) + " holds a character that is not a letter a-z");
                w.usable = false;
                continue;
            }
            result.summary.words.push_back(w.lower);
            longest = std::max(longest, w.text.size());
            // emplace leaves an existing entry alone, so a third copy is also reported against the
            // first. A repeat skips the rules below because its first copy has already been
            // through them, but it stays usable and is still laid out on the grid.
            auto [it, inserted] = seen.emplace(w.lower, i);
            if (!inserted) {
                Add("duplicate-word", WordName(i) + " repeats " + WordName(it->second));
                continue;
            }
            if (lettersOk) {
                // Each wheel letter can be used once per word. With the wheel "tea", "teat" needs
                // two t's and finds one, so it fails. The loop stops at the first letter that runs
                // short, giving one issue per word.
                auto need = LetterCounts(w.lower);
                for (int c = 0; c < 26; ++c) {
                    if (need[c] > available[c]) {
                        Add("not-spellable",
                            Quote(w.text) + " cannot be spelled from the wheel letters " + Quote(letters));
                        allSpellable = false;
                        break;
                    }
                }
            }
            CheckTargetWord(w);
        }
        if (anyUpper && anyLower) {
            Add("letter-case", "the wheel letters and the words mix upper and lower case");
        }
        // Comparing lengths is enough because the words are known to be spellable here: a word as
        // long as the wheel must use each of its letters. For the wheel "planet", a longest word
        // "plan" gives 4 < 6 and an issue. An unspellable word could be long without using the
        // wheel, so the rule waits until there is none.
        if (lettersOk && allSpellable && longest > 0 && longest < letters.size()) {
            Add("letters-unused", "the longest word has " + std::to_string(longest) + " letters but the wheel has " +
                                      std::to_string(letters.size()) + "; the wheel letters must spell a target word");
        }
    }

    // The word-quality rules: players should only ever be asked for common, inoffensive words
    // that the game also accepts.
    void CheckTargetWord(const WordInfo& w) {
        // A word that is too short or blocked gets that one issue and nothing more. Otherwise the
        // chain below gives at most one reason why it is a poor choice, and the dictionary test
        // after it may add a second issue.
        const std::string& word = w.lower;
        if (word.size() < 3) {
            Add("short-word", Quote(w.text) + " is shorter than 3 letters");
            return;
        }
        if (lexicon.blocklist.IsBlocked(word)) {
            Add("blocked-word", Quote(w.text) + " is on the blocklist");
            return;
        }
        // Find gives null for a word outside the vocabulary. That case has to stay first in the
        // chain, because the branches after it read through entry.
        const VocabularyEntry* entry = lexicon.vocabulary.Find(word);
        if (entry == nullptr) {
            Add("uncommon-word", Quote(w.text) + " is not a common word (not in the target vocabulary)");
        } else if (entry->form == WordForm::Undefined) {
            Add("undefined-word", Quote(w.text) + " has no definition in the lexical database");
        } else if (lexicon.nonTargets.count(word) != 0) {
            Add("poor-target", Quote(w.text) + " is on the list of words that make poor targets");
        } else if (entry->form == WordForm::Comparative && entry->scowlSize > kMaxComparativeSize) {
            Add("poor-target", Quote(w.text) + " is an uncommon comparative form");
        } else if (std::string why = CommonnessRefusal(*entry); !why.empty()) {
            Add("refused-target", Quote(w.text) + " is too rare to ask: " + why);
        }
        // Without a dictionary the rule is silent; CheckContent reports the missing list once
        // instead of once per word.
        if (dictionary != nullptr && dictionary->count(word) == 0) {
            Add("not-in-dictionary", Quote(w.text) + " is missing from the extra-word dictionary");
        }
    }

    // Checks the board size, the coins and the place of each word, and moves on to CheckLayout
    // only if the words are usable and inside the grid. CheckLayout indexes its cells without
    // bounds checks, so layoutOk is its precondition.
    void CheckGrid() {
        if (rowCount > kMaxGridSide || colCount > kMaxGridSide) {
            Add("grid-too-large", "the grid is " + std::to_string(rowCount) + " x " + std::to_string(colCount) +
                                      "; at most " + std::to_string(kMaxGridSide) + " x " +
                                      std::to_string(kMaxGridSide) + " fits a phone screen");
        }
        // Keeps the cell array small: row and column counts can be as large as 1000000 after
        // clamping, and CheckLayout allocates rows times columns.
        bool layoutOk = rowCount <= kLayoutLimit && colCount <= kLayoutLimit;
        for (size_t i = 0; i < words.size(); ++i) {
            const WordInfo& w = words[i];
            if (!w.usable) {
                layoutOk = false;
                continue;
            }
            // Sorting a copy puts equal indices side by side, where adjacent_find sees them. For
            // "cat", [2, 0, 2] sorts to 0, 2, 2 and fails as a repeat; [0, 3] fails because the
            // last position is 2.
            std::vector<long long> coins = w.coins;
            std::sort(coins.begin(), coins.end());
            bool coinsOk = std::adjacent_find(coins.begin(), coins.end()) == coins.end() &&
                           std::all_of(coins.begin(), coins.end(), [&](long long c) {
                               return c >= 0 && c < static_cast<long long>(w.text.size());
                           });
            // layoutOk is left alone, since a wrong coin does not change where the letters lie.
            // The size minus one in the message cannot wrap around, because a usable word is never
            // empty.
            if (!coinsOk)
                Add("bad-coin-index", WordName(i) + ": coin indices must be distinct letter positions 0.." +
                                          std::to_string(w.text.size() - 1));
            long long len = static_cast<long long>(w.text.size());
            if (!Lexiweave::ContentRules::WordInsideGrid(rowCount, colCount, w.row, w.col, len, w.vertical)) {
                Add("word-outside-grid", WordName(i) + " at " + At(w.row, w.col) + " " + Direction(w) +
                                             " does not fit the " + std::to_string(rowCount) + " x " +
                                             std::to_string(colCount) + " grid");
                layoutOk = false;
            }
        }
        if (layoutOk) CheckLayout();
    }

    // What the layout knows about one square. The letter 0 means empty and -1 means no word.
    // setBy, across and down each keep the first word that claimed them; a later one is recorded
    // as an overlap or a mismatch instead of replacing it.
    struct Cell {
        char letter = 0;
        int setBy = -1;   // the word that put the letter here first
        int across = -1;  // the horizontal word covering the cell
        int down = -1;    // the vertical word covering the cell
    };

    // Finds the representative of a word's group. On the way up each visited entry is pointed at
    // its grandparent, which shortens later searches: with 3 -> 2 -> 1 -> 0, Find(3) relinks 3 to
    // 1 and returns 0.
    int Find(std::vector<int>& parent, int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }

    // Lays the words on the board and checks the crossword rules: crossings agree, letters touch
    // only at crossings, words on one line do not run into each other, and all words connect.
    void CheckLayout() {
        // The casts lose nothing because CheckGrid let through only counts up to kLayoutLimit.
        const int rows = static_cast<int>(rowCount);
        const int cols = static_cast<int>(colCount);
        std::vector<Cell> cells(static_cast<size_t>(rows) * cols);
        auto cell = [&](int r, int c) -> Cell& { return cells[static_cast<size_t>(r) * cols + c]; };
        std::vector<int> parent(words.size());
        // Each word starts as its own group; join then merges the groups of two words that share a
        // cell.
        std::iota(parent.begin(), parent.end(), 0);
        auto join = [&](int a, int b) { parent[Find(parent, a)] = Find(parent, b); };

        // Pairs of words with the same direction that claim a common cell, stored as first owner
        // and later word.
        std::vector<std::pair<int, int>> overlaps;
        std::map<std::pair<int, int>, std::pair<int, int>> mismatches;  // word pair -> first cell
        for (size_t i = 0; i < words.size(); ++i) {
            const WordInfo& w = words[i];
            for (size_t k = 0; k < w.lower.size(); ++k) {
                int r = static_cast<int>(w.vertical ? w.row + static_cast<long long>(k) : w.row);
                int c = static_cast<int>(w.vertical ? w.col : w.col + static_cast<long long>(k));
                Cell& cl = cell(r, c);
                // A reference to the slot for this word's direction. An across and a down word may
                // share a cell, which is a normal crossing, but two words of one direction in the
                // same slot are an overlap.
                int& slot = w.vertical ? cl.down : cl.across;
                if (slot >= 0) {
                    // Two words can overlap in several cells in a row. "cat" across from col 0 and
                    // "ate" across from col 1 share cols 1 and 2, and comparing with the last pair
                    // stores them once.
                    if (overlaps.empty() || overlaps.back() != std::pair<int, int>(slot, static_cast<int>(i))) {
                        overlaps.emplace_back(slot, static_cast<int>(i));
                    }
                    join(slot, static_cast<int>(i));
                } else {
                    slot = static_cast<int>(i);
                }
                // The first word to reach a cell decides its letter. Later words are compared with
                // that letter and joined to setBy even when the letters differ, so a mismatch does
                // not also show up as a broken connection.
                if (cl.setBy < 0) {
                    cl.letter = w.lower[k];
                    cl.setBy = static_cast<int>(i);
                } else {
                    join(cl.setBy, static_cast<int>(i));
                    if (cl.letter != w.lower[k])
                        mismatches.emplace(std::pair(cl.setBy, static_cast<int>(i)), std::pair(r, c));
                }
            }
        }
        // emplace kept the first clashing cell of each pair, so a pair gives one issue however
        // many cells disagree.
        for (const auto& [pair, rc] : mismatches) {
            const WordInfo& a = words[pair.first];
            const WordInfo& b = words[pair.second];
            // The distance from the word's start along its own direction is the letter's index: a
            // down word starting in row 2 has its letter 2 in row 4. It is used on text rather
            // than lower to show the letter as the designer wrote it.
            size_t ka = static_cast<size_t>(a.vertical ? rc.first - a.row : rc.second - a.col);
            size_t kb = static_cast<size_t>(b.vertical ? rc.first - b.row : rc.second - b.col);
            Add("crossing-mismatch", Quote(a.text) + " and " + Quote(b.text) + " share " + At(rc.first, rc.second) +
                                         " but hold '" + std::string(1, a.text[ka]) + "' and '" +
                                         std::string(1, b.text[kb]) + "' there");
        }

        // Every maximal run of two or more letters along a line must be exactly one word.
        int touchingCount = 0;
        std::string touchingFirst;
        // Starts from the overlaps found above, and the run scan adds to the same count. The run
        // scan therefore writes sameLineFirst only when there was no overlap to describe.
        int sameLineCount = static_cast<int>(overlaps.size());
        std::string sameLineFirst;
        if (!overlaps.empty()) {
            sameLineFirst = Quote(words[overlaps[0].first].text) + " and " + Quote(words[overlaps[0].second].text) +
                            " overlap on the same line";
        }
        // The same scan runs twice, first along rows and then along columns. The lambda at swaps
        // the coordinates, so line and pos mean the same in both passes.
        for (int vertical = 0; vertical < 2; ++vertical) {
            int lines = vertical ? cols : rows;
            int length = vertical ? rows : cols;
            for (int line = 0; line < lines; ++line) {
                int pos = 0;
                while (pos < length) {
                    auto at = [&](int p) -> Cell& { return vertical ? cell(p, line) : cell(line, p); };
                    if (at(pos).letter == 0) {
                        ++pos;
                        continue;
                    }
                    // After the scan below pos is one past the run. Letters in cols 2 to 5 give
                    // start 2, pos 6 and a length of 4.
                    int start = pos;
                    while (pos < length && at(pos).letter != 0) ++pos;
                    int runLength = pos - start;
                    // A lone letter in this direction is simply a cell that belongs to a word of
                    // the other direction.
                    if (runLength < 2) continue;
                    // The distinct words of this direction in the run, in the order they are met.
                    // Words crossing it in the other direction are left out.
                    std::vector<int> ids;
                    for (int p = start; p < pos; ++p) {
                        int idx = vertical ? at(p).down : at(p).across;
                        if (idx >= 0 && std::find(ids.begin(), ids.end(), idx) == ids.end()) ids.push_back(idx);
                    }
                    int r = vertical ? start : line;
                    int c = vertical ? line : start;
                    // Two words with no gap between them: "cat" in cols 0 to 2 and "sun" in cols 3
                    // to 5 read as one run of six letters.
                    if (ids.size() >= 2) {
                        if (sameLineCount++ == 0) {
                            sameLineFirst = Quote(words[ids[0]].text) + " and " + Quote(words[ids[1]].text) +
                                            " run into each other from " + At(r, c) + (vertical ? " down" : " across");
                        }
                    } else if (ids.empty() || words[ids[0]].text.size() != static_cast<size_t>(runLength)) {
                        // Reached when no word of this direction covers the run, or when its one
                        // word is shorter than the run. Across words in neighbouring rows cause
                        // the first case, as their letters pair up into down runs nobody placed. A
                        // down word "tea" directly above a letter of an across word causes the
                        // second: the run is 4, the word 3.
                        if (touchingCount++ == 0) {
                            touchingFirst = "letters touch outside a crossing, forming a run of " +
                                            std::to_string(runLength) + " from " + At(r, c) +
                                            (vertical ? " down" : " across");
                            if (!ids.empty()) touchingFirst += " next to " + Quote(words[ids[0]].text);
                        }
                    }
                }
            }
        }
        // Only the first case of a rule is spelled out and the rest are counted: 3 gives " (and 2
        // more)", and 1 adds nothing.
        auto more = [](int count) {
            return count > 1 ? " (and " + std::to_string(count - 1) + " more)" : std::string();
        };
        if (touchingCount > 0) Add("touching-letters", touchingFirst + more(touchingCount));
        if (sameLineCount > 0) Add("same-line-words", sameLineFirst + more(sameLineCount));

        // Words that share a cell are joined; more than one group means a part of the board
        // can never be reached from the rest.
        std::vector<int> groupOf(words.size());
        // One representative per group, so its size is the number of separate groups.
        std::vector<int> roots;
        for (size_t i = 0; i < words.size(); ++i) {
            int root = Find(parent, static_cast<int>(i));
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        if (roots.size() > 1) {
            // Looks for the first word outside the group of word 0. With more than one group such
            // a word must exist, so firstOther is a valid index when the message uses it.
            int firstOther = -1;
            int root0 = Find(parent, 0);
            for (size_t i = 0; i < words.size() && firstOther < 0; ++i) {
                if (Find(parent, static_cast<int>(i)) != root0) firstOther = static_cast<int>(i);
            }
            Add("grid-not-connected", "the words form " + std::to_string(roots.size()) + " separate groups; " +
                                          Quote(words[firstOther].text) + " is not joined to " + Quote(words[0].text));
        }

        // A board with an empty border row or column wastes screen space.
        auto rowEmpty = [&](int r) {
            for (int c = 0; c < cols; ++c)
                if (cell(r, c).letter != 0) return false;
            return true;
        };
        auto colEmpty = [&](int c) {
            for (int r = 0; r < rows; ++r)
                if (cell(r, c).letter != 0) return false;
            return true;
        };
        // Reports one border at most, trying top, bottom, left and right in that order. Rows and
        // cols are at least 1 here, because ReadStructure refuses less, so the last row and column
        // exist.
        std::string emptyBorder;
        if (rowEmpty(0)) emptyBorder = "row 0";
        else if (rowEmpty(rows - 1)) emptyBorder = "row " + std::to_string(rows - 1);
        else if (colEmpty(0)) emptyBorder = "col 0";
        else if (colEmpty(cols - 1)) emptyBorder = "col " + std::to_string(cols - 1);
        if (!emptyBorder.empty()) {
            Add("grid-empty-border", emptyBorder + " of the " + std::to_string(rows) + " x " + std::to_string(cols) +
                                         " grid holds no letter; the grid should be only as large as its words");
        }
    }

    const std::string& file;
    const Lexicon& lexicon;
    const std::unordered_set<std::string>* dictionary;
    // Grows through the stages and is moved out at the end of Run.
    LevelCheckResult result;

    // Empty until ReadStructure has read it; until then Add writes "?" as the level.
    std::string id;
    bool isGrid = true;
    bool typeKnown = false;
    std::string letters;
    // The counts become at least 1 once ReadStructure has accepted a grid level. They stay long
    // long so that adding a clamped position and a word length cannot overflow before the fit is
    // checked.
    long long rowCount = 0;
    long long colCount = 0;
    std::vector<WordInfo> words;
};

// Built on the first call and shared afterwards. CheckContent compares with these exactly, so
// "Snow" does not match "snow".
const std::vector<std::string>& ParticleEffects() {
    static const std::vector<std::string> effects{"", "snow", "leaves", "petals", "bubbles", "sparkles", "rain"};
    return effects;
}

// Accepts # and exactly six hex digits in either case: "#1a2B3c" passes, while the short "#fff"
// and an eight-digit form with alpha fail on length. Testing the length first also keeps s[0]
// valid.
bool IsColour(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Level paths come from a file a designer edits; they must stay inside the content folder.
bool IsSafeRelativePath(const std::string& path) { return Lexiweave::ContentRules::IsSafeRelativePath(path); }

}  // namespace

std::string Issue::ToString() const {
    // Quoted parts of a message are already escaped, but the file name and level id go in as they
    // were written and may hold line breaks.
    std::string line = file + ": level " + levelId + ": " + rule + ": " + message;
    // One issue per line, whatever the content held.
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

// lastLevel counts from the start of the game, not from the start of the pack, as CheckContent
// compares it with its running level number. Adding or removing one level in an early pack
// therefore shifts the end of each pack after it.
const std::vector<PackMilestone>& PackMilestones() {
    static const std::vector<PackMilestone> milestones{
        {"Iceland", 57}, {"London", 137}, {"Rome", 217},   {"Japan", 313}, {"Paris", 393}, {"New York", 473},
        {"Spain", 553},  {"Norway", 634}, {"Hawaii", 714}, {"India", 810}, {"Fiji", 890},  {"San Francisco", 970},
    };
    return milestones;
}

// Applies the rules above first and then asks the game's own reader about the same text. The
// reader's complaint is used only when the rules found nothing, so one fault is not reported twice
// in different words.
LevelCheckResult CheckLevelText(const std::string& file, std::string_view text, const Lexicon& lexicon,
                                const std::unordered_set<std::string>* dictionary) {
    LevelChecker checker(file, lexicon, dictionary);
    LevelCheckResult result = checker.Run(text);
    // Whatever the game's own reader refuses is refused here too (when no rule above has already
    // failed the file), so the check never passes a level the game would pass over.
    Lexiweave::LevelData level{std::string(text)};
    if (const std::string& problem = level.Problem(); result.issues.empty() && !problem.empty()) {
        result.issues.push_back(Issue{file, result.summary.readable ? result.summary.id : "?", "game-refuses",
                                      "the game cannot play this level: " + problem});
    }
    return result;
}

// The returned function owns its copy of root, so it can outlive the argument. A refused path
// gives nullopt, which CheckContent handles like a missing file.
ContentReader DirectoryReader(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& relativePath) -> std::optional<std::string> {
        // Must come before the path is joined, because joining an absolute path with / drops root
        // altogether.
        if (!IsSafeRelativePath(relativePath)) return std::nullopt;
        std::error_code ec;
        (void)ec;
        auto path = root / relativePath;
        // The game's limits: a regular file of a level's size at most (content.json may be larger).
        const std::size_t limit = relativePath == "content.json" ? Lexiweave::ContentRules::kMaxContentFileBytes
                                  : relativePath == "words.txt" || relativePath == "targets.txt"
                                      ? Lexiweave::ContentRules::kMaxDictionaryBytes
                                      : Lexiweave::ContentRules::kMaxLevelFileBytes;
        return Lexiweave::ContentRules::ReadRegularFile(path.string(), limit, nullptr, root.string());
    };
}

ContentExists DirectoryExists(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& relativePath) {
        std::error_code ec;
        // Passing ec picks the overload that reports a failed lookup as false instead of throwing.
        return IsSafeRelativePath(relativePath) && std::filesystem::is_regular_file(root / relativePath, ec);
    };
}

// Checks the word list line by line and returns its words as a set for the later lookups. Words
// that are out of order or blocked are reported but still go into the set; a malformed line does
// not.
std::unordered_set<std::string> CheckDictionaryText(std::string_view text, const Lexicon& lexicon,
                                                    std::vector<Issue>& issues) {
    std::unordered_set<std::string> words;
    // A rough guess at the number of words, which only saves rehashing while the set grows.
    words.reserve(text.size() / 8);
    int problems = 0;
    auto add = [&](const std::string& rule, const std::string& message) {
        // problems keeps counting past the limit while the list stops growing. With 25 problems,
        // 20 are listed and the closing line says 5 more.
        if (problems++ < kDictionaryIssueLimit) issues.push_back(Issue{"words.txt", "-", rule, message});
    };
    if (!text.empty() && text.back() != '\n') add("dictionary", "the last line has no line end");
    std::string_view previous;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // Without a further line end the line is the rest of the text. A line end at the very end
        // does not start another line: after "cat\ndog\n" pos equals the size and the loop stops
        // at two lines.
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        std::string where = "line " + std::to_string(lineNo) + " " + Quote(line);
        if (!IsLowerAlphaWord(line)) {
            add("dictionary", where + " is not a lower-case word of 3 or more letters a-z");
            continue;
        }
        // Strictly rising byte order is required, so an equal neighbour counts as a repeat.
        // previous is still empty at the first well-formed word, which has nothing to compare
        // with.
        if (!previous.empty() && line <= previous) {
            add("dictionary", where + (line == previous ? " repeats the line before" : " is out of order"));
        }
        // Moves on even after an out-of-order word, so one slip costs one issue: in cat, ant, bee
        // only ant is reported. The view points into text, which stays alive for the whole call.
        previous = line;
        if (lexicon.blocklist.IsBlocked(line)) add("blocked-word", where + " is on the blocklist");
        words.emplace(line);
    }
    if (problems > kDictionaryIssueLimit) {
        issues.push_back(
            Issue{"words.txt", "-", "dictionary",
                  "and " + std::to_string(problems - kDictionaryIssueLimit) + " more dictionary problems"});
    }
    return words;
}

// Keeps going after most problems so that one run reports as much as it can; only an unusable
// content.json ends it early. The word lists are checked before that point, so their issues are in
// the report either way.
ContentReport CheckContent(const ContentReader& reader, const Lexicon& lexicon, const ContentExists& exists) {
    ContentReport report;
    auto& issues = report.issues;
    auto contentIssue = [&](const std::string& rule, const std::string& message) {
        issues.push_back(Issue{"content.json", "-", rule, message});
    };

    // Must be filled before the targets and the levels are checked, since both look words up in
    // it. haveDictionary tells a missing list from an empty one: with an empty list each word
    // counts as absent, with a missing one the lookup is skipped.
    std::unordered_set<std::string> dictionary;
    bool haveDictionary = false;
    if (auto dictText = reader("words.txt")) {
        dictionary = CheckDictionaryText(*dictText, lexicon, issues);
        haveDictionary = true;
    } else {
        issues.push_back(Issue{"words.txt", "-", "dictionary", "the extra-word dictionary words.txt is missing"});
    }

    // The ranked list the game makes its own levels from holds only words a level may ask.
    if (auto targetsText = reader("targets.txt")) {
        std::string error;
        auto ranked = Lexiweave::RankedWords::Parse(*targetsText, error);
        if (!ranked) {
            issues.push_back(Issue{"targets.txt", "-", "targets", error});
        } else {
            int refused = 0;
            for (const auto& w : ranked->Words()) {
                // A ranked word has to pass the lexicon's judgement and, if there is a dictionary,
                // be in it as well.
                if (lexicon.IsGoodTarget(w.word) && (!haveDictionary || dictionary.count(w.word) != 0)) continue;
                if (refused++ < kDictionaryIssueLimit) {
                    issues.push_back(
                        Issue{"targets.txt", "-", "refused-target", Quote(w.word) + " is not a word a level may ask"});
                }
            }
            if (refused > kDictionaryIssueLimit) {
                issues.push_back(Issue{"targets.txt", "-", "refused-target",
                                       "and " + std::to_string(refused - kDictionaryIssueLimit) + " more"});
            }
        }
    }

    auto contentText = reader("content.json");
    if (!contentText) {
        contentIssue("content-json", "content.json is missing");
        return report;
    }
    // The false again turns exceptions off, so broken text ends in an issue rather than a throw.
    json root = json::parse(contentText->begin(), contentText->end(), nullptr, false);
    if (root.is_discarded()) {
        contentIssue("content-json", "content.json is not valid JSON");
        return report;
    }
    // The order of the tests matters: root is not const, so root["packs"] would insert a null
    // entry if the key were missing. contains rules that out first.
    if (!root.is_object() || !root.contains("packs") || !root["packs"].is_array() || root["packs"].empty()) {
        contentIssue("content-json", "content.json must be an object with a non-empty array \"packs\"");
        return report;
    }

    // Each map remembers where a value was first seen: a level id, a sorted letter key and a
    // listed path. They live outside the pack loop, so a repeat is found across packs and
    // categories too.
    std::map<std::string, std::string> idFiles;
    std::map<std::string, std::string> letterFiles;
    std::map<std::string, std::string> listedFiles;
    // Runs on through the packs without a reset, which is what the milestone numbers expect.
    int gameLevel = 0;
    const json& packs = root["packs"];
    for (size_t p = 0; p < packs.size(); ++p) {
        const json& pack = packs[p];
        std::string packWhere = "pack " + std::to_string(p + 1);
        if (!pack.is_object()) {
            contentIssue("content-json", packWhere + " must be an object");
            continue;
        }
        std::string packName;
        // These values are const, where operator[] on a missing key is undefined, so contains
        // leads each of the tests below as well.
        if (pack.contains("packName") && pack["packName"].is_string() && !pack["packName"].get<std::string>().empty()) {
            packName = pack["packName"].get<std::string>();
            // From here on messages about this pack carry its name as well as its number.
            packWhere += " (" + Quote(packName) + ")";
        } else {
            contentIssue("content-json", packWhere + ": \"packName\" must be non-empty text");
        }
        if (!pack.contains("color") || !pack["color"].is_string() || !IsColour(pack["color"].get<std::string>())) {
            contentIssue("content-json", packWhere + ": \"color\" must be an opaque colour \"#RRGGBB\"");
        }
        if (!pack.contains("categoryInfos") || !pack["categoryInfos"].is_array() || pack["categoryInfos"].empty()) {
            contentIssue("content-json", packWhere + ": \"categoryInfos\" must be a non-empty array");
            continue;
        }
        const json& categories = pack["categoryInfos"];
        for (size_t c = 0; c < categories.size(); ++c) {
            const json& cat = categories[c];
            std::string where = packWhere + " category " + std::to_string(c + 1);
            if (!cat.is_object()) {
                contentIssue("content-json", where + " must be an object");
                continue;
            }
            if (cat.contains("displayName") && cat["displayName"].is_string() &&
                !cat["displayName"].get<std::string>().empty()) {
                where += " (" + Quote(cat["displayName"].get<std::string>()) + ")";
            } else {
                contentIssue("content-json", where + ": \"displayName\" must be non-empty text");
            }
            for (const char* key : {"background", "particleEffect"}) {
                if (!cat.contains(key) || !cat[key].is_string()) {
                    contentIssue("content-json", where + ": \"" + key + "\" must be text");
                }
            }
            // An empty exists function means the caller has no way to look for pictures, so this
            // step is skipped.
            if (exists && cat.contains("background") && cat["background"].is_string() &&
                !cat["background"].get_ref<const std::string&>().empty()) {
                std::string picture = cat["background"].get<std::string>();
                // A name without an extension stands for a PNG: "sea" is looked up as "sea.png",
                // while "sea.jpg" is kept as it is.
                if (std::filesystem::path(picture).extension().empty()) picture += ".png";
                // Tested apart from exists so that a path leading out of the folder gets its own
                // rule instead of being called not found.
                if (!IsSafeRelativePath(picture)) {
                    issues.push_back(
                        Issue{picture, "-", "bad-path",
                              "named by " + where +
                                  ": a background must be relative to the content folder and stay inside it"});
                } else if (!exists(picture)) {
                    issues.push_back(Issue{picture, "-", "missing-background", "named by " + where + " but not found"});
                }
            }
            if (cat.contains("particleEffect") && cat["particleEffect"].is_string()) {
                const auto& effect = cat["particleEffect"].get_ref<const std::string&>();
                const auto& known = ParticleEffects();
                if (std::find(known.begin(), known.end(), effect) == known.end()) {
                    contentIssue("unknown-particle-effect", where + ": no particle effect is called " + Quote(effect));
                }
            }
            if (!cat.contains("darkTiles") || !cat["darkTiles"].is_boolean()) {
                contentIssue("content-json", where + ": \"darkTiles\" must be true or false");
            }
            // ClampedInt comes last because it needs a whole number. Clamping keeps the sign, so
            // testing for less than 0 is still right for huge values.
            if (!cat.contains("coinsAwarded") || !cat["coinsAwarded"].is_number_integer() ||
                ClampedInt(cat["coinsAwarded"]) < 0) {
                contentIssue("content-json", where + ": \"coinsAwarded\" must be a whole number of coins, 0 or more");
            }
            if (!cat.contains("levelFiles") || !cat["levelFiles"].is_array()) {
                contentIssue("content-json", where + ": \"levelFiles\" must be an array of paths");
                continue;
            }
            for (const json& entry : cat["levelFiles"]) {
                // An entry that is not text is passed over before the counters, so it takes no
                // game number.
                if (!entry.is_string()) {
                    contentIssue("content-json", where + ": a level file entry is not text");
                    continue;
                }
                const std::string path = entry.get<std::string>();
                // The level keeps its game number even when its file is broken, so the
                // milestone check below still counts it.
                ++gameLevel;
                ++report.levelCount;
                if (!IsSafeRelativePath(path)) {
                    issues.push_back(
                        Issue{path, "?", "bad-path",
                              "listed in " + where +
                                  ": a level path must be relative to the content folder and stay inside it"});
                    continue;
                }
                // A path listed a second time is reported with the place of its first listing and
                // not checked again, though it has already taken a game number above.
                auto [listed, fresh] = listedFiles.emplace(path, where);
                if (!fresh) {
                    issues.push_back(Issue{path, "?", "duplicate-level-file",
                                           "listed in " + where + " and already in " + listed->second});
                    continue;
                }
                auto text = reader(path);
                if (!text) {
                    issues.push_back(Issue{path, "?", "missing-level-file", "listed in " + where + " but not found"});
                    continue;
                }
                auto result = CheckLevelText(path, *text, lexicon, haveDictionary ? &dictionary : nullptr);
                for (auto& issue : result.issues) issues.push_back(std::move(issue));
                const LevelSummary& s = result.summary;
                // An unreadable level has no id or letter key in its summary, so there is nothing
                // to compare with other levels.
                if (!s.readable) continue;
                // A repeated id is reported against the first file that used it, and the letter
                // comparison below still runs.
                auto [idIt, newId] = idFiles.emplace(s.id, path);
                if (!newId) {
                    issues.push_back(Issue{path, s.id, "duplicate-id", "the id is already used by " + idIt->second});
                }
                // Empty when the wheel holds something other than letters. Otherwise "TAC" in one
                // file and "act" in another share the key "act", and the later file gets the
                // issue.
                if (!s.letterKey.empty()) {
                    auto [keyIt, newKey] = letterFiles.emplace(s.letterKey, path);
                    if (!newKey) {
                        issues.push_back(
                            Issue{path, s.id, "duplicate-letter-set", "the same wheel letters as " + keyIt->second});
                    }
                }
            }
        }
        // Runs after the pack's categories, when gameLevel is the number of its last level. If
        // "Iceland" is the first pack and lists 56 levels, 56 is compared with 57 and reported.
        // Packs whose names are not in the table have no fixed end.
        for (const auto& m : PackMilestones()) {
            if (packName == m.packName && gameLevel != m.lastLevel) {
                contentIssue("milestone", packWhere + " ends on level " + std::to_string(gameLevel) +
                                              "; its achievement needs it to end on level " +
                                              std::to_string(m.lastLevel));
            }
        }
    }
    return report;
}

}  // namespace ContentTools
