#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tool {

// Prints a progress line from its own thread every 400 ms, so the lines keep coming even while
// one slow frame is being encoded. While the duration is unknown the percent follows the share
// of the input read.
class ProgressReporter {
public:
    // durationMicros and inputBytes are 0 when unknown.
    ProgressReporter(int64_t durationMicros, int64_t inputBytes);
    ~ProgressReporter();
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    void update(int64_t positionMicros, int64_t bytesRead);
    // Stops the thread and prints the final line.
    void finish();

private:
    void run();
    void print(bool finished);

    int64_t m_duration;
    int64_t m_inputBytes;
    std::atomic<int64_t> m_position{0};
    std::atomic<int64_t> m_bytesRead{0};
    std::chrono::steady_clock::time_point m_started;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace tool
