// Measures the window against peers in the same run: start-up to first paint and resident
// memory against a plain Qt window with the same standard controls, the window's own CPU while
// idle and while converting, and the wall time of a conversion started from the window against
// the same tool run directly. Prints a table; bench/main_window/README.md keeps the figures.
#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "main_window/window_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int ClipSeconds = 180;

// Answers the dialog with one file; messages and questions would spoil a measurement, so they
// end it.
class BenchServices : public main_window::WindowServices {
public:
    QString file;
    QStringList chooseOpenFiles(QWidget*, const QString&, const QString&) override {
        return {file};
    }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    void showMessage(QWidget*, const QString& text, main_window::MessageIcon,
                     const QString&) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    main_window::Answer ask(QWidget*, const QString& text, bool, const QString&) override {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(text));
        std::exit(1);
    }
    void showCopyable(QWidget*, const QString& text, const QString&, const QString&,
                      const QString&) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    void openWithDesktop(const QString&, std::function<void(bool)> done) override { done(false); }
    void showInFolder(const QString&, const QString&, std::function<void(bool)> done) override {
        done(false);
    }
    void notify(const QString&, const QString&) override {}
    std::chrono::steady_clock::time_point now() override {
        return std::chrono::steady_clock::now();
    }
    void processPendingMessages() override { QCoreApplication::processEvents(); }
};

// Notes the first paint of a widget.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the event loop, sleeping between events, until `done` holds (checked every 10 ms).
void runUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    if (!done())
        loop.exec();
}

void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

long residentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// CPU seconds of this process only (children are not waited for while measuring).
double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peer: a plain Qt window with the same banner, frames, list, text box, labels and buttons.
std::unique_ptr<QWidget> plainWindow(const QString& resourceFolder) {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(447, 415);
    auto* banner = new QLabel(window.get());
    banner->setPixmap(QPixmap(resourceFolder + QStringLiteral("/pictures/banner.png")));
    banner->setGeometry(0, 0, 450, 100);
    const char* captions[] = {"打开文件", "解码设置", "状态说明"};
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(QString::fromUtf8(captions[i]), window.get());
        frame->setGeometry(8, 112 + 64 * i, 433, 57 + (i == 2 ? 16 : 0));
    }
    auto* list = new QComboBox(window.get());
    list->addItems({QStringLiteral("FLV (Flash Live Video)"), QStringLiteral("WAVE (WAV)")});
    list->setGeometry(72, 200, 294, 20);
    (new QLineEdit(window.get()))->setGeometry(32, 132, 289, 25);
    for (int i = 0; i < 4; ++i) {
        (new QPushButton(QStringLiteral("按钮"), window.get()))
            ->setGeometry(24 + 100 * i, 328, 105, 33);
        (new QLabel(QStringLiteral("链接"), window.get()))->setGeometry(300, 8 + 20 * i, 60, 17);
    }
    return window;
}

struct StartUp {
    double milliseconds;
    long residentKib;
};

template <typename Make> StartUp measureStartUp(Make make) {
    const long before = residentKib();
    QElapsedTimer clock;
    clock.start();
    auto window = make();
    FirstPaint paint;
    window->installEventFilter(&paint);
    window->show();
    while (!paint.painted)
        QCoreApplication::processEvents();
    const double elapsed = clock.nsecsElapsed() / 1e6;
    runFor(50);
    const StartUp result{elapsed, residentKib() - before};
    window->removeEventFilter(&paint);
    return result;
}

