#pragma once
// Asks for a stop once a number of seconds has passed, from a thread of its
// own, so that an engine that runs until it is stopped gets a time budget.
// Leaving the scope ends the wait early; the stop is then left as it is.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

class CStopNa {
  public:
    // A negative number of seconds sets no timer.
    CStopNa(std::stop_source& stop, double seconden) : m_stop(stop) {
        if (seconden < 0) return;
        m_draad = std::thread([this, seconden] {
            std::unique_lock<std::mutex> lock(m_lock);
            if (!m_cv.wait_for(lock, std::chrono::duration<double>(seconden),
                               [this] { return m_klaar; }))
                m_stop.request_stop();
        });
    }
    ~CStopNa() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_klaar = true;
        }
        m_cv.notify_all();
        if (m_draad.joinable()) m_draad.join();
    }
    CStopNa(const CStopNa&) = delete;
    CStopNa& operator=(const CStopNa&) = delete;

  private:
    std::stop_source& m_stop;
    std::mutex m_lock;
    std::condition_variable m_cv;
    bool m_klaar = false;
    std::thread m_draad;
};
