#pragma once
// A small seeded generator (splitmix64): the same seed draws the same picture on every machine,
// which std's distributions do not promise.

#include <cstdint>
#include <string_view>

namespace Artgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // Seeded from a name (FNV-1a), so each picture has its own stream.
    static Rng ForName(std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : name) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return Rng(h);
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform integer in [low, high).
    int Int(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low)); }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

}  // namespace Artgen
