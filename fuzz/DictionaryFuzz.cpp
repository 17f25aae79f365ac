// A dictionary of any bytes: every word in the set is lower case with no white space around it,
// and the set finds every word it holds.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/puzzle/LoadExtraWordsWorker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Lexiweave::WordSet words;
    Lexiweave::LoadExtraWordsWorker::AddWords(std::string(reinterpret_cast<const char*>(data), size), words);
    std::size_t seen = 0;
    words.ForEach([&](std::string_view word) {
        ++seen;
        if (words.count(word) != 1) __builtin_trap();
        if (word.find('\n') != std::string::npos || word.find('\r') != std::string::npos) __builtin_trap();
        for (char c : word) {
            if (c >= 'A' && c <= 'Z') __builtin_trap();
        }
        if (!word.empty() && (std::isspace(static_cast<unsigned char>(word.front())) ||
                              std::isspace(static_cast<unsigned char>(word.back())))) {
            __builtin_trap();
        }
    });
    if (seen != words.size()) __builtin_trap();
    return 0;
}
