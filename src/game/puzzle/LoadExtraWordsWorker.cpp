#include "game/puzzle/LoadExtraWordsWorker.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Lexiweave {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

void LoadExtraWordsWorker::AddWords(const std::string& text, WordSet& into) {
    // Sized once from the line count, so the table is not rebuilt again and again as it fills.
    into.reserve(into.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string word;
    const char* data = text.data();
    std::size_t start = 0;
    while (start <= text.size()) {
        const void* hit = std::memchr(data + start, '\n', text.size() - start);
        std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : text.size();
        std::size_t b = start, e = end;
        while (b < e && IsBlank(data[b])) ++b;
        while (e > b && IsBlank(data[e - 1])) --e;
        // A blank line (the file's last one, most often) is no word.
        if (b == e) {
            start = end + 1;
            continue;
        }
        // Most lines are already a clean lower-case word and go in as they are.
        bool clean = true;
        for (std::size_t i = b; i < e && clean; ++i) clean = data[i] != '\r' && !(data[i] >= 'A' && data[i] <= 'Z');
        if (clean) {
            into.insert(std::string_view(data + b, e - b));
        } else {
            word.clear();
            for (std::size_t i = b; i < e; ++i) {
                char c = data[i];
                if (c == '\r') continue;
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                word.push_back(c);
            }
            into.insert(word);
        }
        start = end + 1;
    }
}

void LoadExtraWordsWorker::DoWork() {
    AddWords(wordFileContents, allWords);
    Stop();
}

}  // namespace Lexiweave
