/*
 * Draws numbers from one process-wide Mersenne Twister, randomly seeded on first use, so calling
 * Seed makes the draws that follow repeatable.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // This distribution includes both ends, hence high - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(low, high - 1);
    return dist(Generator());
}

float Random::Range(float low, float high) {
    if (high <= low) return low;
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return low + (high - low) * dist(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
