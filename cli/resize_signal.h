#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace cli {

// Turns SIGWINCH (the terminal changed its size) into a call on the event loop. One instance
// at a time.
class ResizeSignal {
public:
    explicit ResizeSignal(std::function<void()> onResize);
    ~ResizeSignal();
    ResizeSignal(const ResizeSignal&) = delete;
    ResizeSignal& operator=(const ResizeSignal&) = delete;

private:
    std::function<void()> m_onResize;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// The width of the terminal on `fd`; 80 when it says none.
int terminalColumns(int fd);

} // namespace cli
