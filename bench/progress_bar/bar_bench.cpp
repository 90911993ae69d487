// CPU cost of the busy bar in a real window: the bar of the main window (5535 x 255 twips) on a
// white frame, measured for a number of seconds animating and, as the peer in the same run,
// the same window with the bar stopped. Optionally saves screenshots of the running bar.
//
// Usage: progress_bar_bench [seconds per phase] [screenshot folder] [X server pid]
// With the X server's process id, the CPU time the server spends showing the frames is
// reported too.

#include "common/vb_bool.h"
#include "controls/progress_bar/vista_progress.h"
#include "host/qt/control_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// User plus system time of another process, from /proc/PID/stat; 0 when there is none.
double otherProcessCpuSeconds(int pid) {
    if (pid <= 0)
        return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')': state is field 3, utime 14.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Counts the repaints of the widget it watches: the frames that reach the screen.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// The peer: the cheapest way Qt can show a frame of the bar's size at the same rate, a widget
// that draws one ready image whenever a 15 ms timer asks it to.
class BareRepaint : public QWidget {
public:
    explicit BareRepaint(QWidget* parent)
        : QWidget(parent), m_frame(369, 17, QImage::Format_RGB32) {
        m_frame.fill(Qt::lightGray);
        setGeometry(16, 40, 369, 17);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
    }
    void run(bool on) { on ? m_timer.start(15) : m_timer.stop(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_frame);
    }

private:
    QImage m_frame;
    QTimer m_timer;
};

struct Phase {
    double wallSeconds;
    double cpuSeconds;
    double serverCpuSeconds;
    int frames;
    double cpuPercent() const { return 100.0 * cpuSeconds / wallSeconds; }
    double serverCpuPercent() const { return 100.0 * serverCpuSeconds / wallSeconds; }
    double framesPerSecond() const { return frames / wallSeconds; }
};

Phase measure(int milliseconds, PaintCounter& counter, int serverPid) {
    counter.count = 0;
    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    const double serverStart = otherProcessCpuSeconds(serverPid);
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return Phase{static_cast<double>(wall.nsecsElapsed()) * 1e-9, processCpuSeconds() - cpuStart,
                 otherProcessCpuSeconds(serverPid) - serverStart, counter.count};
}

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void print(const char* name, const Phase& phase) {
    std::printf("%-10s wall %6.2f s  cpu %7.4f s = %6.3f %% of one core  %5.1f repaints/s"
                "  X server %6.3f %%\n",
                name, phase.wallSeconds, phase.cpuSeconds, phase.cpuPercent(),
                phase.framesPerSecond(), phase.serverCpuPercent());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 10;
    // "-" takes no screenshots.
    QString shots = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (shots == QStringLiteral("-"))
        shots.clear();
    const int serverPid = argc > 3 ? std::stoi(argv[3]) : 0;

    QWidget frame;
    frame.setWindowTitle(QStringLiteral("VistaProgress"));
    QPalette white = frame.palette();
    white.setColor(QPalette::Window, Qt::white);
    frame.setPalette(white);
    frame.setAutoFillBackground(true);
    frame.resize(400, 64);

    host_qt::ControlWidget site(&frame);
    progress_bar::VistaProgress bar(site);
    site.attach(&bar);
    site.setGeometryTwips(240, 180, 5535, 255);
    site.restore(host::PropertyBag{});
    PaintCounter counter;
    site.installEventFilter(&counter);
    frame.show();
    wait(1000);

    const Phase stopped = measure(seconds * 1000, counter, serverPid);
    bar.setEnable(common::VbTrue);
    wait(500);
    if (!shots.isEmpty()) {
        for (int i = 0; i < 4; ++i) {
            frame.grab().toImage().save(shots + QStringLiteral("/running_%1.png").arg(i));
            wait(700);
        }
    }
    const Phase running = measure(seconds * 1000, counter, serverPid);
    bar.setEnable(common::VbFalse);
    wait(100);
    if (!shots.isEmpty())
        frame.grab().toImage().save(shots + QStringLiteral("/stopped.png"));

    BareRepaint bare(&frame);
    bare.show();
    PaintCounter bareCounter;
    bare.installEventFilter(&bareCounter);
    bare.run(true);
    const Phase peer = measure(seconds * 1000, bareCounter, serverPid);
    bare.run(false);

    print("stopped", stopped);
    print("animating", running);
    print("bare Qt", peer);
    std::printf("animating bar / bare repaint at the same rate: %.2f x the CPU time\n",
                running.cpuSeconds / peer.cpuSeconds);
    std::printf("animating costs %.3f %% of one core more than stopped (target: below 2 %%)\n",
                running.cpuPercent() - stopped.cpuPercent());
    site.attach(nullptr);
    return 0;
}
