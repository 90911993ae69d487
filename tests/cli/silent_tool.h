#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace clitest {

// Puts a stand-in in place of the tool in `programFolder` that prints nothing and never ends by
// itself, so a stop is what ends each of its files.
inline void installSilentTool(const QString& programFolder) {
    const QString tool = QDir(programFolder).filePath(QStringLiteral("brevox.dll"));
    QFile::remove(tool);
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 600\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace clitest
