#include "main_window/incoming_files.h"

#include <QDir>
#include <QFileInfo>

namespace main_window {
namespace {

// An ordinary file is taken; anything else is named with the reason it cannot be converted.
void take(const QString& path, IncomingFiles& incoming) {
    const QFileInfo info(path);
    if (info.isDir())
        incoming.refused << QStringLiteral("不能打开文件夹：") + path;
    else if (!info.exists())
        incoming.refused << QStringLiteral("文件不存在：") + path;
    else if (!info.isFile())
        incoming.refused << QStringLiteral("不是普通文件：") + path;
    else
        incoming.files << info.absoluteFilePath();
}

} // namespace

QString IncomingFiles::refusalMessage() const {
    if (refused.isEmpty())
        return {};
    return QStringLiteral("以下项目无法打开（只能打开本机上的文件）：\r\n") +
           refused.join(QStringLiteral("\r\n"));
}

IncomingFiles filesFromArguments(const QStringList& arguments, const QString& workingFolder) {
    IncomingFiles incoming;
    const QDir folder(workingFolder);
    for (const QString& argument : arguments)
        take(QDir::cleanPath(folder.absoluteFilePath(argument)), incoming);
    return incoming;
}

IncomingFiles filesFromUrls(const QList<QUrl>& urls) {
    IncomingFiles incoming;
    for (const QUrl& url : urls) {
        // A file URL naming another machine is no local file either.
        const bool local = url.isLocalFile() &&
                           (url.host().isEmpty() || url.host() == QStringLiteral("localhost"));
        if (local)
            take(QDir::cleanPath(url.toLocalFile()), incoming);
        else
            incoming.refused << QStringLiteral("不是本机文件：") +
                                    url.toDisplayString(QUrl::RemovePassword);
    }
    return incoming;
}

} // namespace main_window
