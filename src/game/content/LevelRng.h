#pragma once

#include <cstdint>

namespace Lexiweave {

// The level generator's random numbers: a fixed algorithm (xoshiro256**, seeded by splitmix64),
// so that the same seed gives the same levels on every machine and standard library; the
// standard distributions are free to differ between implementations.
class LevelRng {
public:
    explicit LevelRng(uint64_t seed) {
        for (auto& s : state) s = SplitMix(seed);
    }

    uint64_t Next() {
        const uint64_t result = Rotl(state[1] * 5, 7) * 9;
        const uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 45);
        return result;
    }

    // Uniform in [0, n); n must be at least 1.
    uint32_t Below(uint32_t n) {
        // Rejection keeps every value equally likely.
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t x;
        do {
            x = Next();
        } while (x >= limit);
        return static_cast<uint32_t>(x % n);
    }

    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo + 1))); }

    bool Percent(int chance) { return static_cast<int>(Below(100)) < chance; }

    // A fresh, independent stream for a sub-task (one pack, one level).
    static uint64_t Mix(uint64_t seed, uint64_t salt) {
        uint64_t s = seed ^ (salt * 0x9E3779B97F4A7C15ull);
        return SplitMix(s);
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state[4];
};

}  // namespace Lexiweave
