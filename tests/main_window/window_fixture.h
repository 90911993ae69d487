#pragma once

#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "scripted_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace main_window_test {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "main_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* created = new QApplication(argc, argv);
        main_window::applyApplicationLook();
        return created;
    }();
    return *app;
}

// Runs the event loop, sleeping between events, until `done` holds (checked every 10 ms);
// false if it never did within a generous bound (the bound only keeps a broken build from
// hanging; no test measures time with it).
inline bool waitUntil(const std::function<bool()>& done, int boundMs = 120000) {
    bool finished = done();
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        finished = done();
        if (finished || clock.elapsed() > boundMs)
            loop.quit();
    });
    poll.start(10);
    if (!finished)
        loop.exec();
    return finished;
}

// Runs a command (ffmpeg, ffprobe) and returns its standard output; fails the test on error.
inline QByteArray runCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// Which of the four buttons are enabled, and whether the busy bar moves.
struct Look {
    bool open, start, stop, save, busy;
    friend bool operator==(const Look&, const Look&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{open " << look.open << ", start " << look.start << ", stop " << look.stop
               << ", save " << look.save << ", busy " << look.busy << "}";
}

// The window's looks: no file yet, a file chosen, running, finished.
inline constexpr Look NoFileLook{true, false, false, false, false};
inline constexpr Look FileChosenLook{true, true, false, true, false};
inline constexpr Look RunningLook{false, false, true, true, true};
inline constexpr Look FinishedLook{true, false, false, true, false};

// A program folder of its own in a temporary folder, with or without a copy of the real tool,
// and the window over it.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        application();
        ASSERT_TRUE(m_top.isValid());
        m_programFolder = m_top.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_programFolder));
    }

    void installTool() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVOX_TOOL_PATH), toolPath()));
        ASSERT_TRUE(QFile::setPermissions(toolPath(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void openWindow(const QString& definitionFile = QStringLiteral(BREVOX_DEFINITION_FILE)) {
        m_window = std::make_unique<main_window::FrmConvert>(
            m_services, std::make_unique<host_qt::QtTimer>(),
            main_window::WindowPlaces{m_programFolder, definitionFile, settingsFile(),
                                      QDir(m_programFolder).filePath(QStringLiteral("help"))},
            graphics::SystemPalette::classic());
    }

    QString toolPath() const {
        return QDir(m_programFolder).filePath(QStringLiteral("brevox.dll"));
    }
    // Living processes of the tool started from this test's program folder.
    std::vector<pid_t> toolsRunningFromHere() const {
        std::vector<pid_t> tools;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            const auto exe = std::filesystem::read_symlink(entry.path() / "exe", error);
            if (!error && QString::fromStdString(exe.string()) == toolPath())
                tools.push_back(std::stoi(entry.path().filename().string()));
        }
        return tools;
    }
    QString mediaFolder() const { return QDir(m_programFolder).filePath(QStringLiteral("Media")); }
    QString inTop(const QString& name) const { return m_top.filePath(name); }
    QString settingsFile() const { return m_top.filePath(QStringLiteral("config/brevox.conf")); }

    // The user opens `file` through the dialog.
    void choose(const QString& file) {
        m_services.answerDialog(file);
        m_window->cmdConvertFile_Click();
    }
    void selectPreset(const QString& name) {
        const int index = m_window->cmbConvert().findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        m_window->cmbConvert().setCurrentIndex(index);
    }
    QString status() const { return m_window->lblStatus().text(); }

    Look look() const {
        auto& w = *m_window;
        return {w.cmdConvertFile().isEnabled(), w.cmdConvertVideo().isEnabled(),
                w.cmdConvertStop().isEnabled(), w.cmdConvertSave().isEnabled(),
                w.VistaProg().enable()};
    }

    QTemporaryDir m_top;
    QString m_programFolder;
    ScriptedServices m_services;
    std::unique_ptr<main_window::FrmConvert> m_window;
};

} // namespace main_window_test
