#include "main_window/startup_failure.h"

#include "main_window/program_title.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace main_window {

namespace {

// The platforms that show nothing: a box there could never be answered and the program would
// not end.
bool hasScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

} // namespace

QString startupFailureText(const QString& definitionFile, const std::exception& failure) {
    const QString reason = QFileInfo::exists(definitionFile) ? QString::fromUtf8(failure.what())
                                                             : QStringLiteral("找不到此文件");
    return QStringLiteral("程序窗口无法打开，窗口定义缺失或已损坏。\n窗口定义：%1\n原因：%2")
        .arg(QDir::toNativeSeparators(definitionFile), reason);
}

void reportStartupFailure(WindowServices& services, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (hasScreen())
        services.showMessage(nullptr, text, MessageIcon::Error, ProgramTitle);
}

} // namespace main_window
