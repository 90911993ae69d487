#pragma once

#include <chrono>
#include <functional>

namespace tool {

// How reading waits out a demuxer that has no packet ready ("try again"). A short pause that
// grows to 10 ms keeps such a demuxer from spinning a core; one that stays silent for the
// whole limit is taken to have ended there.
class ReadPatience {
public:
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    explicit ReadPatience(std::chrono::milliseconds limit = std::chrono::seconds(10),
                          Sleep sleep = sleepFor);

    // After a read that had nothing: waits, and says whether to read again.
    bool waitForMore();
    // After a read that delivered a packet.
    void delivered();

private:
    static void sleepFor(std::chrono::milliseconds pause);

    std::chrono::milliseconds m_limit;
    Sleep m_sleep;
    std::chrono::milliseconds m_pause{0};
    std::chrono::milliseconds m_waited{0};
};

} // namespace tool
