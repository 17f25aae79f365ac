/*
 * Holds the ranked words in one vector and finds them by spelling or by letters through two maps
 * of indices into it. Parse reads the text form strictly and stores each line through Add, which
 * keeps the vector and both maps in step; Serialize writes the same form back.
 */
#include "game/content/RankedWords.h"

#include <algorithm>
#include <charconv>

namespace Lexiweave {

namespace {

bool IsWord(std::string_view w) {
    return w.size() >= 3 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string SortedLetters(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

}  // namespace

// Each bound belongs to the higher tier: 70 is Plain, 69 Common, 39 Rarer.
WordTier RankedWords::TierOf(int commonness) {
    return commonness >= kPlainFrom ? WordTier::Plain : commonness >= kCommonFrom ? WordTier::Common : WordTier::Rarer;
}

std::optional<RankedWords> RankedWords::Parse(std::string_view text, std::string& error) {
    RankedWords out;
    size_t pos = 0;
    int lineNo = 0;
    std::string previous;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        // With fewer than two tabs the three fields stay empty, so the check below refuses the
        // line; a blank line fails the same way.
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        int commonness = -1;
        std::string_view word, number, form;
        if (t2 != std::string_view::npos) {
            word = line.substr(0, t1);
            number = line.substr(t1 + 1, t2 - t1 - 1);
            form = line.substr(t2 + 1);
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), commonness);
            // from_chars stops at the first non-digit, so "7x" would pass as 7 without the end
            // check.
            if (ec != std::errc() || ptr != number.data() + number.size()) commonness = -1;
        }
        // Strictly rising order also rules out repeats, which keeps one index per word in byWord.
        if (!IsWord(word) || commonness < 0 || commonness > kMaxCommonness || (form != "L" && form != "I") ||
            (!previous.empty() && word <= previous)) {
            error = "line " + std::to_string(lineNo) + " is not \"word<TAB>0-99<TAB>L|I\" in word order";
            return std::nullopt;
        }
        previous = std::string(word);
        out.Add(RankedWord{previous, commonness, form == "L"});
    }
    return out;
}

std::string RankedWords::Serialize() const {
    std::string out;
    out.reserve(words.size() * 12);
    for (const auto& w : words) {
        out += w.word;
        out += '\t';
        out += std::to_string(w.commonness);
        out += w.baseForm ? "\tL\n" : "\tI\n";
    }
    return out;
}

// The index is taken before the push, so it is the word's own place. "garden" and "danger" share
// the key "adegnr".
void RankedWords::Add(RankedWord word) {
    const int index = static_cast<int>(words.size());
    byWord[word.word] = index;
    byKey[SortedLetters(word.word)].push_back(index);
    words.push_back(std::move(word));
}

// The pointer leads into the vector, so a later Add may invalidate it.
const RankedWord* RankedWords::Find(std::string_view word) const {
    auto it = byWord.find(std::string(word));
    return it == byWord.end() ? nullptr : &words[static_cast<size_t>(it->second)];
}

const std::vector<int>& RankedWords::WithLetters(const std::string& sortedLetters) const {
    // A static empty list gives a miss something lasting to refer to.
    static const std::vector<int> none;
    auto it = byKey.find(sortedLetters);
    return it == byKey.end() ? none : it->second;
}

}  // namespace Lexiweave
