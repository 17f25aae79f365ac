#pragma once
// One seedable random engine per run.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Uniform integer in [low, high); returns low when the range is empty.
    static int Range(int low, int high);
    // Uniform float in [low, high].
    static float Range(float low, float high);
    // Uniform float in [0, 1].
    static float Value();
    static void Seed(std::uint64_t seed);
    static std::mt19937_64& Generator();
};

}  // namespace engine
