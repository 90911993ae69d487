/*
 * Backs off between empty reads without letting the total wait pass the limit; delivered() resets
 * both the pause and the total, so only the silence since the last packet counts.
 */
#include "input/read_patience.h"

#include <algorithm>
#include <thread>

namespace tool {
namespace {

constexpr std::chrono::milliseconds firstPause{1};
constexpr std::chrono::milliseconds longestPause{10};

} // namespace

ReadPatience::ReadPatience(std::chrono::milliseconds limit, Sleep sleep)
    : m_limit(limit), m_sleep(std::move(sleep)) {}

bool ReadPatience::waitForMore() {
    if (m_waited >= m_limit) {
        return false;
    }
    m_pause = m_pause.count() == 0 ? firstPause : std::min(m_pause * 2, longestPause);
    // Pauses run 1, 2, 4, 8, 10 ms; a 5 ms limit cuts the third one to 2 ms.
    m_pause = std::min(m_pause, m_limit - m_waited);
    m_sleep(m_pause);
    m_waited += m_pause;
    return true;
}

void ReadPatience::delivered() {
    m_pause = std::chrono::milliseconds{0};
    m_waited = std::chrono::milliseconds{0};
}

void ReadPatience::sleepFor(std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
}

} // namespace tool
