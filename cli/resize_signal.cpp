/*
 * Turns a terminal resize into a callback on the event loop. The signal handler writes one byte
 * into a non-blocking pipe. A notifier on the read end drains every pending byte and calls the
 * callback once. The destructor puts back the default handler before it closes the pipe.
 */
#include "cli/resize_signal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace cli {

namespace {

// The handler only writes a byte into a pipe the event loop watches: all it may safely do.
int g_resizePipe[2] = {-1, -1};

// errno is restored so the code the signal interrupted sees it unchanged. A failed write is
// harmless, because a full pipe already wakes the notifier.
void noteResize(int) {
    const int savedErrno = errno;
    const unsigned char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_resizePipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    // With SA_RESTART, a system call cut short by the signal is restarted rather than failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &action, nullptr);
}

} // namespace

ResizeSignal::ResizeSignal(std::function<void()> onResize) : m_onResize(std::move(onResize)) {
    if (::pipe2(g_resizePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the resize pipe");
    m_notifier = std::make_unique<QSocketNotifier>(g_resizePipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        // Several changes in a row need one redraw.
        unsigned char bytes[64];
        while (::read(g_resizePipe[0], bytes, sizeof bytes) > 0) {
        }
        m_onResize();
    });
    setHandler(noteResize);
}

ResizeSignal::~ResizeSignal() {
    // The default handler comes back first, so a late SIGWINCH cannot write into descriptors that
    // are being closed.
    setHandler(SIG_DFL);
    m_notifier.reset();
    ::close(g_resizePipe[0]);
    ::close(g_resizePipe[1]);
    g_resizePipe[0] = g_resizePipe[1] = -1;
}

int terminalColumns(int fd) {
    winsize size = {};
    // Falls back to 80 when `fd` is not a terminal, or when the terminal reports a width of 0.
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace cli
