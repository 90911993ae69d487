/*
 * Prints progress lines every 400 ms from its own thread, formatted by the tool protocol, with the
 * percent taken from runningPercent. The converting thread stores only the highest position and
 * byte count through update. finish or the destructor stop the thread by setting the flag under
 * the mutex and waking it, and finish then prints a final line at 100 percent.
 */
#include "report/progress_reporter.h"

#include "common/tool_protocol.h"
#include "report/console.h"
#include "report/progress_estimate.h"

#include <optional>

namespace tool {
namespace {

constexpr auto interval = std::chrono::milliseconds(400);

} // namespace

// m_thread is declared last, so every other member is set before run starts.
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
    // Only the final line shows 100; running lines stay at 99.9 or below, or show no percent when
    // neither measure is known.
    const std::optional<double> percent =
        finished ? std::optional<double>(100.0)
                 : runningPercent(position, m_duration, m_bytesRead.load(std::memory_order_relaxed),
                                  m_inputBytes);
    // A duration of 0 is passed on as unknown.
    printLine(common::tool_protocol::progressLine(
        position, m_duration > 0 ? std::optional<int64_t>(m_duration) : std::nullopt, percent,
        speed));
}

} // namespace tool
