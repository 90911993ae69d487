#include "report/progress_reporter.h"

#include "report/console.h"
#include "report/progress_estimate.h"

#include <algorithm>
#include <cstdio>

namespace tool {
namespace {

constexpr auto interval = std::chrono::milliseconds(400);

} // namespace

ProgressReporter::ProgressReporter(int64_t durationMicros, int64_t inputBytes)
    : m_duration(durationMicros), m_inputBytes(inputBytes),
      m_started(std::chrono::steady_clock::now()), m_thread([this] { run(); }) {}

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

void ProgressReporter::update(int64_t positionMicros, int64_t bytesRead) {
    if (positionMicros > m_position.load(std::memory_order_relaxed)) {
        m_position.store(positionMicros, std::memory_order_relaxed);
    }
    if (bytesRead > m_bytesRead.load(std::memory_order_relaxed)) {
        m_bytesRead.store(bytesRead, std::memory_order_relaxed);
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
    print(true);
}

std::string ProgressReporter::clockText(int64_t micros) {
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
        print(false);
    }
}

void ProgressReporter::print(bool finished) {
    const int64_t position = m_position.load(std::memory_order_relaxed);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    const double speed = elapsed > 0 ? position / 1e6 / elapsed : 0.0;
    const std::optional<double> percent =
        finished ? std::optional<double>(100.0)
                 : runningPercent(position, m_duration, m_bytesRead.load(std::memory_order_relaxed),
                                  m_inputBytes);
    char percentText[16] = "N/A";
    if (percent) {
        std::snprintf(percentText, sizeof percentText, "%.1f", *percent);
    }
    const std::string duration = m_duration > 0 ? clockText(m_duration) : "N/A";
    char text[160];
    std::snprintf(text, sizeof text, "progress: time=%s duration=%s percent=%s speed=%.1fx",
                  clockText(position).c_str(), duration.c_str(), percentText, speed);
    printLine(text);
}

} // namespace tool
