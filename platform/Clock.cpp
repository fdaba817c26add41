/*
 * Backs the clock interface with std::chrono: seconds follow the system clock, which may be set
 * back, milliseconds the steady clock, which cannot.
 */
#include "platform/Clock.h"

#include <chrono>

std::int64_t SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::Milliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::Instance() {
    static SystemClock clock;
    return clock;
}
