#pragma once
// Wall-clock seconds and a monotonic millisecond count, behind an interface so
// that every deadline and time limit can be tested without sleeping (tests
// use tests/support/ManualClock.h).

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
