#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace main_window_test {

// The desktop's opener, xdg-open, as a test sets it up: a script that notes each target and
// ends with success, one that notes it and fails (as xdg-open does with "no method available"),
// or none at all on the search path. The search path is the test's own while this lives.
class StandInOpener {
public:
    enum class Kind { Succeeds, Fails, Missing };

    explicit StandInOpener(Kind kind) : m_path(qgetenv("PATH")) {
        EXPECT_TRUE(m_folder.isValid());
        if (kind != Kind::Missing) {
            QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + QFile::encodeName(record()) +
                         "\"\n" + (kind == Kind::Succeeds ? "exit 0\n" : "exit 3\n"));
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~StandInOpener() { qputenv("PATH", m_path); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // The targets the opener was started with, in order.
    QStringList opened() const {
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString record() const { return m_folder.filePath(QStringLiteral("opened")); }

    QByteArray m_path;
    QTemporaryDir m_folder;
};

} // namespace main_window_test
