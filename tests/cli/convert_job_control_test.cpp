// brevox-convert under the habits of shells and terminals: nohup, Ctrl-Z and fg, a reader that
// leaves (`| head -1`), a closed standard error. Real processes, real signals, real files.
#include "convert_program_fixture.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace cli_program_test {
namespace {

// The state letter of a process (R, S, T, ...), or '?' once it is gone.
char stateOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

// Waits, without a bound that matters, until the process is in `state`.
bool waitForState(pid_t pid, char state) {
    for (int i = 0; i < 6000; ++i) {
        if (stateOf(pid) == state)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class ConvertJobControl : public ConvertProgram {
protected:
    // Two films, long enough that a signal sent at the first start lands within the run.
    QStringList films() {
        const QString first = makeFilm(QStringLiteral("a.avi"), 20);
        const QString second = input(QStringLiteral("b.avi"));
        EXPECT_TRUE(QFile::copy(first, second));
        return {first, second};
    }

    QStringList arguments(const QStringList& sources) const {
        return QStringList{"--jobs",       "1",        "--output",
                           outputFolder(), "--preset", "AVI (MPEG4-XviD-Best Quality)"} +
               sources;
    }

    // Reads events until the first start.
    static QByteArray untilFirstStart(QProcess& process) {
        QByteArray output;
        while (!output.contains("start\t") && process.state() == QProcess::Running)
            if (process.waitForReadyRead(60000))
                output += process.readAllStandardOutput();
        return output;
    }

    pid_t runningTool() const {
        const std::string tool =
            QFile::encodeName(QDir(programFolder()).filePath(QStringLiteral("brevox.dll")))
                .toStdString();
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path() / "exe", error) == tool && !error)
                return static_cast<pid_t>(std::stol(entry.path().filename().string()));
        }
        return 0;
    }
};

// Started with the signal ignored, as nohup and a shell's background job do: the signal stays
// ignored and the batch converts every file.
TEST_F(ConvertJobControl, ASignalIgnoredAtTheStartStaysIgnored) {
    const QStringList sources = films();
    for (const int signalNumber : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(::sigabbrev_np(signalNumber));
        QDir(outputFolder()).removeRecursively();
        QProcess process;
        process.setChildProcessModifier([signalNumber] { ::signal(signalNumber, SIG_IGN); });
        process.start(program(), arguments(sources));
        ASSERT_TRUE(process.waitForStarted());
        QByteArray output = untilFirstStart(process);
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        ASSERT_TRUE(process.waitForFinished(300000));
        output += process.readAllStandardOutput();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(output.count("done\t"), 2) << output.toStdString();
        EXPECT_EQ(entriesOf(outputFolder()), (QSet<QString>{"a.avi", "b.avi"}));
    }
}

// Ctrl-Z stops the program and the tool it runs (a process group of its own, which the
// terminal's stop does not reach); fg lets both go on, and the batch ends as usual.
TEST_F(ConvertJobControl, SuspendingTheProgramHoldsItsToolUntilItGoesOn) {
    // One file: its tool is the one running whenever the stop lands.
    const QStringList sources{films().first()};
    QProcess process;
    // A process group of its own under this test, as a shell gives each job: the kernel stops
    // such a group on SIGTSTP (it would drop the stop for a group no shell could continue).
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program(), arguments(sources));
    ASSERT_TRUE(process.waitForStarted());
    QByteArray output = untilFirstStart(process);
    const auto pid = static_cast<pid_t>(process.processId());

    ::kill(pid, SIGTSTP);
    ASSERT_TRUE(waitForState(pid, 'T'));
    const pid_t tool = runningTool();
    ASSERT_NE(tool, 0) << "the file ended before the stop";
    EXPECT_TRUE(waitForState(tool, 'T'))
        << "the tool goes on converting while its program is stopped";

    ::kill(pid, SIGCONT);
    ASSERT_TRUE(process.waitForFinished(300000));
    output += process.readAllStandardOutput();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(output.count("done\t"), 1) << output.toStdString();
    EXPECT_EQ(entriesOf(outputFolder()), QSet<QString>{"a.avi"});
}

// The reader of the events leaves after the first one: the batch stops as SIGPIPE would end
// it (status 141) and leaves no partial file.
TEST_F(ConvertJobControl, AReaderThatLeavesStopsTheBatch) {
    const QStringList sources = films();
    int events[2] = {-1, -1};
    ASSERT_EQ(::pipe2(events, O_CLOEXEC), 0);
    QProcess process;
    // A pipe of this test's own: its reader can really go away, which QProcess's cannot.
    process.setChildProcessModifier([&events] { ::dup2(events[1], STDOUT_FILENO); });
    process.start(program(), arguments(sources));
    ASSERT_TRUE(process.waitForStarted());
    ::close(events[1]);
    QByteArray output;
    char piece[256];
    ssize_t got = 0;
    while (!output.contains("start\t") && (got = ::read(events[0], piece, sizeof piece)) > 0)
        output.append(piece, got);
    ::close(events[0]);
    ASSERT_TRUE(process.waitForFinished(300000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 128 + SIGPIPE) << process.readAllStandardError().toStdString();
    EXPECT_EQ(toolsRunningFromHere(), 0);
    // Only whole results are left.
    EXPECT_TRUE(entriesOf(outputFolder()).subtract({"a.avi", "b.avi"}).isEmpty());
}

// Standard error closed at the start: it is /dev/null while the batch runs, not whatever the
// program opened next (its event loop's wake-up counter took the number).
TEST_F(ConvertJobControl, AClosedStandardErrorIsNotTakenByAnotherFile) {
    const QStringList sources = films();
    QProcess process;
    process.setChildProcessModifier([] { ::close(STDERR_FILENO); });
    process.start(program(), arguments(sources));
    ASSERT_TRUE(process.waitForStarted());
    untilFirstStart(process);
    const std::string standardError =
        "/proc/" + std::to_string(process.processId()) + "/fd/" + std::to_string(STDERR_FILENO);
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink(standardError, error), "/dev/null") << error.message();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(300000));
    EXPECT_EQ(process.exitCode(), 128 + SIGINT);
}

} // namespace
} // namespace cli_program_test
