#pragma once

// Runs a probe program at one Qt scale factor, in a process of its own since Qt takes the factor
// at its start, and reads back the "key value" lines it prints.

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// `locale`, when given, is the user's (LC_ALL): the desktop's fonts depend on its language.
inline QMap<QString, QString> runScaleProbe(const char* program, const char* scale,
                                            const char* locale = nullptr) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    if (locale != nullptr)
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    process.setProcessEnvironment(environment);
    process.start(QString::fromLocal8Bit(program), {});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const qsizetype space = line.indexOf(u' ');
        if (space > 0)
            values[line.left(space)] = line.mid(space + 1);
    }
    return values;
}

} // namespace testsupport
