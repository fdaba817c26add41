#pragma once
// What every engine run takes from whoever runs it: the random source, the
// clock, the stop token and an optional deadline. The engine owns none of
// them, keeps none of them past the call, and never withdraws a stop: a stop
// that was asked for stays asked for until the caller starts a new run with
// a fresh std::stop_source.
//
//     Random random(seed);
//     std::stop_source stop;                  // stop.request_stop() from any thread
//     CRunContext ctx(random, SystemClock::Instance(), stop.get_token());
//     CIndeler indeler(afdeling, ctx);
//     indeler.Indelen();
//
// A deadline (the clock's milliseconds) counts as a stop from the moment the
// clock reaches it. Polling (IsGestopt) is one acquire load of the token's
// state; only a context with a deadline also reads the clock.

#include <cstdint>
#include <limits>
#include <optional>
#include <stop_token>
#include <utility>

#include "platform/Clock.h"

class Random;

class CRunContext {
  public:
    CRunContext(Random& random, const Clock& clock, std::stop_token stop = {},
                std::optional<std::int64_t> deadline = std::nullopt)
        : m_random(&random),
          m_clock(&clock),
          m_stop(std::move(stop)),
          m_deadline(deadline.value_or(kGeenDeadline)) {}

    Random& GetRandom() const { return *m_random; }
    const Clock& GetClock() const { return *m_clock; }
    std::optional<std::int64_t> GetDeadline() const {
        if (m_deadline == kGeenDeadline) return std::nullopt;
        return m_deadline;
    }

    // The stop was asked for, or the deadline has come.
    bool IsGestopt() const {
        return m_stop.stop_requested() ||
               (m_deadline != kGeenDeadline && m_clock->Milliseconds() >= m_deadline);
    }

    // The same random source and clock with another stop and no deadline:
    // for a closing step that a run's own stop must not cut short.
    CRunContext MetStop(std::stop_token stop) const {
        return CRunContext(*m_random, *m_clock, std::move(stop));
    }
    CRunContext ZonderStop() const { return MetStop({}); }

  private:
    // No deadline: a plain value rather than an optional keeps the poll to
    // one compare.
    static constexpr std::int64_t kGeenDeadline = std::numeric_limits<std::int64_t>::max();

    Random* m_random;
    const Clock* m_clock;
    std::stop_token m_stop;
    std::int64_t m_deadline;
};
