// The batch reacts to its tools' output and ends, not to its engines' ticks: with pump timers
// that never fire, every file of a batch still converts, fails or stops.
#include "cli/batch.h"
#include "cli/preset_lookup.h"
#include "fake_timer.h"
#include "silent_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// What a batch reported, in order.
struct Recorder : cli::BatchReport {
    void started(const cli::FileJob& job, const cli::BatchCounts&) override {
        events << QStringLiteral("start ") + QFileInfo(QFile::decodeName(job.source)).fileName();
    }
    void progressed(const cli::FileJob&, const engine::ConversionProgress&,
                    const cli::BatchCounts&) override {
        ++progressEvents;
    }
    void ended(const cli::FileJob& job, cli::FileEnd end, const QString&,
               const cli::BatchCounts&) override {
        const char* words[] = {"done ", "failed ", "skipped ", "stopped "};
        events << QLatin1String(words[static_cast<int>(end)]) +
                      QFileInfo(QFile::decodeName(job.source)).fileName();
    }
    QStringList events;
    int progressEvents = 0;
};

// Pump timers that are never ticked; each interval an engine armed one with is kept.
struct IdleTimers {
    struct Timer : testsupport::FakeTimer {
        explicit Timer(std::vector<int>& armed) : m_armed(armed) {}
        void setEnabled(bool enabled) override {
            FakeTimer::setEnabled(enabled);
            if (enabled)
                m_armed.push_back(interval());
        }
        std::vector<int>& m_armed;
    };
    std::unique_ptr<common::Timer> make() { return std::make_unique<Timer>(armed); }
    std::vector<int> armed;
};

// A WAV of silence, `milliseconds` long, 8 kHz mono 16-bit.
void writeSilence(const QString& path, int milliseconds) {
    const std::uint32_t dataBytes = 8000u * 2u * static_cast<std::uint32_t>(milliseconds) / 1000u;
    QByteArray wav;
    const auto put32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&wav](std::uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    wav += "data";
    put32(dataBytes);
    wav += QByteArray(static_cast<qsizetype>(dataBytes), '\0');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

class BatchWakeup : public testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "cli_wakeup_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
        ASSERT_TRUE(m_top.isValid());
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        ASSERT_TRUE(QDir().mkpath(outputFolder()));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(BREVOX_TOOL_PATH),
                                QDir(programFolder()).filePath(QStringLiteral("brevox.dll"))));
    }

    QString programFolder() const { return m_top.filePath(QStringLiteral("program")); }
    QString outputFolder() const {
        return m_top.filePath(QStringLiteral("out")) + QLatin1Char('/');
    }
    static QByteArrayList names(const QStringList& files) {
        QByteArrayList bytes;
        for (const QString& file : files)
            bytes << QFile::encodeName(file);
        return bytes;
    }

    QStringList tinyFiles(int count) {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            files << m_top.filePath(QStringLiteral("tone%1.wav").arg(i, 2, 10, QLatin1Char('0')));
            writeSilence(files.back(), 50);
        }
        return files;
    }

    // Runs the batch on the event loop until it finishes; `whileRunning` is called once, after
    // the first file has started. A guard ends a batch that never finishes, so the test fails
    // instead of hanging.
    bool run(cli::Batch& batch, bool& finished, const std::function<void()>& whileRunning = {}) {
        batch.start();
        if (whileRunning)
            whileRunning();
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(120000);
        return finished || QCoreApplication::exec() == 0;
    }

    cli::BatchSettings settings(int jobs) {
        cli::BatchSettings settings{programFolder(),
                                    cli::presetNamed(QStringLiteral("MPEG Layer-3 (MP3 128K)")),
                                    QFile::encodeName(outputFolder()), false, jobs};
        settings.makeTimer = [this] { return m_timers.make(); };
        return settings;
    }

    QTemporaryDir m_top;
    IdleTimers m_timers;
};

TEST_F(BatchWakeup, ManyTinyFilesConvertWithoutASingleTick) {
    for (const int jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        QDir(outputFolder()).removeRecursively();
        QDir().mkpath(outputFolder());
        m_timers.armed.clear();
        const QStringList files = tinyFiles(12);
        Recorder report;
        bool finished = false;
        cli::Batch batch(settings(jobs), names(files), report, [&finished] {
            finished = true;
            QCoreApplication::exit(0);
        });
        ASSERT_TRUE(run(batch, finished)) << report.events.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(batch.counts().converted, 12)
            << report.events.join(QLatin1Char('\n')).toStdString();
        for (const QString& file : files)
            EXPECT_TRUE(QFileInfo(outputFolder() + QFileInfo(file).completeBaseName() +
                                  QStringLiteral(".mp3"))
                            .size() > 0)
                << file.toStdString();
        // Each engine armed its 300 ms pump, as the window's does; none of them ever ticked.
        EXPECT_EQ(m_timers.armed, std::vector<int>(12, 300));
        // Reading the tool's output is what moved the batch on.
        EXPECT_GT(report.progressEvents, 0);
    }
}

// A stop reaches a tool that prints nothing for a long time; its end alone wakes the batch.
TEST_F(BatchWakeup, AStoppedSilentToolEndsTheBatchWithoutATick) {
    ASSERT_NO_FATAL_FAILURE(clitest::installSilentTool(programFolder()));
    const QStringList files = tinyFiles(3);
    Recorder report;
    bool finished = false;
    cli::Batch batch(settings(2), names(files), report, [&finished] {
        finished = true;
        QCoreApplication::exit(0);
    });
    ASSERT_TRUE(run(batch, finished, [&batch] { batch.stop(); }));
    ASSERT_EQ(report.events.size(), 4);
    EXPECT_EQ(report.events.mid(0, 2), (QStringList{"start tone00.wav", "start tone01.wav"}));
    QStringList ends = report.events.mid(2);
    ends.sort();
    EXPECT_EQ(ends, (QStringList{"stopped tone00.wav", "stopped tone01.wav"}));
}

} // namespace
