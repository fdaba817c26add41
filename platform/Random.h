#pragma once
// The 15-bit generator of the old C runtime (rand/srand), so that a seed gives
// the same sequence as before. Whoever runs an engine owns one and hands it in;
// the filler words of stored records come from a separate instance.

#include <cstdint>

class Random {
  public:
    static constexpr int kMax = 32767;

    explicit Random(unsigned seed = 1) : m_state(seed) {}

    void Seed(unsigned seed) { m_state = seed; }
    // 0 .. kMax.
    int Next();

    std::uint32_t state() const { return m_state; }

  private:
    std::uint32_t m_state;
};
