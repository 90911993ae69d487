#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace main_window_test {

// The engine tests' stand-in tool as brevox.dll in `programFolder`, doing `behaviour` (one
// command a line, see tests/engine/fake_tool.cpp).
inline void installFakeTool(const QString& programFolder, const std::string& behaviour) {
    const QString tool = QDir(programFolder).filePath(QStringLiteral("brevox.dll"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_TOOL_PATH), tool));
    ASSERT_TRUE(
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    std::ofstream(QDir(programFolder).filePath(QStringLiteral("behaviour")).toStdString())
        << behaviour;
}

// Lets a stand-in tool that waits for `name` go on.
inline void releaseFakeTool(const QString& programFolder, const QString& name) {
    QFile mark(QDir(programFolder).filePath(name));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
}

} // namespace main_window_test
