#pragma once
// What an assignment run takes from whoever runs it: the random source, the
// clock and the stop flag. The engine never owns them and never clears the
// stop flag, so a stop that was asked for stays asked for until the caller
// starts a new run.

#include <atomic>

class Clock;
class Random;

class IndeelContext {
  public:
    IndeelContext(Random& random, const Clock& clock, const std::atomic<bool>* stop = nullptr)
        : m_random(&random), m_clock(&clock), m_stop(stop) {}

    Random& GetRandom() const { return *m_random; }
    const Clock& GetClock() const { return *m_clock; }
    bool IsGestopt() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

  private:
    Random* m_random;
    const Clock* m_clock;
    const std::atomic<bool>* m_stop;
};
