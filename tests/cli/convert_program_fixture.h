#pragma once

// brevox-convert as scripts run it: a copy of the program and its tool in a temporary program
// folder, real media made by ffmpeg.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace cli_program_test {

struct Finished {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Events of the plain output, each split into its tab-separated fields.
inline QList<QStringList> eventsOf(const QString& output) {
    QList<QStringList> events;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        events << line.split(QLatin1Char('\t'));
    return events;
}

class ConvertProgram : public testing::Test {
protected:
    void SetUp() override {
        // The program speaks as to a user under zh_CN.UTF-8 unless a test says otherwise.
        qputenv("LC_ALL", "zh_CN.UTF-8");
        ASSERT_TRUE(m_top.isValid());
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        for (const char* program : {BREVOX_CONVERT_PATH, BREVOX_TOOL_PATH}) {
            const QString copy =
                QDir(programFolder()).filePath(QFileInfo(QString::fromUtf8(program)).fileName());
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(program), copy));
        }
        ASSERT_TRUE(QDir().mkpath(inputFolder()));
    }

    QString programFolder() const { return m_top.filePath(QStringLiteral("程序")); }
    QString inputFolder() const { return m_top.filePath(QStringLiteral("in")); }
    QString outputFolder() const { return m_top.filePath(QStringLiteral("out put")); }
    QString input(const QString& name) const { return QDir(inputFolder()).filePath(name); }
    QString output(const QString& name) const { return QDir(outputFolder()).filePath(name); }

    static void ffmpeg(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("ffmpeg"),
                      QStringList{"-v", "error", "-y", "-f", "lavfi"} + arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // A tone as a WAV file.
    QString makeTone(const QString& name, int seconds = 1) {
        ffmpeg({"-i",
                QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds),
                "-ac", "2", input(name)});
        return input(name);
    }

    // A test picture with sound, long enough that converting it takes a while.
    QString makeFilm(const QString& name, int seconds) {
        ffmpeg({"-i", QStringLiteral("testsrc2=size=320x240:rate=25:duration=%1").arg(seconds),
                "-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=300:sample_rate=44100:duration=%1").arg(seconds),
                "-c:v", "mpeg4", "-q:v", "3", "-c:a", "pcm_s16le", input(name)});
        return input(name);
    }

    QString program() const { return QDir(programFolder()).filePath("brevox-convert"); }

    // `input` is the program's standard input, which then ends.
    Finished run(const QStringList& arguments, const QByteArray& input = {}) const {
        QProcess process;
        process.start(program(), arguments);
        process.write(input);
        process.closeWriteChannel();
        Finished finished;
        if (!process.waitForFinished(300000))
            return finished;
        finished.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        finished.output = QString::fromUtf8(process.readAllStandardOutput());
        finished.errors = QString::fromUtf8(process.readAllStandardError());
        return finished;
    }

    static QString codecsOf(const QString& file) {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", file});
        probe.waitForFinished(60000);
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }

    // Every entry of a folder, hidden ones included.
    static QSet<QString> entriesOf(const QString& folder) {
        QSet<QString> names;
        QDirIterator entries(folder,
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext())
            names << QFileInfo(entries.next()).fileName();
        return names;
    }

    // Living processes started from this test's copy of the tool.
    int toolsRunningFromHere() const {
        const std::string tool =
            QFile::encodeName(QDir(programFolder()).filePath(QStringLiteral("brevox.dll")))
                .toStdString();
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path() / "exe", error) == tool && !error)
                ++count;
        }
        return count;
    }

    QTemporaryDir m_top;
};

} // namespace cli_program_test
