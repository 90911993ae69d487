#pragma once

#include <atomic>

namespace tool {

// Counts timestamps of the input that had to be mended to keep the output's timeline going
// forwards. The first repair of a run prints its one warning line about timestamps; later
// ones only count.
class TimestampRepairs {
public:
    // The timeline jumped far and was joined up.
    void noteJump();
    // A timestamp stepped back a little and was moved forward.
    void noteStepBack();
    int count() const { return m_count.load(); }

private:
    void note(const char* warning);

    std::atomic<int> m_count{0};
};

} // namespace tool
