#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace tool {

// Prints "progress: time=... duration=... percent=... speed=...x" from its own thread every
// 400 ms, so the lines keep coming even while one slow frame is being encoded.
class ProgressReporter {
public:
    explicit ProgressReporter(int64_t durationMicros);
    ~ProgressReporter();
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    void update(int64_t positionMicros);
    // Stops the thread and prints the final line.
    void finish();

    static std::string clockText(int64_t micros);

private:
    void run();
    void print();

    int64_t m_duration;
    std::atomic<int64_t> m_position{0};
    std::chrono::steady_clock::time_point m_started;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace tool
