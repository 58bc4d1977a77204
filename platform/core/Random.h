#pragma once
// The one seedable random generator. Draws are made with our own arithmetic on a 32-bit Mersenne
// Twister, so a seed gives the same numbers on every machine and standard library.
#include <cstdint>
#include <random>

namespace cw {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) { Seed(seed); }
  void Seed(uint64_t seed) { engine_.seed(static_cast<uint32_t>(seed ^ (seed >> 32))); }

  uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }
  // An integer from a to b - 1; b itself never comes. Returns a when b <= a.
  int Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>((NextU32() * span) >> 32));
  }
  // A real number from a to b, both ends included.
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // A real number in [0, 1], both ends included.
  float Value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }

 private:
  std::mt19937 engine_;
};

}  // namespace cw
