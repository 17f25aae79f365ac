// Caches of pictures keep what nothing shows for a while, so a screen shown again finds its
// pictures made; past a byte budget the least recently asked of those go first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// `cache` maps to entries with `picture` (a shared_ptr, held elsewhere while shown), `bytes` and
// `lastAsked`; `drop(entry)` runs on each entry before it is erased.
template <class Map, class Drop>
void DropIdleOverBudget(Map& cache, std::size_t budget, Drop drop) {
    std::size_t idle = 0;
    std::vector<typename Map::iterator> candidates;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.picture.use_count() == 1) {
            idle += it->second.bytes;
            candidates.push_back(it);
        }
    }
    if (idle <= budget) return;
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a->second.lastAsked < b->second.lastAsked; });
    for (auto it : candidates) {
        if (idle <= budget) break;
        idle -= it->second.bytes;
        drop(it->second);
        cache.erase(it);
    }
}

}  // namespace engine
