#pragma once
// Waiting in a test for a condition another thread brings about.

#include <chrono>
#include <functional>
#include <thread>

// Polls klaar every millisecond; false after ten seconds.
inline bool WachtTot(const std::function<bool()>& klaar) {
    const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!klaar()) {
        if (std::chrono::steady_clock::now() > einde) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
