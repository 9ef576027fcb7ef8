#pragma once
// One seeded random source for the whole game, so a run can be replayed.

#include <cstdint>
#include <random>

namespace ry {

class Random {
public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Uniform float in [min, max]: both ends can come up, so Range(a, a) is a.
    static float Range(float min, float max) {
        std::uniform_real_distribution<float> d(min, max);
        return min == max ? min : d(Engine());
    }
    // Uniform int in [min, max), or min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine(0x5eed);
        return engine;
    }
};

}  // namespace ry
