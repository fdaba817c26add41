#pragma once
// Wall-clock seconds and a monotonic millisecond count, behind an interface so
// that every deadline and time limit can be tested without sleeping.

#include <atomic>
#include <cstdint>

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970, as time() gives them.
    virtual std::int64_t Seconds() const = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual std::int64_t Milliseconds() const = 0;
};

class SystemClock : public Clock {
  public:
    std::int64_t Seconds() const override;
    std::int64_t Milliseconds() const override;

    // One shared instance for code that is not handed a clock.
    static SystemClock& Instance();
};

// A clock that only moves when a test moves it. Safe to read on a worker
// thread while the test thread advances it.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::int64_t seconds = 0, std::int64_t milliseconds = 0)
        : m_wallMs(seconds * 1000), m_monoMs(milliseconds) {}

    std::int64_t Seconds() const override;
    std::int64_t Milliseconds() const override { return m_monoMs.load(); }

    void SetSeconds(std::int64_t seconds) { m_wallMs.store(seconds * 1000); }
    void SetMilliseconds(std::int64_t milliseconds) { m_monoMs.store(milliseconds); }
    // Moves both readings on, as real time would.
    void Advance(std::int64_t milliseconds);

  private:
    std::atomic<std::int64_t> m_wallMs;
    std::atomic<std::int64_t> m_monoMs;
};
