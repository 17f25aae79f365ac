/*
 * Splits a text into lines and gathers them, trimmed and in lower case, in a set, so repeated
 * words collapse into one. DoWork handles the whole text in a single call and then calls Stop.
 */
#include "game/LoadExtraWordsWorker.h"

#include <algorithm>
#include <string_view>

namespace Lexiweave {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

void LoadExtraWordsWorker::AddWords(const std::string& text, std::unordered_set<std::string>& into) {
    // Reserving by the line count keeps the set from rehashing while it fills.
    into.reserve(into.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string word;
    std::size_t start = 0;
    // The <= lets a last line without a newline through and ends after it: for "a\nb" start goes
    // 0, 2, 4, and 4 is past the size of 3.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        std::size_t b = 0, e = line.size();
        while (b < e && IsBlank(line[b])) ++b;
        while (e > b && IsBlank(line[e - 1])) --e;
        word.clear();
        for (std::size_t i = b; i < e; ++i) {
            char c = line[i];
            if (c == '\r') continue;
            // Only ASCII letters are lowered; other bytes, such as those of UTF-8 letters, are
            // kept as they are.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            word.push_back(c);
        }
        into.insert(word);
        start = end + 1;
    }
}

void LoadExtraWordsWorker::DoWork() {
    AddWords(wordFileContents, allWords);
    Stop();
}

}  // namespace Lexiweave
