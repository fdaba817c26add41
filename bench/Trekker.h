#pragma once
// The generator's draws: whole numbers of 30 bits from the 15-bit generator,
// percentages, weighted choices and shuffles. A given seed gives the same
// draws every time.

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/Random.h"

class Trekker {
  public:
    explicit Trekker(unsigned seed) : m_random(seed) {}
    // 0 .. n-1; two draws, since the generator gives 15 bits.
    int Int(int n) {
        if (n <= 1) return 0;
        const auto v = (static_cast<std::uint32_t>(m_random.Next()) << 15) |
                       static_cast<std::uint32_t>(m_random.Next());
        return static_cast<int>(v % static_cast<std::uint32_t>(n));
    }
    bool Procent(int p) { return Int(100) < p; }
    // Index drawn with the given weights; -1 when they are all 0.
    int Gewogen(const std::vector<double>& gewichten) {
        const double som = std::accumulate(gewichten.begin(), gewichten.end(), 0.0);
        if (som <= 0.0) return -1;
        double r = som * Int(1 << 30) / static_cast<double>(1 << 30);
        for (std::size_t i = 0; i < gewichten.size(); ++i) {
            if (gewichten[i] <= 0.0) continue;
            if (r < gewichten[i]) return static_cast<int>(i);
            r -= gewichten[i];
        }
        for (std::size_t i = gewichten.size(); i-- > 0;)
            if (gewichten[i] > 0.0) return static_cast<int>(i);
        return -1;
    }
    template <class T>
    void Schud(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(Int(static_cast<int>(i)))]);
    }

  private:
    Random m_random;
};
