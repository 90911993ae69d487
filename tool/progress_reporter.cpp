/*
 * Prints a progress line every 400 ms from a thread of its own, while the converting thread only
 * stores the latest position through update. The thread starts in the constructor and is stopped
 * by finish or the destructor. Both set the flag under the mutex and wake the thread, so it ends
 * at once rather than after the next interval; finish then prints the last line itself.
 */
#include "progress_reporter.h"

#include "console.h"

#include <algorithm>
#include <cstdio>

namespace tool {
namespace {

constexpr auto interval = std::chrono::milliseconds(400);

} // namespace

// m_thread is the last member, so the duration, start time and mutex are all set before run
// starts.
ProgressReporter::ProgressReporter(int64_t durationMicros)
    : m_duration(durationMicros), m_started(std::chrono::steady_clock::now()),
      m_thread([this] { run(); }) {}

ProgressReporter::~ProgressReporter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ProgressReporter::update(int64_t positionMicros) {
    int64_t previous = m_position.load(std::memory_order_relaxed);
    if (positionMicros > previous) {
        m_position.store(positionMicros, std::memory_order_relaxed);
    }
}

void ProgressReporter::finish() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // The last line shows the full duration even when the last update fell short of it.
    if (m_duration > 0) {
        update(m_duration);
    }
    print();
}

std::string ProgressReporter::clockText(int64_t micros) {
    // Works in hundredths: 3723450000 microseconds is 372345 hundredths, printed as 01:02:03.45; a
    // negative time prints as zero.
    const int64_t hundredths = std::max<int64_t>(0, micros) / 10000;
    char text[32];
    std::snprintf(
        text, sizeof text, "%02lld:%02lld:%02lld.%02lld",
        static_cast<long long>(hundredths / 360000), static_cast<long long>(hundredths / 6000 % 60),
        static_cast<long long>(hundredths / 100 % 60), static_cast<long long>(hundredths % 100));
    return text;
}

void ProgressReporter::run() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, interval, [this] { return m_stopping; })) {
        print();
    }
}

void ProgressReporter::print() {
    const int64_t position = m_position.load(std::memory_order_relaxed);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    // Seconds of media per second of wall time: 10 s reached after 5 s gives 2.0x.
    const double speed = elapsed > 0 ? position / 1e6 / elapsed : 0.0;
    char text[160];
    if (m_duration > 0) {
        const double percent = std::min(100.0, 100.0 * position / m_duration);
        std::snprintf(text, sizeof text, "progress: time=%s duration=%s percent=%.1f speed=%.1fx",
                      clockText(position).c_str(), clockText(m_duration).c_str(), percent, speed);
    } else {
        std::snprintf(text, sizeof text, "progress: time=%s duration=N/A percent=N/A speed=%.1fx",
                      clockText(position).c_str(), speed);
    }
    printLine(text);
}

} // namespace tool
