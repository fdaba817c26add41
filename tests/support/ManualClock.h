#pragma once
// A clock that only moves when a test moves it. Safe to read on a worker
// thread while the test thread advances it.

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

class ManualClock : public Clock {
  public:
    explicit ManualClock(std::int64_t seconds = 0, std::int64_t milliseconds = 0)
        : m_wallMs(seconds * 1000), m_monoMs(milliseconds) {}

    std::int64_t Seconds() const override {
        const std::int64_t ms = m_wallMs.load();
        // Round down, also before 1970.
        return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    }
    std::int64_t Milliseconds() const override { return m_monoMs.load(); }

    void SetSeconds(std::int64_t seconds) { m_wallMs.store(seconds * 1000); }
    void SetMilliseconds(std::int64_t milliseconds) { m_monoMs.store(milliseconds); }
    // Moves both readings on, as real time would.
    void Advance(std::int64_t milliseconds) {
        m_wallMs.fetch_add(milliseconds);
        m_monoMs.fetch_add(milliseconds);
    }

  private:
    std::atomic<std::int64_t> m_wallMs;
    std::atomic<std::int64_t> m_monoMs;
};
