/*
 * Stores words as length-prefixed records in one character block, and finds them through a
 * linear-probing table whose slots hold record offsets. Insertion and lookup hash the word, then
 * walk from that slot until they meet the same bytes or an empty slot. Insertion grows the table
 * first so that at least half of it stays empty, which is what ends the walk for an absent word.
 * Records are only appended, so a rebuilt table can reuse the old offsets.
 */
#include "game/puzzle/WordSet.h"

#include <cstring>
#include <functional>
#include <limits>

namespace Lexiweave {

namespace {

std::size_t HashOf(std::string_view word) { return std::hash<std::string_view>{}(word); }

// Slots for this many words at most half full, a power of two so a probe wraps with a mask.
std::size_t SlotsFor(std::size_t words) {
    // Eight words fit 16 slots; nine need 18 and so get 32.
    std::size_t slots = 16;
    while (slots < words * 2) slots *= 2;
    return slots;
}

}  // namespace

std::string_view WordSet::At(std::uint32_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(text_.data()) + offset;
    std::size_t length = p[0];
    std::size_t skip = 1;
    if (length == 0xFF) {
        std::uint32_t longer = 0;
        // Copied bytewise because a record can start at any offset, so the length may be
        // unaligned.
        std::memcpy(&longer, p + 1, sizeof longer);
        length = longer;
        skip = 5;
    }
    return std::string_view(text_.data() + offset + skip, length);
}

std::size_t WordSet::Find(std::string_view word, std::size_t hash) const {
    // Needs a non-empty table: with no slots the mask would wrap to the largest value.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0 || At(slot - 1) == word) return i;
    }
}

void WordSet::Rehash(std::size_t slots) {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(slots, 0);
    // The words are all different: each goes into the first empty slot of its probe.
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t slot : old) {
        if (slot == 0) continue;
        std::size_t i = HashOf(At(slot - 1)) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void WordSet::reserve(std::size_t words) {
    if (SlotsFor(words) > slots_.size()) Rehash(SlotsFor(words));
}

bool WordSet::insert(std::string_view word) {
    // Grows before probing, since a rehash would make the found index stale.
    if (slots_.empty() || (size_ + 1) * 2 > slots_.size()) Rehash(SlotsFor(size_ + 1));
    const std::size_t hash = HashOf(word);
    const std::size_t at = Find(word, hash);
    if (slots_[at] != 0) return false;
    const std::size_t offset = text_.size();
    const std::size_t header = word.size() < 0xFF ? 1 : 5;
    // Refused before anything is written, because offset + 1 must fit a 32-bit slot.
    if (offset + header + word.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
    if (header == 1) {
        text_.push_back(static_cast<char>(word.size()));
    } else {
        const auto length = static_cast<std::uint32_t>(word.size());
        text_.push_back(static_cast<char>(0xFF));
        text_.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    text_.append(word);
    slots_[at] = static_cast<std::uint32_t>(offset + 1);
    ++size_;
    return true;
}

void WordSet::ForEach(const std::function<void(std::string_view)>& visit) const {
    for (std::uint32_t slot : slots_) {
        if (slot != 0) visit(At(slot - 1));
    }
}

std::size_t WordSet::count(std::string_view word) const {
    if (slots_.empty()) return 0;
    return slots_[Find(word, HashOf(word))] != 0 ? 1 : 0;
}

}  // namespace Lexiweave
