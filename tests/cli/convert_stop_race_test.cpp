// brevox-convert stopped by a signal aimed at the end of a file's conversion: the event it
// reports for the file agrees with the disk wherever the signal lands.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <thread>

namespace {

// Written into the destination before every run, so a later comparison shows whether the
// conversion replaced the file or left it untouched.
const QByteArray Earlier = "earlier result";

struct Batch {
    QString program;
    QString source;
    QString outputFolder;
    QString destination() const { return QDir(outputFolder).filePath(QStringLiteral("tone.mp3")); }
};

// Returns an empty array when the file cannot be opened, so a missing destination never compares
// equal to Earlier.
QByteArray contentOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Hidden and system entries are included so that any leftover temporary file next to the
// destination makes the single-entry check fail.
QStringList entriesOf(const QString& folder) {
    QStringList names;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        names << QFileInfo(entries.next()).fileName();
    return names;
}

// exitCode stays -1 when the process never started or did not exit normally, and -1 fails every
// exit-code check in the test.
struct Ended {
    int exitCode = -1;
    QByteArray output;
};

// Runs the batch of one file over an earlier destination; signalNumber (if not 0) is sent
// `delay` after the file's start event.
Ended runBatch(const Batch& batch, int signalNumber, std::chrono::microseconds delay) {
    // Each run starts from an existing destination holding Earlier, which --overwrite lets the
    // converter replace.
    QFile earlier(batch.destination());
    earlier.open(QIODevice::WriteOnly | QIODevice::Truncate);
    earlier.write(Earlier);
    earlier.close();
    QProcess process;
    process.start(batch.program, {"--overwrite", "--output", batch.outputFolder, "--preset",
                                  "MPEG Layer-3 (MP3 128K)", batch.source});
    Ended ended;
    if (!process.waitForStarted())
        return ended;
    // Output is gathered until the file's start event appears, so the signal delay is measured
    // from that event rather than from process launch.
    while (!ended.output.contains("start\t") && process.state() == QProcess::Running)
        if (process.waitForReadyRead(60000))
            ended.output += process.readAllStandardOutput();
    if (signalNumber != 0) {
        std::this_thread::sleep_for(delay);
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
    }
    process.waitForFinished(120000);
    ended.output += process.readAllStandardOutput();
    // A process killed by an uncaught signal ends with CrashExit, so exitCode stays -1. The
    // program therefore has to handle the signal and exit on its own.
    if (process.exitStatus() == QProcess::NormalExit)
        ended.exitCode = process.exitCode();
    return ended;
}

TEST(ConvertStopRace, EachFileIsReportedAsTheDiskShowsIt) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    // The converter and the tool are copied together into a folder whose name has non-ASCII
    // characters, and the converter is run from there.
    const QString programFolder = top.filePath(QStringLiteral("程序"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    for (const char* program : {BREVOX_CONVERT_PATH, BREVOX_TOOL_PATH})
        ASSERT_TRUE(QFile::copy(
            QString::fromUtf8(program),
            QDir(programFolder).filePath(QFileInfo(QString::fromUtf8(program)).fileName())));
    const Batch batch{QDir(programFolder).filePath(QStringLiteral("brevox-convert")),
                      top.filePath(QStringLiteral("tone.wav")),
                      top.filePath(QStringLiteral("out"))};
    // Generates a 0.2 second 440 Hz sine at 8000 Hz as the single source file.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i",
                  "sine=frequency=440:sample_rate=8000:duration=0.2", batch.source});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_TRUE(QDir().mkpath(batch.outputFolder));

    // Three unsignalled runs record the longest whole-batch time. Delays are then drawn from 0 to
    // that value, so signals land anywhere from just after start to after completion; for example,
    // a longest run of 150000 µs gives delays in [0, 150000].
    std::chrono::microseconds longest{0};
    for (int i = 0; i < 3; ++i) {
        const auto begun = std::chrono::steady_clock::now();
        const Ended ended = runBatch(batch, 0, {});
        ASSERT_EQ(ended.exitCode, 0) << ended.output.toStdString();
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - begun));
    }
    // The seed is traced so a failing sequence of delays can be reproduced.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, longest.count());
    const int stopSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

    // 80 runs cycle through the four signals, 20 each, and the loop stops at the first failure.
    for (int i = 0; i < 80 && !testing::Test::HasFailure(); ++i) {
        const int signalNumber = stopSignals[i % std::size(stopSignals)];
        SCOPED_TRACE(std::string(::sigabbrev_np(signalNumber)) + ", run " + std::to_string(i));
        const Ended ended = runBatch(batch, signalNumber, std::chrono::microseconds(delay(random)));

        // A stopped run must exit with 128 plus the signal number, for example 143 for SIGTERM
        // (15).
        EXPECT_TRUE(ended.exitCode == 0 || ended.exitCode == 128 + signalNumber) << ended.exitCode;
        EXPECT_EQ(entriesOf(batch.outputFolder), QStringList{QStringLiteral("tone.mp3")});
        // The leading newline matches "done" only at the start of a line after the start event. A
        // file reported done must have been replaced, and any other outcome must be reported as
        // stopped with the earlier content intact.
        if (ended.output.contains("\ndone\t")) {
            EXPECT_TRUE(contentOf(batch.destination()) != Earlier)
                << "reported done, but not replaced\n"
                << ended.output.toStdString();
        } else {
            EXPECT_TRUE(ended.output.contains("\nstopped\t")) << ended.output.toStdString();
            EXPECT_EQ(ended.exitCode, 128 + signalNumber);
            EXPECT_TRUE(contentOf(batch.destination()) == Earlier)
                << "reported stopped, but replaced\n"
                << ended.output.toStdString();
        }
    }
}

} // namespace
