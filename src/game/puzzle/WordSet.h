#pragma once
// The accepted extra words: about 115,000 short strings that are only ever asked "is this one
// of them?". Kept as one block of characters and an open-addressed table of offsets into it,
// about 2 MB where a set of strings took 6 MB in 115,000 allocations.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lexiweave {

class WordSet {
public:
    // Adds a word; false when it was already there (or the set is full, past 4 GB of text).
    bool insert(std::string_view word);
    // 1 when the word is in the set, else 0.
    std::size_t count(std::string_view word) const;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Room for this many words without growing the table.
    void reserve(std::size_t words);
    // Every word, in no particular order.
    void ForEach(const std::function<void(std::string_view)>& visit) const;

private:
    // The slot holding this word, or the empty slot where it would go.
    std::size_t Find(std::string_view word, std::size_t hash) const;
    std::string_view At(std::uint32_t offset) const;
    void Rehash(std::size_t slots);

    std::string text_;                  // each word: its length (1 or 5 bytes), then its bytes
    std::vector<std::uint32_t> slots_;  // 0 = empty, else offset + 1 into text_
    std::size_t size_ = 0;
};

}  // namespace Lexiweave