void makeMedia(const QString& file, int seconds) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=640x480:rate=25:duration=%1").arg(seconds), "-f",
                  "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                  "-shortest", "-c:v", "mpeg4", "-q:v", "4", "-c:a", "aac", file});
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    main_window::applyApplicationLook();
    const QString definition = QStringLiteral(BREVOX_DEFINITION_FILE);
    const QString resources = QFileInfo(definition).absolutePath();
    QTemporaryDir top;
    const QString program = top.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    const QString tool = program + QStringLiteral("/brevox.dll");
    QFile::copy(QStringLiteral(BREVOX_TOOL_PATH), tool);
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    BenchServices services;
    const auto makeWindow = [&] {
        return std::make_unique<main_window::FrmConvert>(
            services, std::make_unique<host_qt::QtTimer>(),
            main_window::WindowPlaces{program, definition,
                                      top.filePath(QStringLiteral("brevox.conf")),
                                      program + QStringLiteral("/help")},
            graphics::SystemPalette::classic());
    };

    // Start-up: alternate peer and window, five rounds each, medians. Memory: the first
    // (cold) round, the peer first so that Qt's own start-up is charged to it.
    const long applicationKib = residentKib();
    std::vector<double> windowMs, peerMs, windowKib, peerKib;
    for (int round = 0; round < 5; ++round) {
        const StartUp peer = measureStartUp([&] { return plainWindow(resources); });
        const StartUp ours = measureStartUp(makeWindow);
        windowMs.push_back(ours.milliseconds);
        peerMs.push_back(peer.milliseconds);
        windowKib.push_back(static_cast<double>(ours.residentKib));
        peerKib.push_back(static_cast<double>(peer.residentKib));
    }
    std::printf("| start-up to first paint | %.1f ms | plain Qt window %.1f ms | ratio %.2f |\n",
                median(windowMs), median(peerMs), median(windowMs) / median(peerMs));
    std::printf("| resident memory added by the first window | %.0f KiB | plain Qt window %.0f KiB "
                "(first, with Qt's own start-up) | |\n",
                windowKib.front(), peerKib.front());
    std::printf("| resident memory of the process | %ld KiB with the windows | %ld KiB with the "
                "application only | |\n",
                residentKib(), applicationKib);

    auto window = makeWindow();
    window->show();
    runFor(200);
    double cpu = ownCpuSeconds();
    runFor(5000);
    std::printf("| window CPU while idle | %.2f %% of one core | | |\n",
                (ownCpuSeconds() - cpu) / 5.0 * 100);

    // A clip long enough for a conversion of about half a minute on a small machine.
    const QString media = top.filePath(QStringLiteral("clip.mp4"));
    makeMedia(media, ClipSeconds);
    const QString presetName = QStringLiteral("Zune MPEG-4 AVC");

    std::vector<double> fromWindow, direct, windowCpu;
    const auto runFromWindow = [&] {
        // Each run writes a new file, as the first did; replacing would ask first.
        QFile::remove(program + QStringLiteral("/Media/clip.avi"));
        services.file = media;
        window->cmdConvertFile_Click();
        window->cmbConvert().setCurrentText(presetName);
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = ownCpuSeconds();
        window->cmdConvertVideo_Click();
        runUntil([&] { return !window->engine().running(); });
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (window->lblStatus().text() != QStringLiteral("解码完成.......")) {
            std::fprintf(stderr, "run failed: %s\n", qPrintable(window->lblStatus().text()));
            std::exit(1);
        }
        fromWindow.push_back(seconds);
        windowCpu.push_back((ownCpuSeconds() - cpuBefore) / seconds * 100);
    };
    // The command line of the window's last run, its destination aside, started directly.
    const auto runDirect = [&] {
        QStringList directArguments =
            QProcess::splitCommand(QString::fromStdString(window->engine().commandLine()));
        directArguments.removeFirst();
        directArguments.last() = program + QStringLiteral("/Media/direct.avi");
        // Output on a pipe, as from the window; QProcess drains it.
        QProcess directRun;
        directRun.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        directRun.start(tool, directArguments);
        directRun.waitForFinished(-1);
        direct.push_back(clock.nsecsElapsed() / 1e9);
    };
    // Alternating which goes first, so that neither always meets the other's leftovers.
    for (int round = 0; round < 3; ++round) {
        if (round % 2 == 0) {
            runFromWindow();
            runDirect();
        } else {
            runDirect();
            runFromWindow();
        }
    }
    std::printf("| window CPU while converting (own share) | %.2f %% of one core | | |\n",
                median(windowCpu));
    std::printf("| %d-second clip, \"%s\" | from the window %.2f s | tool run directly %.2f s "
                "| ratio %.3f |\n",
                ClipSeconds, qPrintable(presetName), median(fromWindow), median(direct),
                median(fromWindow) / median(direct));
    return 0;
}
