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

std::int64_t ManualClock::Seconds() const {
    const std::int64_t ms = m_wallMs.load();
    // Round down, also before 1970.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void ManualClock::Advance(std::int64_t milliseconds) {
    m_wallMs.fetch_add(milliseconds);
    m_monoMs.fetch_add(milliseconds);
}
